// SPDX-License-Identifier: MIT
// Starting the game through the real window: the command line it gets, what it inherits, and
// how a failed start is reported.

#include "bitbutton.h"
#include "caption.h"
#include "filenameedit.h"
#include "gamereports.h"
#include "launchfixture.h"
#include "processes.h"
#include "unit1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace {

const QString wrongPath = QStringLiteral("Wrong Jazz2 path.");
const QString notLoaded
    = QStringLiteral("Wrong Jazz2 path.\rThe program, or a library it needs, could not be loaded.");

// Whether the process is gone or only waits to be reaped by whoever adopted it.
bool hasEnded(pid_t pid)
{
    const std::optional<ProcessState> process = processState(pid);
    return !process || process->state == 'Z';
}

} // namespace

class LaunchTest : public LaunchFixture
{
    Q_OBJECT

private slots:
    void choicesGiveTheirOptions_data();
    void choicesGiveTheirOptions();
    void accessKeysThenEnterGiveTheirOptions_data();
    void accessKeysThenEnterGiveTheirOptions();
    void levelPathReachesTheGameWhole_data();
    void levelPathReachesTheGameWhole();
    void programPathIsStartedAsGiven_data();
    void programPathIsStartedAsGiven();
    void failuresAreReported_data();
    void failuresAreReported();
    void gameInheritsOnlyEnvironmentAndFolder();
    void startIsReportedRightWhateverTheLauncherInherited_data();
    void startIsReportedRightWhateverTheLauncherInherited();
    void twoActivationsStartTwoGamesAndLeaveNoChild();
    void gameOutlivesTheLauncherWindow();
    void gameThatEndsAsItsLoaderDoes_data();
    void gameThatEndsAsItsLoaderDoes();
    void failedLoadsShowOneBoxAtATime();
    void aFailedLoadWhileItsOwnBoxShowsIsNotShownAgain();
    void failedLoadAfterTheWindowClosedIsNotShown();

private:
    QString copyOfGame(const QString &relativePath)
    {
        return copyOfProgram(relativePath, QStringLiteral(FAKE_GAME_PATH));
    }
};

void LaunchTest::choicesGiveTheirOptions_data()
{
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<QStringList>("options");

    QTest::newRow("initial choices: Jazz adds nothing")
        << QStringList() << QStringList { "-record", "-battle", "-easy" };
    QTest::newRow("Spaz, Race, Hard") << QStringList { CONTROL_NAME(Spaz), CONTROL_NAME(Race),
        CONTROL_NAME(Hard) } << QStringList { "-record", "-spaz", "-race", "-hard" };
    QTest::newRow("Lori, Coop, Medium, picked last page first")
        << QStringList { CONTROL_NAME(Medium), CONTROL_NAME(Coop), CONTROL_NAME(Lori) }
        << QStringList { "-record", "-lori", "-coop", "-medium" };
    QTest::newRow("back to Jazz, Treasure, Easy") << QStringList { CONTROL_NAME(Spaz),
        CONTROL_NAME(Hard), CONTROL_NAME(Treasure), CONTROL_NAME(Jazz),
        CONTROL_NAME(Easy) } << QStringList { "-record", "-treasure", "-easy" };
}

void LaunchTest::choicesGiveTheirOptions()
{
    QFETCH(QStringList, picks);
    QFETCH(QStringList, options);
    for (const QString &name : picks) {
        auto *choice = form_->findChild<QRadioButton *>(name);
        QVERIFY(choice);
        choice->click();
    }

    const auto checked = [this] {
        QStringList names;
        for (const QRadioButton *choice : form_->findChildren<QRadioButton *>()) {
            if (choice->isChecked())
                names.append(choice->objectName());
        }
        return names;
    };
    const QStringList chosen = checked();
    const QString level = QStringLiteral("/home/ann/levels/castle1.j2l");
    QCOMPARE(run(QStringLiteral(FAKE_GAME_PATH), level).size(), 0);

    const QList<GameReport> reports = waitForGameReports(reportFolder(), 1);
    QCOMPARE(reports.size(), 1);
    QCOMPARE(argumentsAsText(reports.first()),
        (QStringList { QStringLiteral(FAKE_GAME_PATH), level } + options));
    // The launch leaves the window as it was.
    QCOMPARE(form_->levelpath->text(), level);
    QCOMPARE(checked(), chosen);
}

void LaunchTest::accessKeysThenEnterGiveTheirOptions_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<char>("letter");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QStringList>("options");

    // Enter at once after the key: the choice is made by then.
    QTest::newRow("Alt+H, Enter") << 3 << 'H' << 1 << QStringList { "-record", "-battle", "-hard" };
    // R and C are shared with the Run and Close buttons: the first press brings the focus to
    // the choice.
    QTest::newRow("Alt+R, Enter") << 2 << 'R' << 1 << QStringList { "-record", "-race", "-easy" };
    QTest::newRow("Alt+C, Enter") << 2 << 'C' << 1 << QStringList { "-record", "-coop", "-easy" };
    // The second brings it to the button, which it does not press, and the third back.
    QTest::newRow("Alt+R three times, Enter")
        << 2 << 'R' << 3 << QStringList { "-record", "-race", "-easy" };
}

void LaunchTest::accessKeysThenEnterGiveTheirOptions()
{
    QFETCH(int, page);
    QFETCH(char, letter);
    QFETCH(int, presses);
    QFETCH(QStringList, options);
    const QString level = QStringLiteral("castle.j2l");
    form_->jazz2path->setText(QStringLiteral(FAKE_GAME_PATH));
    form_->levelpath->setText(level);
    form_->Pages->setCurrentIndex(page);
    form_->Pages->tabBar()->setFocus(Qt::MouseFocusReason);

    ModalBoxes boxes;
    for (int press = 0; press < presses; ++press)
        QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    const QList<GameReport> reports = waitForGameReports(reportFolder(), 1);
    QCOMPARE(reports.size(), 1);
    QCOMPARE(argumentsAsText(reports.first()),
        (QStringList { QStringLiteral(FAKE_GAME_PATH), level } + options));
    QCOMPARE(boxes.shown.size(), 0);
    QVERIFY(form_->isVisible());
}

void LaunchTest::levelPathReachesTheGameWhole_data()
{
    QTest::addColumn<QString>("level");

    QTest::newRow("plain path") << "/home/ann/levels/castle1.j2l";
    QTest::newRow("spaces") << "/home/ann/My Levels/castle 1.j2l";
    QTest::newRow("tab") << "/home/ann/a\tb.j2l";
    QTest::newRow("only spaces") << "   ";
    QTest::newRow("double quotes") << "/home/ann/\"best\" level.j2l";
    QTest::newRow("backslashes before a quote") << "C:\\Levels\\\\\"x\" y.j2l";
    QTest::newRow("backslash at the end of a quoted path") << "C:\\My Levels\\";
    QTest::newRow("letters beyond ASCII") << "/home/ann/Pályák/árvíztűrő tükör 城.j2l";
    QTest::newRow("shell characters with spaces") << "/tmp/; $(x) | * ~ `id` && >out.j2l";
    QTest::newRow("shell characters without spaces") << "/tmp/a;$(x)|*~`id`&&>o.j2l";
    QTest::newRow("names no file") << "/no/such/folder/level.j2l";
    QTest::newRow("longer than a line edit holds by default") << QString(40000, QLatin1Char('x'));
}

void LaunchTest::levelPathReachesTheGameWhole()
{
    QFETCH(QString, level);
    QCOMPARE(run(QStringLiteral(FAKE_GAME_PATH), level).size(), 0);

    const QList<GameReport> reports = waitForGameReports(reportFolder(), 1);
    QCOMPARE(reports.size(), 1);
    QCOMPARE(argumentsAsText(reports.first()),
        (QStringList { QStringLiteral(FAKE_GAME_PATH), level, "-record", "-battle", "-easy" }));
}

void LaunchTest::programPathIsStartedAsGiven_data()
{
    QTest::addColumn<QString>("copy"); // where the fake game is copied, in the scratch folder
    QTest::addColumn<QString>("typed"); // what the player types; empty for the copy's full path

    QTest::newRow("spaces") << "Game Folder/Jazz 2 game" << QString();
    QTest::newRow("shell characters") << "a;b/$(x)|*~ `id` &.bin" << QString();
    QTest::newRow("letters beyond ASCII") << "Játékok/játék 城" << QString();
    QTest::newRow("bare name found on PATH") << "on-path/fake-jazz2"
                                             << "fake-jazz2";
}

void LaunchTest::programPathIsStartedAsGiven()
{
    QFETCH(QString, copy);
    QFETCH(QString, typed);
    const QString program = copyOfGame(copy);
    QVERIFY(!program.isEmpty());
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(QFileInfo(program).absolutePath()) + ':' + path);
    const QString given = typed.isEmpty() ? program : typed;

    const QList<ShownBox> shown = run(given, QStringLiteral("level.j2l"));
    qputenv("PATH", path);
    QCOMPARE(shown.size(), 0);

    const QList<GameReport> reports = waitForGameReports(reportFolder(), 1);
    QCOMPARE(reports.size(), 1);
    QCOMPARE(argumentsAsText(reports.first()).value(0), given);
}

void LaunchTest::failuresAreReported_data()
{
    QTest::addColumn<QString>("program"); // a file of the scratch folder made below, or a path
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty program path") << ""
                                        << "level.j2l"
                                        << "Jazz2 exe path is empty.";
    QTest::newRow("empty level path") << "game"
                                      << ""
                                      << "Level path is empty.";
    QTest::newRow("both paths empty") << ""
                                      << ""
                                      << "Jazz2 exe path is empty.";
    QTest::newRow("no such file") << "/no/such/folder/jazz2"
                                  << "level.j2l" << wrongPath;
    QTest::newRow("a folder") << "folder"
                              << "level.j2l" << wrongPath;
    QTest::newRow("no execute permission") << "not-executable"
                                           << "level.j2l" << wrongPath;
    QTest::newRow("not an executable format") << "text"
                                              << "level.j2l" << wrongPath;
    QTest::newRow("empty file") << "empty"
                                << "level.j2l" << wrongPath;
    QTest::newRow("bare name not on PATH") << "no-such-game-anywhere"
                                           << "level.j2l" << wrongPath;
    QTest::newRow("only spaces") << "   "
                                 << "level.j2l" << wrongPath;
    const QString nullCharacter
        = wrongPath + QStringLiteral("\rA path holds a null character, which cannot be passed on.");
    QTest::newRow("null character in the level path")
        << "game" << QStringLiteral("castle") + QChar(0) + QStringLiteral(".j2l") << nullCharacter;
    QTest::newRow("null character in the program path") << QStringLiteral("/bin/true") + QChar(0)
            + QStringLiteral("x") << "level.j2l" << nullCharacter;
    // Beyond the longest single argument Linux passes (32 pages).
    QTest::newRow("level path too long for the system")
        << "game" << QString(200000, QLatin1Char('x'))
        << wrongPath
            + QStringLiteral("\rThe paths are longer than the system passes to a program.");
}

void LaunchTest::failuresAreReported()
{
    QFETCH(QString, program);
    QFETCH(QString, level);
    QFETCH(QString, message);

    const QString folder = scratchPath(QStringLiteral("failures"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/folder")));
    QVERIFY(!copyOfGame(QStringLiteral("failures/game")).isEmpty());
    const QString notExecutable = copyOfGame(QStringLiteral("failures/not-executable"));
    QVERIFY(!notExecutable.isEmpty());
    QVERIFY(QFile::setPermissions(notExecutable, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(writeFile(folder + QStringLiteral("/text"), "echo started\n", true));
    QVERIFY(writeFile(folder + QStringLiteral("/empty"), QByteArray(), true));
    if (!program.isEmpty() && !program.contains(QChar(0))
        && QFileInfo::exists(folder + QLatin1Char('/') + program))
        program = folder + QLatin1Char('/') + program;

    const QList<ShownBox> shown = run(program, level);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().message, message);
    QCOMPARE(shown.first().icon, QMessageBox::Critical);
    QCOMPARE(shown.first().buttons, QStringList { "OK" });
    QCOMPARE(shown.first().caption, QStringLiteral(LAUNCHER_CAPTION));

    // Nothing started, and the window is as it was.
    QTest::qWait(100);
    QCOMPARE(readGameReports(reportFolder()).size(), 0);
    QCOMPARE(form_->jazz2path->text(), program);
    QCOMPARE(form_->levelpath->text(), level);
    QVERIFY(form_->isVisible());
}

void LaunchTest::gameInheritsOnlyEnvironmentAndFolder()
{
    // Give the launcher state that a careless start would hand down.
    const int file = ::open(FAKE_GAME_PATH, O_RDONLY);
    int pipeEnds[2] = { -1, -1 };
    QVERIFY(file >= 0);
    QVERIFY(::pipe(pipeEnds) == 0);
    sigset_t blocked;
    sigset_t previousMask;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    QVERIFY(pthread_sigmask(SIG_BLOCK, &blocked, &previousMask) == 0);
    const auto previousPipe = std::signal(SIGPIPE, SIG_IGN);
    const auto previousUsr2 = std::signal(SIGUSR2, SIG_IGN);
    qputenv("FAKE_GAME_MARKER", "inherited");

    const QList<ShownBox> shown = run(QStringLiteral(FAKE_GAME_PATH), QStringLiteral("l.j2l"));

    qunsetenv("FAKE_GAME_MARKER");
    std::signal(SIGUSR2, previousUsr2);
    std::signal(SIGPIPE, previousPipe);
    pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    ::close(file);

    QCOMPARE(shown.size(), 0);
    const QList<GameReport> reports = waitForGameReports(reportFolder(), 1);
    QCOMPARE(reports.size(), 1);
    const GameReport &game = reports.first();
    // The standard three, as this process has them, and no other.
    QCOMPARE(game.descriptors, (QList<int> { 0, 1, 2 }));
    QCOMPARE(game.blockedSignals, QList<int>());
    QCOMPARE(game.signalsNotDefault, QList<int>());
    // As the kernel sees it, the C library's own signals (32 and 33 in glibc) included.
    const QByteArray none("0000000000000000");
    QCOMPARE(game.kernelSignals.value("SigBlk"), none);
    QCOMPARE(game.kernelSignals.value("SigIgn"), none);
    QCOMPARE(game.kernelSignals.value("SigCgt"), none);
    QCOMPARE(game.session, game.pid);
    // Started directly, with no process between: the launcher's own child until it ends.
    QCOMPARE(game.parent, getpid());
    QCOMPARE(game.marker, QByteArray("inherited"));
    QCOMPARE(QString::fromUtf8(game.workingDirectory), QDir::currentPath());
}

void LaunchTest::startIsReportedRightWhateverTheLauncherInherited_data()
{
    QTest::addColumn<bool>("ignored"); // SIGCHLD ignored, or at its default
    QTest::addColumn<int>("flags");

    QTest::newRow("SIGCHLD at its default") << false << 0;
    // The system then collects every exit itself, and nothing is left to wait for.
    QTest::newRow("SIGCHLD ignored") << true << 0;
    QTest::newRow("SIGCHLD with SA_NOCLDWAIT") << false << int(SA_NOCLDWAIT);
}

void LaunchTest::startIsReportedRightWhateverTheLauncherInherited()
{
    QFETCH(bool, ignored);
    QFETCH(int, flags);
    struct sigaction state
    {
    };
    state.sa_handler = ignored ? SIG_IGN : SIG_DFL;
    state.sa_flags = flags;
    struct sigaction previous
    {
    };
    QVERIFY(sigaction(SIGCHLD, &state, &previous) == 0);
    // Put back however the test ends, so that a failure here leaves the next tests as they were.
    const auto restore = qScopeGuard([&previous] { sigaction(SIGCHLD, &previous, nullptr); });

    const QList<ShownBox> shown = run(QStringLiteral(FAKE_GAME_PATH), QStringLiteral("l.j2l"));
    const QList<GameReport> reports = waitForGameReports(reportFolder(), 1);
    QTRY_COMPARE(childProcesses(), QStringList());

    QCOMPARE(shown.size(), 0);
    QCOMPARE(reports.size(), 1);
}

void LaunchTest::twoActivationsStartTwoGamesAndLeaveNoChild()
{
    QCOMPARE(run(QStringLiteral(FAKE_GAME_PATH), QStringLiteral("one.j2l")).size(), 0);
    QCOMPARE(run(QStringLiteral(FAKE_GAME_PATH), QStringLiteral("one.j2l")).size(), 0);

    const QList<GameReport> reports = waitForGameReports(reportFolder(), 2);
    QCOMPARE(reports.size(), 2);
    QVERIFY(reports.at(0).pid != reports.at(1).pid);
    // Each game's exit is collected as it ends: no zombie, and nothing else the launcher
    // started remains.
    QTRY_COMPARE(childProcesses(), QStringList());
}

void LaunchTest::gameOutlivesTheLauncherWindow()
{
    const QString release = scratchPath(QStringLiteral("release"));
    qputenv("FAKE_GAME_WAIT_FOR", QFile::encodeName(release));
    const QList<ShownBox> shown = run(QStringLiteral(FAKE_GAME_PATH), QStringLiteral("l.j2l"));
    qunsetenv("FAKE_GAME_WAIT_FOR");
    QCOMPARE(shown.size(), 0);
    const QList<GameReport> reports = waitForGameReports(reportFolder(), 1);
    QCOMPARE(reports.size(), 1);

    form_->closebutton->click();
    QVERIFY(!form_->isVisible());
    form_.reset();
    QTest::qWait(50);
    QVERIFY(!hasEnded(reports.first().pid));

    // Its exit is still collected once the window has gone.
    QVERIFY(writeFile(release, QByteArray(), false));
    QTRY_VERIFY_WITH_TIMEOUT(hasEnded(reports.first().pid), 5000);
    QTRY_COMPARE(childProcesses(), QStringList());
    QFile::remove(release);
}

void LaunchTest::gameThatEndsAsItsLoaderDoes_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QByteArray>("exitStatus");
    QTest::addColumn<int>("runsFor"); // milliseconds
    QTest::addColumn<QStringList>("boxes");

    const QString fakeGame = QStringLiteral(FAKE_GAME_PATH);
    QTest::newRow("a library it needs is missing")
        << QStringLiteral(UNLOADABLE_GAME_PATH) << QByteArray() << 0 << QStringList { notLoaded };
    QTest::newRow("ends at once with status 0")
        << fakeGame << QByteArray("0") << 0 << QStringList();
    QTest::newRow("ends at once with status 1")
        << fakeGame << QByteArray("1") << 0 << QStringList();
    // Longer than the loader ever takes: the game ran, whatever its status.
    QTest::newRow("runs for 3 s, then ends with status 127")
        << fakeGame << QByteArray("127") << 3000 << QStringList();
}

void LaunchTest::gameThatEndsAsItsLoaderDoes()
{
    QFETCH(QString, game);
    QFETCH(QByteArray, exitStatus);
    QFETCH(int, runsFor);
    QFETCH(QStringList, boxes);

    const QString release = scratchPath(QStringLiteral("release"));
    QFile::remove(release);
    qputenv("FAKE_GAME_EXIT_STATUS", exitStatus);
    if (runsFor > 0)
        qputenv("FAKE_GAME_WAIT_FOR", QFile::encodeName(release));
    const auto restore = qScopeGuard([] {
        qunsetenv("FAKE_GAME_EXIT_STATUS");
        qunsetenv("FAKE_GAME_WAIT_FOR");
    });

    // The system starts it: nothing to say yet.
    QCOMPARE(run(game, QStringLiteral("castle.j2l")).size(), 0);
    // Only what comes of the game's end.
    QList<ShownBox> later;
    QVERIFY(endGames(runsFor, release, &later));
    QStringList shown;
    for (const ShownBox &box : later) {
        shown.append(box.message);
        QCOMPARE(box.icon, QMessageBox::Critical);
    }
    QCOMPARE(shown, boxes);
}

void LaunchTest::failedLoadsShowOneBoxAtATime()
{
    // Two quick presses of Run on a game that cannot be loaded: one box says so. A box that is
    // open as the failure comes (here the one for an empty path, open for a second) is not
    // covered by another: the failure's box follows it.
    const QString game = QStringLiteral(UNLOADABLE_GAME_PATH);
    QCOMPARE(run(game, QStringLiteral("castle.j2l")).size(), 0);
    QCOMPARE(run(game, QStringLiteral("castle.j2l")).size(), 0);
    ModalBoxes boxes({ BoxAnswer::later(1000) });
    form_->jazz2path->clear();
    form_->runj2button->click();
    QVERIFY(waitForGamesToEnd());
    QTRY_COMPARE(boxes.shown.size(), 2);
    QCOMPARE(boxes.shown.at(0).message, QStringLiteral("Jazz2 exe path is empty."));
    QCOMPARE(boxes.shown.at(1).message, notLoaded);
    for (const ShownBox &box : boxes.shown)
        QCOMPARE(box.openBoxes, 1);
    QTest::qWait(300);
    QCOMPARE(boxes.shown.size(), 2);
}

void LaunchTest::aFailedLoadWhileItsOwnBoxShowsIsNotShownAgain()
{
    // A game that runs half a second and then ends as its loader ends, started first; then one
    // that cannot be loaded at all. The second's failure is shown, and while its box is open
    // the first's failure comes, with the same words: it is not shown again.
    const QString release = scratchPath(QStringLiteral("release"));
    QFile::remove(release);
    qputenv("FAKE_GAME_EXIT_STATUS", "127");
    qputenv("FAKE_GAME_WAIT_FOR", QFile::encodeName(release));
    QCOMPARE(run(QStringLiteral(FAKE_GAME_PATH), QStringLiteral("castle.j2l")).size(), 0);
    qunsetenv("FAKE_GAME_EXIT_STATUS");
    qunsetenv("FAKE_GAME_WAIT_FOR");
    QCOMPARE(waitForGameReports(reportFolder(), 1).size(), 1);
    ModalBoxes boxes({ BoxAnswer::later(1500) });
    // Let go of the first game while the box is open, from inside its own event loop.
    bool boxOpenAtRelease = false;
    QTimer::singleShot(500, this, [&] {
        boxOpenAtRelease = boxes.shown.size() == 1 && QApplication::activeModalWidget();
        writeFile(release, {}, false);
    });
    QCOMPARE(run(QStringLiteral(UNLOADABLE_GAME_PATH), QStringLiteral("castle.j2l")).size(), 0);
    QVERIFY(waitForGamesToEnd());
    QTest::qWait(2000);
    QVERIFY(boxOpenAtRelease);
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.first().message, notLoaded);
}

void LaunchTest::failedLoadAfterTheWindowClosedIsNotShown()
{
    QCOMPARE(run(QStringLiteral(UNLOADABLE_GAME_PATH), QStringLiteral("castle.j2l")).size(), 0);
    ModalBoxes boxes;
    form_->close();
    QVERIFY(waitForGamesToEnd());
    QCOMPARE(boxes.shown.size(), 0);
}

QTEST_MAIN(LaunchTest)
#include "tst_launch.moc"
