// SPDX-License-Identifier: MIT
// A Windows game started through the window and the real Wine, 32-bit as the real game is and
// 64-bit: it runs, and gets the level path and the options as separate arguments, and a level
// path with spaces as one. Where the Wine here has no 32-bit part (Debian's wine32 is not
// installed on a kernel that runs no 32-bit programs), the 32-bit game is refused with the
// message that says so instead, and nothing starts. Which of the two holds is found by running
// the 32-bit game through Wine directly, and the launcher must tell it the same way.

#include "filenameedit.h"
#include "gamereports.h"
#include "launchfixture.h"
#include "programkind_unix.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

class RealWineTest : public LaunchFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void launcherTellsWhatWineRuns();
    void windowsGameGetsItsArguments_data();
    void windowsGameGetsItsArguments();
    void windowsGameMissingADllIsAFailedStart_data();
    void windowsGameMissingADllIsAFailedStart();
    void missingDllNamedAfterABrowseMovedTheFolder_data();
    void missingDllNamedAfterABrowseMovedTheFolder();

private:
    QString wine_;
    bool wineRuns32Bit_ = false; // as a 32-bit game run through it showed
};

void RealWineTest::initTestCase()
{
    LaunchFixture::initTestCase();
    wine_ = QStandardPaths::findExecutable(QStringLiteral("wine"));
    QVERIFY(!wine_.isEmpty());
    wineRuns32Bit_ = wineRuns32BitGame(wine_, QStringLiteral(FAKE_WINDOWS_GAME_32));
    qInfo(wineRuns32Bit_
            ? "the Wine here runs 32-bit programs: the 32-bit games must start"
            : "the Wine here runs no 32-bit program: the 32-bit games must be refused");
}

void RealWineTest::launcherTellsWhatWineRuns()
{
    QCOMPARE(
        platform::wineRuns32BitPrograms(QFile::encodeName(wine_).toStdString()), wineRuns32Bit_);
}

void RealWineTest::windowsGameGetsItsArguments_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("level");
    QTest::addColumn<int>("bits");
    const QString game32 = QStringLiteral(FAKE_WINDOWS_GAME_32);
    const QString game64 = QStringLiteral(FAKE_WINDOWS_GAME_64);
    QTest::newRow("32-bit game, plain level path") << game32 << "castle.j2l" << 32;
    QTest::newRow("32-bit game, level path with spaces")
        << game32 << "/home/ann/My Levels/castle 1.j2l" << 32;
    QTest::newRow("64-bit game, level path with spaces")
        << game64 << "/home/ann/My Levels/castle 1.j2l" << 64;
}

void RealWineTest::windowsGameGetsItsArguments()
{
    QFETCH(QString, game);
    QFETCH(QString, level);
    QFETCH(int, bits);
    game = copyOfProgram(QStringLiteral("Games/jazz2.exe"), game);
    QVERIFY(!game.isEmpty());
    // The Windows game writes its report by the folder's name under Wine.
    qputenv("FAKE_GAME_REPORT_DIR", wineNameOf(reportFolder()).toUtf8());
    const QList<ShownBox> shown = run(game, level);
    qputenv("FAKE_GAME_REPORT_DIR", QFile::encodeName(reportFolder()));

    if (bits == 32 && !wineRuns32Bit_) {
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().message.startsWith(QStringLiteral("Wrong Jazz2 path.\rThe game is a "
                                                                "32-bit Windows program")));
        QTest::qWait(500);
        QCOMPARE(readGameReports(reportFolder()).size(), 0);
        return;
    }
    QCOMPARE(shown.size(), 0);

    const QList<GameReport> reports = waitForGameReports(reportFolder(), 1);
    QCOMPARE(reports.size(), 1);
    // After the program itself, as Wine names it.
    QCOMPARE(argumentsAsText(reports.first()).mid(1),
        (QStringList { level, "-record", "-battle", "-easy" }));
    // Run as the kind of program it is, by Wine's own account.
    QCOMPARE(reports.first().bits, bits);
    QCOMPARE(reports.first().wow64, bits == 32 ? 1 : 0);
}

void RealWineTest::windowsGameMissingADllIsAFailedStart_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<int>("bits");
    QTest::addColumn<QString>("dllBeside"); // copied into the game's folder; none when empty
    QTest::addColumn<QString>("why"); // the line that names what is missing

    const QString gone = QStringLiteral(
        "jazz2.exe needs skeldrum_gone.dll, which is not in its folder and is not part of Wine.");
    const QString goneBelow = QStringLiteral(
        "jazz2.exe needs skeldrum_middle.dll from its folder, which needs skeldrum_gone.dll, "
        "which is not in the game's folder and is not part of Wine.");
    const QString middle64 = QFileInfo(QStringLiteral(DLL_MISSING_BELOW_WINDOWS_GAME_64)).path()
        + QStringLiteral("/win64/skeldrum_middle.dll");
    const QString middle32 = QFileInfo(QStringLiteral(DLL_MISSING_BELOW_WINDOWS_GAME_32)).path()
        + QStringLiteral("/win32/skeldrum_middle.dll");
    QTest::newRow("32-bit game") << QStringLiteral(DLL_MISSING_WINDOWS_GAME_32) << 32 << QString()
                                 << gone;
    QTest::newRow("64-bit game") << QStringLiteral(DLL_MISSING_WINDOWS_GAME_64) << 64 << QString()
                                 << gone;
    QTest::newRow("32-bit game, its own DLL missing one")
        << QStringLiteral(DLL_MISSING_BELOW_WINDOWS_GAME_32) << 32 << middle32 << goneBelow;
    QTest::newRow("64-bit game, its own DLL missing one")
        << QStringLiteral(DLL_MISSING_BELOW_WINDOWS_GAME_64) << 64 << middle64 << goneBelow;
    // Wine passes over a DLL for another kind of Windows, and finds that name nowhere else.
    QTest::newRow("32-bit game, its own DLL a 64-bit one")
        << QStringLiteral(DLL_MISSING_BELOW_WINDOWS_GAME_32) << 32 << middle64
        << QStringLiteral("jazz2.exe needs skeldrum_middle.dll, whose copy in its folder is for "
                          "another kind of Windows (32-bit or 64-bit), and which is not part of "
                          "Wine.");
}

void RealWineTest::windowsGameMissingADllIsAFailedStart()
{
    QFETCH(QString, game);
    QFETCH(int, bits);
    QFETCH(QString, dllBeside);
    QFETCH(QString, why);
    game = copyOfProgram(QStringLiteral("Jazz 2/jazz2.exe"), game);
    QVERIFY(!game.isEmpty());
    QFile::remove(scratchPath(QStringLiteral("Jazz 2/skeldrum_middle.dll")));
    if (!dllBeside.isEmpty())
        QVERIFY(!copyOfProgram(QStringLiteral("Jazz 2/skeldrum_middle.dll"), dllBeside).isEmpty());
    const bool starts = bits == 64 || wineRuns32Bit_;
    const QList<ShownBox> atRun = run(game, QStringLiteral("castle.j2l"));
    // Made once the start is done, so that it sees only what comes of the game's end.
    ModalBoxes later;
    if (!starts) {
        QCOMPARE(atRun.size(), 1);
        QVERIFY(atRun.first().message.contains(QStringLiteral("32-bit Windows program")));
        return;
    }
    QCOMPARE(atRun.size(), 0);
    // Wine loads the game and its DLLs after it has started: its end says they failed, and the
    // game's import tables which DLL it was.
    QVERIFY(waitForGamesToEnd(30000));
    QCOMPARE(later.shown.size(), 1);
    QCOMPARE(later.shown.first().message, QStringLiteral("Wrong Jazz2 path.\r") + why);
}

void RealWineTest::missingDllNamedAfterABrowseMovedTheFolder_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<int>("bits");
    QTest::newRow("64-bit game") << QStringLiteral(DLL_MISSING_WINDOWS_GAME_64) << 64;
    QTest::newRow("32-bit game") << QStringLiteral(DLL_MISSING_WINDOWS_GAME_32) << 32;
}

// The player names the game relative to the launcher's folder, presses Run, and browses for
// another level while Wine is still loading the game: the browse moves the current folder, and
// the box that follows must still speak of the game that was started.
void RealWineTest::missingDllNamedAfterABrowseMovedTheFolder()
{
    QFETCH(QString, game);
    QFETCH(int, bits);
    if (bits == 32 && !wineRuns32Bit_)
        QSKIP("the Wine here runs no 32-bit program");
    const QString work = QDir::currentPath();
    QVERIFY(!copyOfProgram(QStringLiteral("work/Jazz 2/jazz2.exe"), game).isEmpty());
    const QString level = scratchPath(QStringLiteral("Levels/castle.j2l"));
    QVERIFY(QDir().mkpath(QFileInfo(level).path()));
    QVERIFY(writeFile(level, {}, false));

    QCOMPARE(run(QStringLiteral("Jazz 2/jazz2.exe"), QStringLiteral("castle.j2l")).size(), 0);
    ModalBoxes later;
    // The level chosen in the browse dialog, typed into its name field and confirmed.
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&level] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        auto *name
            = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!name)
            return;
        name->setText(level);
        QTest::keyClick(name, Qt::Key_Return);
    });
    const auto backToWork = qScopeGuard([&work] { QDir::setCurrent(work); });
    answer.start(5);
    QTest::mouseClick(form_->levelpath->browseButton(), Qt::LeftButton);
    answer.stop();
    QCOMPARE(form_->levelpath->text(), level);
    QCOMPARE(QDir::currentPath(), QFileInfo(level).path());
    QVERIFY(waitForGamesToEnd(30000));
    QCOMPARE(later.shown.size(), 1);
    QCOMPARE(later.shown.first().message,
        QStringLiteral("Wrong Jazz2 path.\rjazz2.exe needs skeldrum_gone.dll, which is not in its "
                       "folder and is not part of Wine."));
}

QTEST_MAIN(RealWineTest)
#include "tst_realwine.moc"
