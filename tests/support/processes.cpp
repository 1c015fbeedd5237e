// SPDX-License-Identifier: MIT

#include "processes.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>

#include <unistd.h>

// A process can end between the opening and the reading, so text that is empty or cut short also
// counts as gone.
std::optional<ProcessState> processState(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    // "pid (name) state parent ...", where the name may hold spaces and parentheses.
    const QByteArray line = stat.readAll();
    // The last parenthesis is the one that closes the name: in "42 (a) b) S 7" the fields start
    // two characters after it, giving S and 7.
    const qsizetype afterName = line.lastIndexOf(')');
    if (afterName < 0)
        return std::nullopt;
    const QByteArrayList fields = line.mid(afterName + 2).split(' ');
    if (fields.size() < 2 || fields.at(0).isEmpty())
        return std::nullopt;
    return ProcessState { fields.at(0).at(0), static_cast<pid_t>(fields.at(1).toInt()) };
}

// Listing the folder opens a descriptor of its own, which can be among those counted, so compare
// counts taken this way with each other.
qsizetype openDescriptorCount()
{
    return QDir(QStringLiteral("/proc/self/fd"))
        .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
        .size();
}

qsizetype threadCount()
{
    return QDir(QStringLiteral("/proc/self/task"))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
        .size();
}

QStringList childProcesses()
{
    QStringList found;
    // Names that are not numbers are no processes, and one that ends after the listing is skipped.
    // Only direct children match.
    for (const QString &name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isProcess = false;
        const pid_t pid = name.toInt(&isProcess);
        const std::optional<ProcessState> process = isProcess ? processState(pid) : std::nullopt;
        if (process && process->parent == getpid())
            found.append(name + QLatin1Char(' ') + QLatin1Char(process->state));
    }
    return found;
}
