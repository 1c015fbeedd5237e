// SPDX-License-Identifier: MIT
// The start on its own, as the kernel sees it afterwards: a game started with no watch to hand
// its end to leaves no zombie and no thread once it has ended, whether SIGCHLD is ignored or at
// its default; and a game named from the current folder is handed on by the file it is, from
// the root, as the file system resolves it; a program named without a folder is the file the
// shell's own command search finds on the same PATH.

#include "gamereports.h"
#include "processes.h"
#include "programsearch_unix.h"
#include "programstart.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <poll.h>

#include <csignal>
#include <optional>

namespace {

// The file that the shell's own command search finds for name, with PATH as given (unset where
// there is none), in the current folder; empty where it finds none.
QString shellFinds(const QString &name, const std::optional<QByteArray> &path)
{
    QProcess shell;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (path)
        environment.insert(QStringLiteral("PATH"), QString::fromLocal8Bit(*path));
    else
        environment.remove(QStringLiteral("PATH"));
    shell.setProcessEnvironment(environment);
    shell.start(
        QStringLiteral("/bin/sh"), { QStringLiteral("-c"), QStringLiteral("command -v ") + name });
    if (!shell.waitForFinished(10000))
        return QStringLiteral("(the shell did not end)");
    return QString::fromLocal8Bit(shell.readAllStandardOutput()).trimmed();
}

// The file findProgram() finds for name with the same PATH; empty where it finds none.
QString launcherFinds(const QString &name, const std::optional<QByteArray> &path)
{
    const std::optional<QByteArray> previous = qEnvironmentVariableIsSet("PATH")
        ? std::optional<QByteArray>(qgetenv("PATH"))
        : std::nullopt;
    const auto setPath = [](const std::optional<QByteArray> &value) {
        if (value)
            qputenv("PATH", *value);
        else
            qunsetenv("PATH");
    };
    setPath(path);
    const std::optional<std::string> found = platform::findProgram(name.toStdString());
    setPath(previous);
    return found ? QFile::decodeName(QByteArray::fromStdString(*found)) : QString();
}

} // namespace

class DetachedStartTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void endWithoutWatchLeavesNothing_data();
    void endWithoutWatchLeavesNothing();
    void gameFromTheCurrentFolderIsNamedFromTheRoot();
    void programIsFoundAsTheShellFindsIt_data();
    void programIsFoundAsTheShellFindsIt();
    void withoutPathTheSystemsDefaultIsSearched();

private:
    std::unique_ptr<QTemporaryDir> reports_;
    QString folder_;
};

void DetachedStartTest::init()
{
    reports_ = std::make_unique<QTemporaryDir>();
    QVERIFY(reports_->isValid());
    qputenv("FAKE_GAME_REPORT_DIR", QFile::encodeName(reports_->path()));
    folder_ = QDir::currentPath();
}

void DetachedStartTest::cleanup()
{
    QDir::setCurrent(folder_);
    std::signal(SIGCHLD, SIG_DFL);
    qunsetenv("FAKE_GAME_REPORT_DIR");
    reports_.reset();
}

void DetachedStartTest::endWithoutWatchLeavesNothing_data()
{
    QTest::addColumn<bool>("ignored"); // SIGCHLD ignored, or at its default
    QTest::newRow("SIGCHLD at its default") << false;
    QTest::newRow("SIGCHLD ignored") << true;
}

void DetachedStartTest::endWithoutWatchLeavesNothing()
{
    QFETCH(bool, ignored);
    const qsizetype threads = threadCount();
    std::signal(SIGCHLD, ignored ? SIG_IGN : SIG_DFL);

    QCOMPARE(platform::startDetached(FAKE_GAME_PATH, "level.j2l"), platform::StartResult::Started);
    const QList<GameReport> reports = waitForGameReports(reports_->path(), 1);
    QCOMPARE(reports.size(), 1);
    // Gone altogether once it has ended: collected, not a zombie.
    const pid_t game = reports.first().pid;
    QTRY_VERIFY_WITH_TIMEOUT(!processState(game), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(threadCount(), threads, 10000);
}

void DetachedStartTest::gameFromTheCurrentFolderIsNamedFromTheRoot()
{
    const QFileInfo game(QStringLiteral(FAKE_GAME_PATH));
    QVERIFY(QDir::setCurrent(game.absolutePath()));
    platform::ExitWatch watch;
    const std::string relative = "./" + QFile::encodeName(game.fileName()).toStdString();
    QCOMPARE(
        platform::startDetached(relative, "level.j2l", &watch), platform::StartResult::Started);
    QVERIFY(watch.descriptor >= 0);
    pollfd ended { watch.descriptor, POLLIN, 0 };
    QCOMPARE(poll(&ended, 1, 10000), 1);
    const platform::ProgramEnd end = platform::collectExit(watch);

    const QString file = QFile::decodeName(QByteArray::fromStdString(end.file));
    QVERIFY2(QDir::isAbsolutePath(file), qPrintable(file));
    QCOMPARE(QFileInfo(file).canonicalFilePath(), game.canonicalFilePath());
}

void DetachedStartTest::programIsFoundAsTheShellFindsIt_data()
{
    // PATH's folders, each as a name under a scratch folder ("" the current folder), and
    // what each holds of the name looked for: an executable file, a file that is not one, or a
    // folder.
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QStringList>("holds");
    QTest::newRow("in the second folder")
        << QStringList { "a", "b" } << QStringList { "nothing", "program" };
    QTest::newRow("past a folder of that name")
        << QStringList { "a", "b" } << QStringList { "folder", "program" };
    QTest::newRow("past a file that cannot be run")
        << QStringList { "a", "b", "c" } << QStringList { "file", "nothing", "program" };
    QTest::newRow("in the current folder, an empty entry")
        << QStringList { "a", "", "b" } << QStringList { "nothing", "program", "program" };
    QTest::newRow("nowhere") << QStringList { "a", "b" } << QStringList { "file", "folder" };
}

void DetachedStartTest::programIsFoundAsTheShellFindsIt()
{
    QFETCH(QStringList, path);
    QFETCH(QStringList, holds);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    QVERIFY(QDir::setCurrent(scratch.path()));
    const QString name = QStringLiteral("skeldrum-sought");
    QStringList folders;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const QString folder = path[i].isEmpty() ? QString() : scratch.filePath(path[i]);
        folders.append(folder);
        const QString file = (folder.isEmpty() ? scratch.path() : folder) + QLatin1Char('/') + name;
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        if (holds[i] == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(file));
        } else if (holds[i] != QLatin1String("nothing")) {
            QFile made(file);
            QVERIFY(made.open(QIODevice::WriteOnly));
            made.write("#!/bin/sh\n");
            made.close();
            if (holds[i] == QLatin1String("program"))
                QVERIFY(made.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
        }
    }
    const QByteArray pathValue = QFile::encodeName(folders.join(QLatin1Char(':')));

    // The same file, however each spells its folder.
    const QString expected = shellFinds(name, pathValue);
    const QString ours = launcherFinds(name, pathValue);
    QCOMPARE(QFileInfo(ours).canonicalFilePath(), QFileInfo(expected).canonicalFilePath());
    QCOMPARE(ours.isEmpty(), expected.isEmpty());
}

void DetachedStartTest::withoutPathTheSystemsDefaultIsSearched()
{
    const QString expected = shellFinds(QStringLiteral("sh"), std::nullopt);
    QVERIFY2(!expected.isEmpty(), "the shell finds no sh without PATH");
    const QString ours = launcherFinds(QStringLiteral("sh"), std::nullopt);
    QVERIFY(!ours.isEmpty());
    QCOMPARE(QFileInfo(ours).canonicalFilePath(), QFileInfo(expected).canonicalFilePath());
}

QTEST_GUILESS_MAIN(DetachedStartTest)
#include "tst_detachedstart.moc"
