// SPDX-License-Identifier: MIT
// Windows programs started through Wine, with a stand-in for Wine that writes down what it
// was asked to run.

#include "gamereports.h"
#include "launchfixture.h"

#include <QDir>
#include <QTest>

namespace {

// Checks that a file's contents decide how it is launched, with and without a program called wine
// on PATH. For each row makeProgram() builds a file or folder under Games/, and run() launches it
// with the level while a PathSetting holds PATH changed. The outcome is read in two places: the
// boxes run() returns and the reports left by whatever was started. A launch that works shows no
// box and leaves one report; one that fails shows one box and leaves none.
const QString level = QStringLiteral("/home/ann/My Levels/castle 1.j2l");
const QStringList options { "-record", "-battle", "-easy" };

// The start of a Windows executable; the rest does not matter to the launcher.
QByteArray windowsProgram()
{
    // 64 bytes in all: the two letters and 62 zero bytes.
    return QByteArray("MZ") + QByteArray(62, '\0');
}

// Runs with PATH set to folders, then puts PATH back.
class PathSetting
{
public:
    // The old value is saved in the initialiser, before the body overwrites it.
    explicit PathSetting(const QByteArray &path)
        : saved_(qgetenv("PATH"))
    {
        qputenv("PATH", path);
    }
    ~PathSetting() { qputenv("PATH", saved_); }
    // Not copyable, since each copy would set PATH again when it is destroyed.
    PathSetting(const PathSetting &) = delete;
    PathSetting &operator=(const PathSetting &) = delete;

private:
    QByteArray saved_;
};

} // namespace

class WineTest : public LaunchFixture
{
    Q_OBJECT

private slots:
    void windowsProgramsGoThroughWine_data();
    void windowsProgramsGoThroughWine();
    void withoutWineAWindowsProgramIsNotStarted_data();
    void withoutWineAWindowsProgramIsNotStarted();

private:
    // Makes the program a row describes; empty if it could not be made.
    QString makeProgram(const QString &name, const QString &content, bool executable);
};

// The words "native game" and "folder" select what is made, and "MZ" stands for the 64 bytes of
// windowsProgram(). Other content is written as it is, so "M" gives a file of one byte. The
// executable flag counts only for files written here, not for the copied game or a folder.
QString WineTest::makeProgram(const QString &name, const QString &content, bool executable)
{
    const QString path = scratchPath(QStringLiteral("Games/") + name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (content == QLatin1String("native game"))
        return copyOfProgram(QStringLiteral("Games/") + name, QStringLiteral(FAKE_GAME_PATH));
    if (content == QLatin1String("folder"))
        return QDir().mkpath(path) ? path : QString();
    const QByteArray bytes = content == QLatin1String("MZ") ? windowsProgram() : content.toLatin1();
    return writeFile(path, bytes, executable) ? path : QString();
}

void WineTest::windowsProgramsGoThroughWine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<QString>("expected"); // "wine", "native" or "fails"

    QTest::newRow("Windows program, executable, .exe") << "jazz2.exe"
                                                       << "MZ" << true << "wine";
    // Upper case and no execute permission: neither may keep the file from going to Wine.
    QTest::newRow("Windows program, not executable") << "JAZZ2.EXE"
                                                     << "MZ" << false << "wine";
    QTest::newRow("Windows program without .exe") << "jazz2"
                                                  << "MZ" << true << "wine";
    QTest::newRow("Windows program, neither") << "game.bin"
                                              << "MZ" << false << "wine";
    // The reverse case: the name ends in .exe, but the contents are a native program, which must
    // run directly.
    QTest::newRow("native game named jazz2.exe") << "jazz2.exe"
                                                 << "native game" << true << "native";
    QTest::newRow("one byte of a Windows program") << "short.exe"
                                                   << "M" << true << "fails";
    QTest::newRow("folder named jazz2.exe") << "folder.exe"
                                            << "folder" << true << "fails";
}

void WineTest::windowsProgramsGoThroughWine()
{
    QFETCH(QString, name);
    QFETCH(QString, content);
    QFETCH(bool, executable);
    QFETCH(QString, expected);

    // The copy is named wine so that a search of PATH finds it, and its report then shows the
    // arguments Wine would have received.
    const QString fakeWine
        = copyOfProgram(QStringLiteral("wine-folder/wine"), QStringLiteral(FAKE_GAME_PATH));
    QVERIFY(!fakeWine.isEmpty());
    const QString program = makeProgram(name, content, executable);
    QVERIFY(!program.isEmpty());

    QList<ShownBox> shown;
    {
        // Its folder goes in front of the old PATH, so it is found before an installed Wine. The
        // block ends right after run(), which restores PATH before the checks.
        const PathSetting path(
            QFile::encodeName(QFileInfo(fakeWine).absolutePath()) + ':' + qgetenv("PATH"));
        shown = run(program, level);
    }

    if (expected == QLatin1String("fails")) {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().message, QStringLiteral("Wrong Jazz2 path."));
        // A program started by mistake needs time to write its report; without the wait, an empty
        // folder would prove little.
        QTest::qWait(100);
        QCOMPARE(readGameReports(reportFolder()).size(), 0);
        return;
    }
    QCOMPARE(shown.size(), 0);
    const QList<GameReport> reports = waitForGameReports(reportFolder(), 1);
    QCOMPARE(reports.size(), 1);
    // Five entries, the level with its spaces being one of them. Through Wine there are six, with
    // "wine" in front.
    const QStringList game = QStringList { program, level } + options;
    if (expected == QLatin1String("wine"))
        QCOMPARE(argumentsAsText(reports.first()), QStringList { "wine" } + game);
    else
        QCOMPARE(argumentsAsText(reports.first()), game);
    // The game runs in the launcher's own working directory, not in the folder it lies in.
    QCOMPARE(QString::fromUtf8(reports.first().workingDirectory), QDir::currentPath());
    // A session number equal to the process number means that the game leads a session of its own,
    // apart from the launcher's.
    QCOMPARE(reports.first().session, reports.first().pid);
}

void WineTest::withoutWineAWindowsProgramIsNotStarted_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QStringList>("lines");

    // Only a Windows program gets the second line about Wine; plain text gets the first line
    // alone.
    QTest::newRow("Windows program") << "MZ"
                                     << QStringList { "Wrong Jazz2 path.",
                                            "Windows programs need Wine, and Wine was not found." };
    QTest::newRow("not a program at all") << "text" << QStringList { "Wrong Jazz2 path." };
}

void WineTest::withoutWineAWindowsProgramIsNotStarted()
{
    QFETCH(QString, content);
    QFETCH(QStringList, lines);
    // Made executable, so that a missing permission cannot be the reason for the failure.
    const QString program = makeProgram(QStringLiteral("jazz2.exe"), content, true);
    QVERIFY(!program.isEmpty());
    const QString noWine = scratchPath(QStringLiteral("no-wine-here"));
    QVERIFY(QDir().mkpath(noWine));

    QList<ShownBox> shown;
    {
        // This folder replaces PATH instead of being put in front of it, so a Wine installed on
        // the machine is not found there either.
        const PathSetting path(QFile::encodeName(noWine));
        shown = run(program, level);
    }
    QCOMPARE(shown.size(), 1);
    // The same lines are compared twice: joined by carriage returns as the message was passed, and
    // split at line feeds as the box displays it.
    QCOMPARE(shown.first().message, lines.join(QLatin1Char('\r')));
    QCOMPARE(shown.first().shownText.split(QLatin1Char('\n')), lines);
    QCOMPARE(shown.first().icon, QMessageBox::Critical);
    QTest::qWait(100);
    QCOMPARE(readGameReports(reportFolder()).size(), 0);
}

QTEST_MAIN(WineTest)
#include "tst_wine.moc"
