// SPDX-License-Identifier: MIT
// Windows programs started through Wine, with a stand-in for Wine that writes down what it
// was asked to run, laid out as Wine installations lay out their 32-bit part or lack it.

#include "bitbutton.h"
#include "filenameedit.h"
#include "gamereports.h"
#include "launchfixture.h"

#include <QDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const QString level = QStringLiteral("/home/ann/My Levels/castle 1.j2l");
const QStringList options { "-record", "-battle", "-easy" };
const QString wrongPath = QStringLiteral("Wrong Jazz2 path.");
const QString no32BitWine = QStringLiteral(
    "The game is a 32-bit Windows program, and the Wine found has no 32-bit part. On Debian: "
    "dpkg --add-architecture i386, then apt install wine32:i386.");

void appendLittleEndian(QByteArray &bytes, quint32 value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes.append(char(value >> (8 * i) & 0xff));
}

// A Windows executable's headers: the "MZ" header, whose last four bytes point to the PE
// header, then that header's signature, machine field and the rest of its file header.
QByteArray windowsProgram(quint32 peOffset, const QByteArray &signature, quint16 machine)
{
    QByteArray bytes("MZ");
    bytes.append(QByteArray(0x3c - 2, '\0'));
    appendLittleEndian(bytes, peOffset, 4);
    bytes.append(signature);
    appendLittleEndian(bytes, machine, 2);
    bytes.append(QByteArray(18, '\0'));
    return bytes;
}

// How a Wine installation lays out its Windows libraries: the 32-bit part beside the 64-bit one
// (upstream) or in a folder of its own (Debian's wine32 package), or missing.
enum class WineLayout { Upstream, Debian, UpstreamWithout32Bit, DebianWithout32Bit, Unknown };

// What a start of a row's program comes to.
enum class Outcome { ThroughWine, Native, Refused, Refused32BitWine };

constexpr quint16 i386 = 0x14c;
constexpr quint16 amd64 = 0x8664;

// The file a row's content names.
QByteArray programBytes(const QString &content)
{
    if (content == QLatin1String("PE32"))
        return windowsProgram(0x40, QByteArray("PE\0\0", 4), i386);
    if (content == QLatin1String("PE32+"))
        return windowsProgram(0x40, QByteArray("PE\0\0", 4), amd64);
    if (content == QLatin1String("MZ only"))
        return "MZ";
    if (content == QLatin1String("MZ header only"))
        return windowsProgram(0x40, QByteArray("PE\0\0", 4), i386).left(0x40);
    if (content == QLatin1String("pointer past the end"))
        return windowsProgram(0x10000, QByteArray("PE\0\0", 4), i386);
    if (content == QLatin1String("pointer to no PE header"))
        return windowsProgram(0x40, QByteArray("NE\0\0", 4), i386);
    return content.toLatin1();
}

// Runs with PATH set to folders, then puts PATH back.
class PathSetting
{
public:
    explicit PathSetting(const QByteArray &path)
        : saved_(qgetenv("PATH"))
    {
        qputenv("PATH", path);
    }
    ~PathSetting() { qputenv("PATH", saved_); }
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
    void bareNameIsTheProgramOnPath();
    void wineThatEndsAsWhenItCannotLoadTheGame_data();
    void wineThatEndsAsWhenItCannotLoadTheGame();
    void noFreeDescriptorIsAFailedStart();

private:
    // Makes the program a row describes; empty if it could not be made.
    QString makeProgram(const QString &name, const QString &content, bool executable);
    // A stand-in Wine laid out as layout says; returns the folder that holds its "wine", for
    // PATH, or an empty string if it could not be made.
    QString makeWine(WineLayout layout);
    bool makeFile(const QString &path, const QByteArray &content = {});
};

bool WineTest::makeFile(const QString &path, const QByteArray &content)
{
    return QDir().mkpath(QFileInfo(path).absolutePath()) && writeFile(path, content, false);
}

QString WineTest::makeProgram(const QString &name, const QString &content, bool executable)
{
    const QString path = scratchPath(QStringLiteral("Games/") + name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (content == QLatin1String("native game"))
        return copyOfProgram(QStringLiteral("Games/") + name, QStringLiteral(FAKE_GAME_PATH));
    if (content == QLatin1String("folder"))
        return QDir().mkpath(path) ? path : QString();
    return writeFile(path, programBytes(content), executable) ? path : QString();
}

QString WineTest::makeWine(WineLayout layout)
{
    const QString name = QString::number(int(layout));
    const QString root = scratchPath(QStringLiteral("wine/") + name);
    QDir(root).removeRecursively();
    const QString lib = root + QStringLiteral("/lib");
    bool made = true;
    switch (layout) {
    case WineLayout::Upstream:
        made = makeFile(lib + QStringLiteral("/wine/i386-windows/ntdll.dll"))
            && makeFile(lib + QStringLiteral("/wine/x86_64-windows/ntdll.dll"));
        break;
    case WineLayout::Debian:
        made = makeFile(lib + QStringLiteral("/x86_64-linux-gnu/wine/x86_64-windows/ntdll.dll"))
            && makeFile(lib + QStringLiteral("/x86_64-linux-gnu/wine/i386-windows/zlib1.dll"))
            && makeFile(lib + QStringLiteral("/i386-linux-gnu/wine/i386-windows/ntdll.dll"));
        break;
    case WineLayout::UpstreamWithout32Bit:
        made = makeFile(lib + QStringLiteral("/wine/x86_64-windows/ntdll.dll"));
        break;
    case WineLayout::DebianWithout32Bit:
        // Debian's 64-bit Wine brings an i386-windows folder of its own, without ntdll.dll.
        made = makeFile(lib + QStringLiteral("/x86_64-linux-gnu/wine/x86_64-windows/ntdll.dll"))
            && makeFile(lib + QStringLiteral("/x86_64-linux-gnu/wine/i386-windows/zlib1.dll"));
        break;
    case WineLayout::Unknown:
        break;
    }
    const QString wine = copyOfProgram(QStringLiteral("wine/") + name + QStringLiteral("/bin/wine"),
        QStringLiteral(FAKE_GAME_PATH));
    if (!made || wine.isEmpty())
        return {};
    // Found on PATH through a link elsewhere, as Debian's /usr/bin/wine is.
    const QString onPath = scratchPath(QStringLiteral("wine/") + name + QStringLiteral("-path"));
    QDir().mkpath(onPath);
    QFile::remove(onPath + QStringLiteral("/wine"));
    return QFile::link(wine, onPath + QStringLiteral("/wine")) ? onPath : QString();
}

void WineTest::windowsProgramsGoThroughWine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<WineLayout>("wine");
    QTest::addColumn<Outcome>("expected");

    const WineLayout full = WineLayout::Upstream;
    QTest::newRow("32-bit Windows program") << "jazz2.exe"
                                            << "PE32" << true << full << Outcome::ThroughWine;
    QTest::newRow("64-bit Windows program") << "jazz2.exe"
                                            << "PE32+" << true << full << Outcome::ThroughWine;
    QTest::newRow("Windows program, not executable")
        << "JAZZ2.EXE"
        << "PE32" << false << full << Outcome::ThroughWine;
    QTest::newRow("Windows program without .exe") << "jazz2"
                                                  << "PE32" << true << full << Outcome::ThroughWine;
    QTest::newRow("native game named jazz2.exe")
        << "jazz2.exe"
        << "native game" << true << full << Outcome::Native;
    QTest::newRow("one byte of a Windows program") << "short.exe"
                                                   << "M" << true << full << Outcome::Refused;
    QTest::newRow("MZ only") << "mz.exe"
                             << "MZ only" << true << full << Outcome::Refused;
    QTest::newRow("MZ header and nothing after it")
        << "mz.exe"
        << "MZ header only" << true << full << Outcome::Refused;
    QTest::newRow("pointer past the end of the file")
        << "mz.exe"
        << "pointer past the end" << true << full << Outcome::Refused;
    QTest::newRow("pointer to no PE header")
        << "ne.exe"
        << "pointer to no PE header" << true << full << Outcome::Refused;
    QTest::newRow("folder named jazz2.exe") << "folder.exe"
                                            << "folder" << true << full << Outcome::Refused;

    // Whether the Wine found can run a 32-bit program, by its layout.
    QTest::newRow("32-bit program, Debian's Wine with wine32")
        << "jazz2.exe"
        << "PE32" << true << WineLayout::Debian << Outcome::ThroughWine;
    QTest::newRow("32-bit program, Debian's Wine without wine32")
        << "jazz2.exe"
        << "PE32" << true << WineLayout::DebianWithout32Bit << Outcome::Refused32BitWine;
    QTest::newRow("32-bit program, 64-bit-only Wine")
        << "jazz2.exe"
        << "PE32" << true << WineLayout::UpstreamWithout32Bit << Outcome::Refused32BitWine;
    QTest::newRow("64-bit program, 64-bit-only Wine")
        << "jazz2.exe"
        << "PE32+" << true << WineLayout::UpstreamWithout32Bit << Outcome::ThroughWine;
    QTest::newRow("32-bit program, Wine of a layout not known")
        << "jazz2.exe"
        << "PE32" << true << WineLayout::Unknown << Outcome::ThroughWine;
}

void WineTest::windowsProgramsGoThroughWine()
{
    QFETCH(QString, name);
    QFETCH(QString, content);
    QFETCH(bool, executable);
    QFETCH(WineLayout, wine);
    QFETCH(Outcome, expected);

    const QString wineFolder = makeWine(wine);
    QVERIFY(!wineFolder.isEmpty());
    const QString program = makeProgram(name, content, executable);
    QVERIFY(!program.isEmpty());

    QList<ShownBox> shown;
    {
        const PathSetting path(QFile::encodeName(wineFolder) + ':' + qgetenv("PATH"));
        shown = run(program, level);
    }

    if (expected == Outcome::Refused || expected == Outcome::Refused32BitWine) {
        QStringList lines { wrongPath };
        if (expected == Outcome::Refused32BitWine)
            lines.append(no32BitWine);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().message, lines.join(QLatin1Char('\r')));
        QCOMPARE(shown.first().icon, QMessageBox::Critical);
        QTest::qWait(100);
        QCOMPARE(readGameReports(reportFolder()).size(), 0);
        QCOMPARE(form_->jazz2path->text(), program);
        QCOMPARE(form_->levelpath->text(), level);
        return;
    }
    QCOMPARE(shown.size(), 0);
    const QList<GameReport> reports = waitForGameReports(reportFolder(), 1);
    QCOMPARE(reports.size(), 1);
    const QStringList game = QStringList { program, level } + options;
    if (expected == Outcome::ThroughWine)
        QCOMPARE(argumentsAsText(reports.first()), QStringList { "wine" } + game);
    else
        QCOMPARE(argumentsAsText(reports.first()), game);
    QCOMPARE(QString::fromUtf8(reports.first().workingDirectory), QDir::currentPath());
    QCOMPARE(reports.first().session, reports.first().pid);
}

void WineTest::withoutWineAWindowsProgramIsNotStarted_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QStringList>("lines");

    const QString noWine = QStringLiteral("Windows programs need Wine, and Wine was not found.");
    QTest::newRow("32-bit Windows program") << "PE32" << QStringList { wrongPath, noWine };
    QTest::newRow("64-bit Windows program") << "PE32+" << QStringList { wrongPath, noWine };
    QTest::newRow("not a program at all") << "text" << QStringList { wrongPath };
}

void WineTest::withoutWineAWindowsProgramIsNotStarted()
{
    QFETCH(QString, content);
    QFETCH(QStringList, lines);
    const QString program = makeProgram(QStringLiteral("jazz2.exe"), content, true);
    QVERIFY(!program.isEmpty());
    const QString noWine = scratchPath(QStringLiteral("no-wine-here"));
    QVERIFY(QDir().mkpath(noWine));

    QList<ShownBox> shown;
    {
        const PathSetting path(QFile::encodeName(noWine));
        shown = run(program, level);
    }
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().message, lines.join(QLatin1Char('\r')));
    QCOMPARE(shown.first().shownText.split(QLatin1Char('\n')), lines);
    QCOMPARE(shown.first().icon, QMessageBox::Critical);
    QTest::qWait(100);
    QCOMPARE(readGameReports(reportFolder()).size(), 0);
}

void WineTest::bareNameIsTheProgramOnPath()
{
    // A Windows program of that name in the current folder, and a native one on PATH: the name
    // means the one on PATH, for the check and for the start alike.
    QVERIFY(
        writeFile(QDir::current().filePath(QStringLiteral("fakeg")), programBytes("PE32+"), true));
    const QString native
        = copyOfProgram(QStringLiteral("bin/fakeg"), QStringLiteral(FAKE_GAME_PATH));
    QVERIFY(!native.isEmpty());
    const QString wineFolder = makeWine(WineLayout::Upstream);
    QVERIFY(!wineFolder.isEmpty());

    QList<ShownBox> shown;
    {
        const PathSetting path(QFile::encodeName(QFileInfo(native).absolutePath()) + ':'
            + QFile::encodeName(wineFolder));
        shown = run(QStringLiteral("fakeg"), level);
    }
    QFile::remove(QDir::current().filePath(QStringLiteral("fakeg")));
    QCOMPARE(shown.size(), 0);
    const QList<GameReport> reports = waitForGameReports(reportFolder(), 1);
    QCOMPARE(reports.size(), 1);
    QCOMPARE(argumentsAsText(reports.first()), (QStringList { "fakeg", level } + options));
}

void WineTest::wineThatEndsAsWhenItCannotLoadTheGame_data()
{
    QTest::addColumn<QByteArray>("exitStatus");
    QTest::addColumn<int>("after"); // milliseconds
    QTest::addColumn<bool>("told");

    // The low byte of the NT status Wine ends with when it cannot load a program.
    QTest::newRow("53: a DLL not found") << QByteArray("53") << 0 << true;
    QTest::newRow("66: a DLL that failed to start") << QByteArray("66") << 0 << true;
    // A first start of Wine makes its prefix for seconds before it finds the DLL missing.
    QTest::newRow("53 after 2 s") << QByteArray("53") << 2000 << true;
    // The native loader's status, and a game's own: Wine got the game going.
    QTest::newRow("127") << QByteArray("127") << 0 << false;
    QTest::newRow("1") << QByteArray("1") << 0 << false;
    QTest::newRow("0") << QByteArray("0") << 0 << false;
}

void WineTest::wineThatEndsAsWhenItCannotLoadTheGame()
{
    QFETCH(QByteArray, exitStatus);
    QFETCH(int, after);
    QFETCH(bool, told);
    const QString release = scratchPath(QStringLiteral("release"));
    QFile::remove(release);
    if (after > 0)
        qputenv("FAKE_GAME_WAIT_FOR", QFile::encodeName(release));
    const QString wineFolder = makeWine(WineLayout::Upstream);
    QVERIFY(!wineFolder.isEmpty());
    const QString program = makeProgram(QStringLiteral("jazz2.exe"), QStringLiteral("PE32"), true);
    QVERIFY(!program.isEmpty());
    qputenv("FAKE_GAME_EXIT_STATUS", exitStatus);
    QList<ShownBox> shown;
    {
        const PathSetting path(QFile::encodeName(wineFolder) + ':' + qgetenv("PATH"));
        shown = run(program, level);
    }
    qunsetenv("FAKE_GAME_EXIT_STATUS");
    qunsetenv("FAKE_GAME_WAIT_FOR");
    QCOMPARE(shown.size(), 0);

    QList<ShownBox> later;
    QVERIFY(endGames(after, release, &later));
    QStringList boxes;
    for (const ShownBox &box : later)
        boxes.append(box.message);
    const QString cannotLoad = wrongPath
        + QStringLiteral("\rWine could not load the game or a DLL it needs. To read Wine's own "
                         "words, run in a terminal: wine '")
        + program + QLatin1Char('\'');
    QCOMPARE(boxes, told ? QStringList { cannotLoad } : QStringList());
}

void WineTest::noFreeDescriptorIsAFailedStart()
{
#ifdef SKELDRUM_SANITIZE
    // UndefinedBehaviorSanitizer checks an object's type by reading it through a pipe, and with
    // no descriptor left it takes sound objects for broken ones: run where nothing else in the
    // process needs a descriptor, the build without the sanitizers.
    QSKIP("the sanitizers need descriptors of their own");
#endif
    const QString program = makeProgram(QStringLiteral("jazz2.exe"), QStringLiteral("PE32+"), true);
    QVERIFY(!program.isEmpty());
    const QString wineFolder = makeWine(WineLayout::Upstream);
    QVERIFY(!wineFolder.isEmpty());
    form_->jazz2path->setText(program);
    form_->levelpath->setText(level);

    // Every descriptor this process may have, taken.
    rlimit saved {};
    QVERIFY(getrlimit(RLIMIT_NOFILE, &saved) == 0);
    QList<int> taken;
    const PathSetting path(QFile::encodeName(wineFolder));
    rlimit tight = saved;
    tight.rlim_cur = 64;
    QVERIFY(setrlimit(RLIMIT_NOFILE, &tight) == 0);
    for (int descriptor; (descriptor = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        taken.append(descriptor);
    const int error = errno;
    // Room for the message box only once Run has found none.
    QTimer::singleShot(0, [&taken] {
        for (const int descriptor : std::as_const(taken))
            ::close(descriptor);
        taken.clear();
    });
    ModalBoxes boxes;
    form_->runj2button->click();
    setrlimit(RLIMIT_NOFILE, &saved);
    for (const int descriptor : std::as_const(taken))
        ::close(descriptor);
    QCOMPARE(error, EMFILE);

    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.first().message, wrongPath);
    QTest::qWait(100);
    QCOMPARE(readGameReports(reportFolder()).size(), 0);
    QVERIFY(form_->isVisible());
}

QTEST_MAIN(WineTest)
#include "tst_wine.moc"
