// SPDX-License-Identifier: MIT

#include "gamereports.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Words that are not numbers are skipped. An empty line splits into one empty word, which fails to
// convert, so it gives an empty list and not a zero.
QList<int> numbers(const QByteArray &line)
{
    QList<int> values;
    for (const QByteArray &word : line.split(' ')) {
        bool ok = false;
        const int value = word.toInt(&ok);
        if (ok)
            values.append(value);
    }
    return values;
}

// Keys that match nothing are ignored, the empty piece after the last newline among them, and a
// field whose key is absent keeps its default, such as -1 for wow64. Each "arg" line appends, so
// the arguments keep the order of the lines.
GameReport parse(const QByteArray &text)
{
    GameReport report;
    for (const QByteArray &line : text.split('\n')) {
        // Only the first space divides key from value, so lists of numbers stay whole. An empty
        // argument is written as "arg " with nothing behind it and still adds an empty entry.
        const qsizetype space = line.indexOf(' ');
        const QByteArray key = space < 0 ? line : line.left(space);
        const QByteArray value = space < 0 ? QByteArray() : line.mid(space + 1);
        if (key == "pid")
            report.pid = value.toInt();
        else if (key == "ppid")
            report.parent = value.toInt();
        else if (key == "sid")
            report.session = value.toInt();
        else if (key == "cwd")
            report.workingDirectory = QByteArray::fromHex(value);
        else if (key == "arg")
            report.arguments.append(QByteArray::fromHex(value));
        else if (key == "fds")
            report.descriptors = numbers(value);
        else if (key == "blocked")
            report.blockedSignals = numbers(value);
        else if (key == "not-default")
            report.signalsNotDefault = numbers(value);
        else if (key.startsWith("status-"))
            report.kernelSignals.insert(key.mid(7), value);
        else if (key == "marker")
            report.marker = QByteArray::fromHex(value);
        else if (key == "bits")
            report.bits = value.toInt();
        else if (key == "wow64")
            report.wow64 = value.toInt();
        else if (key == "started")
            report.startedNanoseconds = value.toLongLong();
    }
    return report;
}

} // namespace

QList<GameReport> readGameReports(const QString &folder)
{
    QList<GameReport> reports;
    const QDir dir(folder);
    // The Windows fake game writes under a .partial name and renames the file when it is complete,
    // so this pattern passes over one still being written.
    for (const QString &name : dir.entryList({ QStringLiteral("*.report") }, QDir::Files)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            reports.append(parse(file.readAll()));
    }
    return reports;
}

QList<GameReport> waitForGameReports(const QString &folder, int count)
{
    QList<GameReport> reports;
    // The whole folder is read again at each try, and events are handled between tries. After 10
    // seconds the last reading is returned as it is, so the list can be shorter than count; it can
    // also be longer.
    const bool complete = QTest::qWaitFor(
        [&] {
            reports = readGameReports(folder);
            return reports.size() >= count;
        },
        10000);
    Q_UNUSED(complete) // the caller compares the count
    return reports;
}

QStringList argumentsAsText(const GameReport &report)
{
    QStringList text;
    for (const QByteArray &argument : report.arguments)
        text.append(QString::fromUtf8(argument));
    return text;
}

// The path must be absolute: /tmp/a becomes Z:\tmp\a, while a relative one would get no backslash
// after the drive.
QString wineNameOf(const QString &path)
{
    QString name = QStringLiteral("Z:") + path;
    name.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return name;
}

bool wineRuns32BitGame(const QString &wine, const QString &game32)
{
    QTemporaryDir reports;
    if (!reports.isValid())
        return false;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The game opens its report through the Windows file functions, so it needs the folder's Wine
    // name, while the reports are read back below by the system's own path.
    environment.insert(QStringLiteral("FAKE_GAME_REPORT_DIR"), wineNameOf(reports.path()));
    process.setProcessEnvironment(environment);
    process.start(wine, { game32 });
    // This is false as well when wine cannot be started. The exit code is not looked at; the
    // report decides.
    if (!process.waitForFinished(120000))
        return false;
    const QList<GameReport> ran = readGameReports(reports.path());
    return ran.size() == 1 && ran.first().bits == 32;
}
