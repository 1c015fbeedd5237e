// SPDX-License-Identifier: MIT
// Which DLL a Windows game misses, asked of the real Wine. For each game folder laid out here
// (the DLL beside the game, in another case, of the other bitness, in the prefix's system32 or
// syswow64, in WINEDLLPATH, below a DLL of the game's own, nowhere, and with no WINEPREFIX at
// all) the expected answer is what Wine itself prints when it loads the game with
// WINEDEBUG=err+module: "Library X (which is needed by Y) not found", or "Loading library X
// (which is needed by Y) failed (error c000007b)" where the copy it found is of the other
// kind, the first such line, or nothing when it loads.
// The suggested command of the box is run as a player pastes it into a terminal in another
// folder, and Wine must name the same file.

#include "gamereports.h"
#include "launchmessages.h"
#include "missingdll.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What Wine said of a load: the DLL it found nowhere and the file that needed it, by name.
struct WineSays
{
    QString dll;
    QString neededBy; // the file name, without its folder
    QString neededByPath; // as Wine names it, a Windows path
    bool otherKind = false; // the copy found is of the other bitness (STATUS_INVALID_IMAGE_FORMAT)
    int exitCode = -1;
};

WineSays runUnderWine(const QString &program, const QStringList &arguments,
    const QProcessEnvironment &environment, const QString &folder = {})
{
    QProcess wine;
    QProcessEnvironment said = environment;
    said.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("err+module"));
    wine.setProcessEnvironment(said);
    if (!folder.isEmpty())
        wine.setWorkingDirectory(folder);
    wine.start(program, arguments);
    WineSays says;
    if (!wine.waitForFinished(120000))
        return says;
    says.exitCode = wine.exitCode();
    static const QRegularExpression notLoaded(
        QStringLiteral("Library (\\S+) \\(which is needed by L\"([^\"]+)\"\\) not found|"
                       "Loading library (\\S+) \\(which is needed by L\"([^\"]+)\"\\) "
                       "failed \\(error c000007b\\)"));
    const QRegularExpressionMatch match
        = notLoaded.match(QString::fromLocal8Bit(wine.readAllStandardError()));
    if (match.hasMatch()) {
        says.otherKind = match.capturedLength(3) > 0;
        const int at = says.otherKind ? 3 : 1;
        says.dll = match.captured(at);
        // Wine writes the path's backslashes doubled.
        says.neededByPath
            = match.captured(at + 1).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        says.neededBy = says.neededByPath.section(QLatin1Char('\\'), -1);
    }
    return says;
}

QString dllOf(int bits)
{
    return QString::fromUtf8(bits == 64 ? MISSING_DLL_64 : MISSING_DLL_32);
}

} // namespace

class MissingDllUnderWineTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void launcherNamesWhatWineNames_data();
    void launcherNamesWhatWineNames();
    void noPrefixSetMeansTheHomeOne();
    void suggestedCommandStartsTheSameFile();

private:
    bool place(const QString &from, const QString &to);
    void compare(const QString &game, const QProcessEnvironment &environment);

    QString wine_;
    QString prefix_;
    QList<int> bits_; // the kinds of game this Wine runs, as a game run through it shows
    std::unique_ptr<QTemporaryDir> scratch_;
    QStringList placedInPrefix_;
};

void MissingDllUnderWineTest::initTestCase()
{
    wine_ = QStandardPaths::findExecutable(QStringLiteral("wine"));
    QVERIFY(!wine_.isEmpty());
    prefix_ = qEnvironmentVariable("WINEPREFIX");
    QVERIFY2(QFileInfo(prefix_ + QStringLiteral("/drive_c/windows/system32")).isDir(),
        "the tests' Wine prefix, made by wine_start");
    bits_ = { 64 };
    if (wineRuns32BitGame(wine_, QStringLiteral(FAKE_WINDOWS_GAME_32)))
        bits_.append(32);
    qInfo("the Wine here runs %s",
        bits_.size() == 2 ? "64-bit and 32-bit games" : "64-bit games only");
}

void MissingDllUnderWineTest::init()
{
    scratch_ = std::make_unique<QTemporaryDir>();
    QVERIFY(scratch_->isValid());
}

void MissingDllUnderWineTest::cleanup()
{
    for (const QString &path : std::as_const(placedInPrefix_))
        QFile::remove(path);
    placedInPrefix_.clear();
    scratch_.reset();
}

bool MissingDllUnderWineTest::place(const QString &from, const QString &to)
{
    const QString path = QDir::isAbsolutePath(to) ? to : scratch_->filePath(to);
    if (path.startsWith(prefix_))
        placedInPrefix_.append(path);
    QFile::remove(path);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && QFile::copy(from, path);
}

// The launcher's answer for the game, given the file Wine was started on and the Wine, against
// Wine's own.
void MissingDllUnderWineTest::compare(const QString &game, const QProcessEnvironment &environment)
{
    const WineSays wine = runUnderWine(wine_, { game }, environment);
    QVERIFY2(wine.exitCode >= 0, "Wine did not end");
    // What the launcher reads runs in this process's environment, as it does in the program.
    for (const QString &name :
        { QStringLiteral("WINEPREFIX"), QStringLiteral("HOME"), QStringLiteral("WINEDLLPATH") }) {
        if (environment.contains(name))
            qputenv(qPrintable(name), environment.value(name).toLocal8Bit());
        else
            qunsetenv(qPrintable(name));
    }
    const std::optional<platform::MissingDll> ours = platform::findMissingDll(
        QFile::encodeName(game).toStdString(), QFile::encodeName(wine_).toStdString());
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    qputenv("WINEPREFIX", prefix_.toLocal8Bit());
    qputenv("HOME", system.value(QStringLiteral("HOME")).toLocal8Bit());
    qunsetenv("WINEDLLPATH");
    const QString ourDll = ours ? QString::fromStdString(ours->dll) : QString();
    const QString ourNeededBy = ours ? QString::fromStdString(ours->neededBy) : QString();
    QCOMPARE(ourDll.toLower(), wine.dll.toLower());
    QCOMPARE(ourNeededBy.toLower(), wine.neededBy.toLower());
    QCOMPARE(ours && ours->otherKindBeside, wine.otherKind);
    // A game that Wine loaded ran to its end.
    if (wine.dll.isEmpty())
        QCOMPARE(wine.exitCode, 0);
}

void MissingDllUnderWineTest::launcherNamesWhatWineNames_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<QString>("where"); // where skeldrum_gone.dll is put
    QTest::addColumn<bool>("ownDll"); // the game needs it through skeldrum_middle.dll beside it
    const QStringList places = { QStringLiteral("nowhere"), QStringLiteral("game folder"),
        QStringLiteral("game folder, in capitals"), QStringLiteral("game folder, other kind"),
        QStringLiteral("system32"), QStringLiteral("syswow64"), QStringLiteral("WINEDLLPATH"),
        QStringLiteral("WINEDLLPATH, its kind's folder"),
        QStringLiteral("WINEDLLPATH, the other kind's folder") };
    for (const int bits : { 64, 32 }) {
        for (const QString &where : places) {
            for (const bool ownDll : { false, true }) {
                QTest::addRow("%d-bit game%s, %s", bits, ownDll ? " through its own DLL" : "",
                    qPrintable(where))
                    << bits << where << ownDll;
            }
        }
        QTest::addRow("%d-bit game, its own DLL of the other kind", bits)
            << bits << QStringLiteral("own DLL of the other kind") << true;
    }
}

void MissingDllUnderWineTest::launcherNamesWhatWineNames()
{
    QFETCH(int, bits);
    QFETCH(QString, where);
    QFETCH(bool, ownDll);
    if (!bits_.contains(bits))
        QSKIP("the Wine here runs no game of this kind");
    const int otherBits = bits == 64 ? 32 : 64;
    const char *arch = bits == 64 ? "x86_64-windows" : "i386-windows";
    const char *otherArch = bits == 64 ? "i386-windows" : "x86_64-windows";
    const QString game = scratch_->filePath(QStringLiteral("Jazz 2/jazz2.exe"));
    if (ownDll) {
        const QString below = QString::fromUtf8(
            bits == 64 ? DLL_MISSING_BELOW_WINDOWS_GAME_64 : DLL_MISSING_BELOW_WINDOWS_GAME_32);
        QVERIFY(place(below, game));
        const int middleBits
            = where == QLatin1String("own DLL of the other kind") ? otherBits : bits;
        const QString middle
            = QFileInfo(QString::fromUtf8(middleBits == 64 ? DLL_MISSING_BELOW_WINDOWS_GAME_64
                                                           : DLL_MISSING_BELOW_WINDOWS_GAME_32))
                  .path()
            + QStringLiteral("/win%1/skeldrum_middle.dll").arg(middleBits);
        QVERIFY(place(middle, QStringLiteral("Jazz 2/skeldrum_middle.dll")));
    } else {
        QVERIFY(place(QString::fromUtf8(
                          bits == 64 ? DLL_MISSING_WINDOWS_GAME_64 : DLL_MISSING_WINDOWS_GAME_32),
            game));
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString dllPath = scratch_->filePath(QStringLiteral("dllpath"));
    environment.insert(QStringLiteral("WINEDLLPATH"), QStringLiteral("/nonexistent:") + dllPath);
    const QString windows = prefix_ + QStringLiteral("/drive_c/windows/");
    if (where == QLatin1String("game folder"))
        QVERIFY(place(dllOf(bits), QStringLiteral("Jazz 2/skeldrum_gone.dll")));
    else if (where == QLatin1String("game folder, in capitals"))
        QVERIFY(place(dllOf(bits), QStringLiteral("Jazz 2/SKELDRUM_GONE.DLL")));
    else if (where == QLatin1String("game folder, other kind"))
        QVERIFY(place(dllOf(otherBits), QStringLiteral("Jazz 2/skeldrum_gone.dll")));
    else if (where == QLatin1String("system32"))
        QVERIFY(place(dllOf(bits), windows + QStringLiteral("system32/skeldrum_gone.dll")));
    else if (where == QLatin1String("syswow64"))
        QVERIFY(place(dllOf(bits), windows + QStringLiteral("syswow64/skeldrum_gone.dll")));
    else if (where == QLatin1String("WINEDLLPATH"))
        QVERIFY(place(dllOf(bits), QStringLiteral("dllpath/skeldrum_gone.dll")));
    else if (where == QLatin1String("WINEDLLPATH, its kind's folder"))
        QVERIFY(place(
            dllOf(bits), QStringLiteral("dllpath/%1/skeldrum_gone.dll").arg(QLatin1String(arch))));
    else if (where == QLatin1String("WINEDLLPATH, the other kind's folder"))
        QVERIFY(place(dllOf(otherBits),
            QStringLiteral("dllpath/%1/skeldrum_gone.dll").arg(QLatin1String(otherArch))));
    compare(game, environment);
}

void MissingDllUnderWineTest::noPrefixSetMeansTheHomeOne()
{
    // A home of its own, whose ~/.wine Wine makes at its first start there.
    const QString home = scratch_->filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(home));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("WINEPREFIX"));
    environment.remove(QStringLiteral("WINEDLLPATH"));
    environment.insert(QStringLiteral("HOME"), home);
    QProcess boot;
    boot.setProcessEnvironment(environment);
    boot.start(wine_, { QStringLiteral("wineboot"), QStringLiteral("-i") });
    QVERIFY(boot.waitForFinished(180000));
    QProcess server;
    server.setProcessEnvironment(environment);
    server.start(QStringLiteral("wineserver"), { QStringLiteral("-w") });
    QVERIFY(server.waitForFinished(180000));
    const QString system32 = home + QStringLiteral("/.wine/drive_c/windows/system32");
    QVERIFY2(QFileInfo(system32).isDir(), "Wine made no prefix in the home");
    const QString game = scratch_->filePath(QStringLiteral("Jazz 2/jazz2.exe"));
    QVERIFY(place(QString::fromUtf8(DLL_MISSING_WINDOWS_GAME_64), game));
    compare(game, environment);
    QVERIFY(place(dllOf(64), system32 + QStringLiteral("/skeldrum_gone.dll")));
    compare(game, environment);
    QProcess stop;
    stop.setProcessEnvironment(environment);
    stop.start(QStringLiteral("wineserver"), { QStringLiteral("-k") });
    QVERIFY(stop.waitForFinished(60000));
}

void MissingDllUnderWineTest::suggestedCommandStartsTheSameFile()
{
    // A game in a folder whose name a shell would split and expand, that misses its DLL.
    const QString game = scratch_->filePath(QStringLiteral("Ann's $HOME games/jazz2.exe"));
    QVERIFY(place(QString::fromUtf8(DLL_MISSING_WINDOWS_GAME_64), game));
    const QString message = loadFailureMessage(platform::ProgramEnd {
        platform::ProgramEnd::Kind::WineLoadFailed, QFile::encodeName(game).toStdString(), {} });
    const QString lead = QStringLiteral("run in a terminal: ");
    const qsizetype at = message.indexOf(lead);
    QVERIFY2(at > 0, qPrintable(message));
    // Pasted into a terminal whose folder is another one.
    const WineSays wine = runUnderWine(QStringLiteral("/bin/sh"),
        { QStringLiteral("-c"), message.mid(at + lead.size()) },
        QProcessEnvironment::systemEnvironment(), QDir::rootPath());
    QCOMPARE(wine.neededByPath.toLower(), wineNameOf(game).toLower());
}

QTEST_GUILESS_MAIN(MissingDllUnderWineTest)
#include "tst_missingdllunderwine.moc"
