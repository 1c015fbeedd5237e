// SPDX-License-Identifier: MIT
// Which DLL a Windows game misses, found where Wine looks: the game's folder, the prefix's
// system32 or syswow64 and Wine's own DLLs (and not WINEDLLPATH), each laid out here in a
// scratch folder around the stand-in game that imports a DLL nobody ships.

#include "missingdll.h"
#include "peimage.h"
#include "processes.h"
#include "programkind_unix.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <functional>
#include <memory>
#include <thread>

namespace {

// Where a row puts the DLL the game misses, if anywhere.
enum class Place {
    Nowhere,
    GameFolder,
    GameFolderOtherCase, // as SKELDRUM_GONE.DLL
    GameFolderOtherKind, // a DLL of the other bitness
    System32,
    SysWow64,
    WineOwn, // Wine's own DLLs for the game's bitness
    WineOwnOtherKind, // Wine's own DLLs for the other bitness
    WineDllPath,
    WineDllPathArch, // WINEDLLPATH's folder for the game's kind of machine
};

} // namespace

Q_DECLARE_METATYPE(Place)

class MissingDllTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void whereWineLooks_data();
    void whereWineLooks();
    void apiSetsAreTheLoadersOwn();
    void everyDllOfTheGamesOwnIsLookedInto();
    void aDllFromThePrefixIsNotCalledTheGamesOwn();
    void searchLeavesNoDescriptorOpen();
    void searchEndsWhateverErrnoHeld();
    void unreadableGameNamesNothing();

private:
    bool place(const QString &from, const QString &to);
    bool writeImage(const QString &to, bool is32Bit, const QList<const char *> &dlls);
    QString game(const QString &bits);
    std::optional<platform::MissingDll> missingFor(const QString &game) const;

    std::unique_ptr<QTemporaryDir> scratch_;
};

bool MissingDllTest::place(const QString &from, const QString &to)
{
    const QString path = scratch_->filePath(to);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && QFile::copy(from, path);
}

QString MissingDllTest::game(const QString &bits)
{
    return bits == QLatin1String("64") ? QStringLiteral(DLL_MISSING_WINDOWS_GAME_64)
                                       : QStringLiteral(DLL_MISSING_WINDOWS_GAME_32);
}

// As the program start hands it over: the file that was started, and the Wine that ran it (the
// scratch folder's, not the one on PATH).
std::optional<platform::MissingDll> MissingDllTest::missingFor(const QString &game) const
{
    return platform::findMissingDll(QFile::encodeName(game).toStdString(),
        QFile::encodeName(scratch_->filePath(QStringLiteral("wine/bin/wine"))).toStdString());
}

void MissingDllTest::init()
{
    scratch_ = std::make_unique<QTemporaryDir>();
    QVERIFY(scratch_->isValid());
    // A prefix for 64-bit and 32-bit programs, and a Wine installation whose own DLLs are the
    // system's that the stand-in games import.
    for (const char *folder :
        { "prefix/drive_c/windows/system32", "prefix/drive_c/windows/syswow64",
            "wine/lib/wine/i386-windows", "wine/lib/wine/x86_64-windows", "dllpath" })
        QVERIFY(QDir().mkpath(scratch_->filePath(QLatin1String(folder))));
    for (const char *arch : { "i386-windows", "x86_64-windows" }) {
        for (const char *dll : { "kernel32.dll", "msvcrt.dll" }) {
            QFile file(scratch_->filePath(QStringLiteral("wine/lib/wine/%1/%2")
                                              .arg(QLatin1String(arch), QLatin1String(dll))));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }
    QVERIFY(place(QStringLiteral(FAKE_WINDOWS_GAME_64), QStringLiteral("wine/bin/wine")));
    QVERIFY(QFile::setPermissions(
        scratch_->filePath(QStringLiteral("wine/bin/wine")), QFile::ReadOwner | QFile::ExeOwner));
    qputenv("WINEPREFIX", QFile::encodeName(scratch_->filePath(QStringLiteral("prefix"))));
    qunsetenv("WINEDLLPATH");
}

void MissingDllTest::cleanup()
{
    qunsetenv("WINEPREFIX");
    qunsetenv("WINEDLLPATH");
    scratch_.reset();
}

void MissingDllTest::whereWineLooks_data()
{
    QTest::addColumn<QString>("bits");
    QTest::addColumn<Place>("place");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<bool>("otherKindBeside");

    for (const char *bits : { "32", "64" }) {
        const auto row
            = [bits](const char *what, Place place, bool missing, bool otherKind = false) {
                  QTest::newRow(qPrintable(QStringLiteral("%1-bit game, %2").arg(bits, what)))
                      << QString::fromLatin1(bits) << place << missing << otherKind;
              };
        row("nowhere", Place::Nowhere, true);
        row("in its folder", Place::GameFolder, false);
        row("in its folder in capitals", Place::GameFolderOtherCase, false);
        row("only one of the other kind in its folder", Place::GameFolderOtherKind, true, true);
        row("in Wine's own DLLs", Place::WineOwn, false);
        row("in Wine's own DLLs for the other kind", Place::WineOwnOtherKind, true);
        // WINEDLLPATH is for Wine's own builtin DLLs: Wine loads no game's DLL from it, as
        // tst_missingdllunderwine has Wine itself show.
        row("in a folder of WINEDLLPATH", Place::WineDllPath, true);
        row("in WINEDLLPATH's folder for its kind", Place::WineDllPathArch, true);
    }
    // A prefix for 64-bit programs keeps the 32-bit DLLs in syswow64, and the 64-bit ones in
    // system32.
    QTest::newRow("32-bit game, in syswow64") << "32" << Place::SysWow64 << false << false;
    QTest::newRow("32-bit game, in system32 only") << "32" << Place::System32 << true << false;
    QTest::newRow("64-bit game, in system32") << "64" << Place::System32 << false << false;
    QTest::newRow("64-bit game, in syswow64 only") << "64" << Place::SysWow64 << true << false;
}

void MissingDllTest::whereWineLooks()
{
    QFETCH(QString, bits);
    QFETCH(Place, place);
    QFETCH(bool, missing);
    QFETCH(bool, otherKindBeside);
    QVERIFY(this->place(game(bits), QStringLiteral("Jazz 2/jazz2.exe")));
    // A DLL of the game's kind that itself needs nothing beyond Wine's own: the other stand-in
    // game, renamed.
    const bool is64 = bits == QLatin1String("64");
    const QString ownKind = QString::fromUtf8(is64 ? FAKE_WINDOWS_GAME_64 : FAKE_WINDOWS_GAME_32);
    const QString otherKind = QString::fromUtf8(is64 ? FAKE_WINDOWS_GAME_32 : FAKE_WINDOWS_GAME_64);
    const QString arch = QLatin1String(is64 ? "x86_64-windows" : "i386-windows");
    const QString otherArch = QLatin1String(is64 ? "i386-windows" : "x86_64-windows");
    const QString dll = QStringLiteral("skeldrum_gone.dll");
    switch (place) {
    case Place::Nowhere:
        break;
    case Place::GameFolder:
        QVERIFY(this->place(ownKind, QStringLiteral("Jazz 2/") + dll));
        break;
    case Place::GameFolderOtherCase:
        QVERIFY(this->place(ownKind, QStringLiteral("Jazz 2/SKELDRUM_GONE.DLL")));
        break;
    case Place::GameFolderOtherKind:
        QVERIFY(this->place(otherKind, QStringLiteral("Jazz 2/") + dll));
        break;
    case Place::System32:
        QVERIFY(this->place(ownKind, QStringLiteral("prefix/drive_c/windows/system32/") + dll));
        break;
    case Place::SysWow64:
        QVERIFY(this->place(ownKind, QStringLiteral("prefix/drive_c/windows/syswow64/") + dll));
        break;
    case Place::WineOwn:
        QVERIFY(this->place(ownKind, QStringLiteral("wine/lib/wine/%1/%2").arg(arch, dll)));
        break;
    case Place::WineOwnOtherKind:
        QVERIFY(this->place(otherKind, QStringLiteral("wine/lib/wine/%1/%2").arg(otherArch, dll)));
        break;
    case Place::WineDllPath:
        QVERIFY(this->place(ownKind, QStringLiteral("dllpath/") + dll));
        break;
    case Place::WineDllPathArch:
        QVERIFY(this->place(ownKind, QStringLiteral("dllpath/%1/%2").arg(arch, dll)));
        break;
    }
    // Elsewhere first, as a list of folders is.
    qputenv("WINEDLLPATH",
        QFile::encodeName(
            QStringLiteral("/nonexistent:") + scratch_->filePath(QStringLiteral("dllpath"))));

    const std::optional<platform::MissingDll> found
        = missingFor(scratch_->filePath(QStringLiteral("Jazz 2/jazz2.exe")));
    QCOMPARE(found.has_value(), missing);
    if (!found)
        return;
    QCOMPARE(QString::fromStdString(found->dll), dll);
    QCOMPARE(QString::fromStdString(found->neededBy), QStringLiteral("jazz2.exe"));
    QCOMPARE(QString::fromStdString(found->program), QStringLiteral("jazz2.exe"));
    QCOMPARE(found->otherKindBeside, otherKindBeside);
}

// A program or DLL of the kind given that imports the DLLs named, in that order.
bool MissingDllTest::writeImage(const QString &to, bool is32Bit, const QList<const char *> &dlls)
{
    ImageBuilder image(is32Bit);
    QByteArray descriptors;
    std::uint32_t name = 0x300;
    for (const char *dll : dlls) {
        descriptors += ImageBuilder::importDescriptor(image.putName(name, dll));
        name += 0x40;
    }
    const std::uint32_t table
        = image.put(0x100, descriptors + ImageBuilder::importDescriptor(0, 0));
    const QString path = scratch_->filePath(to);
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly)
        && file.write(image.build(table, 0)) > 0;
}

void MissingDllTest::apiSetsAreTheLoadersOwn()
{
    // A game built with today's compilers imports API sets, which are no files anywhere: both
    // kinds of name, as Wine's own apisetschema.dll lists them.
    QVERIFY(writeImage(QStringLiteral("jazz2.exe"), false,
        { "api-ms-win-crt-runtime-l1-1-0.dll", "ext-ms-win-kernel32-file-l1-1-0.dll",
            "KERNEL32.dll" }));
    QVERIFY(!missingFor(scratch_->filePath(QStringLiteral("jazz2.exe"))));
}

void MissingDllTest::everyDllOfTheGamesOwnIsLookedInto()
{
    // As a game ships several DLLs beside it: the second one's import is the one missing.
    QVERIFY(writeImage(
        QStringLiteral("Jazz 2/jazz2.exe"), false, { "first.dll", "KERNEL32.dll", "second.dll" }));
    QVERIFY(writeImage(QStringLiteral("Jazz 2/first.dll"), false, { "KERNEL32.dll" }));
    QVERIFY(writeImage(QStringLiteral("Jazz 2/second.dll"), false,
        { "KERNEL32.dll", "first.dll", "skeldrum_gone.dll" }));
    const std::optional<platform::MissingDll> found
        = missingFor(scratch_->filePath(QStringLiteral("Jazz 2/jazz2.exe")));
    QVERIFY(found);
    QCOMPARE(QString::fromStdString(found->dll), QStringLiteral("skeldrum_gone.dll"));
    QCOMPARE(QString::fromStdString(found->neededBy), QStringLiteral("second.dll"));
}

void MissingDllTest::aDllFromThePrefixIsNotCalledTheGamesOwn()
{
    // The box would say the DLL came "from its folder"; it came from the prefix, so the launcher
    // names nothing and leaves the player the general message with Wine's own command.
    QVERIFY(writeImage(QStringLiteral("Jazz 2/jazz2.exe"), false, { "helper.dll" }));
    QVERIFY(writeImage(QStringLiteral("prefix/drive_c/windows/system32/helper.dll"), false,
        { "skeldrum_gone.dll" }));
    QVERIFY(!missingFor(scratch_->filePath(QStringLiteral("Jazz 2/jazz2.exe"))));
}

void MissingDllTest::searchLeavesNoDescriptorOpen()
{
    // Each start that fails under Wine searches again; what it opens, it closes.
    QVERIFY(writeImage(QStringLiteral("Jazz 2/jazz2.exe"), false, { "own.dll", "msvcrt.dll" }));
    QVERIFY(writeImage(QStringLiteral("Jazz 2/own.dll"), false, { "skeldrum_gone.dll" }));
    const QString game = scratch_->filePath(QStringLiteral("Jazz 2/jazz2.exe"));
    QVERIFY(missingFor(game));
    const qsizetype before = openDescriptorCount();
    for (int i = 0; i < 10; ++i)
        QVERIFY(missingFor(game));
    QCOMPARE(openDescriptorCount(), before);
}

namespace {

// Whether the answer, asked on a thread of its own with EINTR in errno, comes within seconds
// and is true.
bool answersWithEintrInErrno(std::function<bool()> ask)
{
    auto answer = std::make_shared<std::atomic<int>>(-1);
    std::thread([ask = std::move(ask), answer] {
        errno = EINTR;
        *answer = ask() ? 1 : 0;
    }).detach();
    if (!QTest::qWaitFor([&] { return *answer >= 0; }, 10000)) {
        qWarning("no answer within 10 s");
        return false;
    }
    return *answer == 1;
}

} // namespace

void MissingDllTest::searchEndsWhateverErrnoHeld()
{
    // The launcher looks after its event loop saw a game end, whose SIGCHLD may have left EINTR
    // in errno; reads that succeed, or reach the end of a file, must not take it for an
    // interrupted one. An empty DLL of the game's own is read to its end at once.
    QVERIFY(writeImage(QStringLiteral("Jazz 2/jazz2.exe"), false, { "empty.dll", "gone.dll" }));
    QFile empty(scratch_->filePath(QStringLiteral("Jazz 2/empty.dll")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    const std::string emptyPath = QFile::encodeName(empty.fileName()).toStdString();
    QVERIFY(answersWithEintrInErrno([emptyPath] {
        return platform::classifyProgram(emptyPath) == platform::ProgramKind::Other;
    }));
    const QString game = scratch_->filePath(QStringLiteral("Jazz 2/jazz2.exe"));
    QVERIFY(answersWithEintrInErrno([this, game] {
        const std::optional<platform::MissingDll> found = missingFor(game);
        return found && found->dll == "gone.dll";
    }));
}

void MissingDllTest::unreadableGameNamesNothing()
{
    QVERIFY(!missingFor(scratch_->filePath(QStringLiteral("no such game.exe"))));
    const QString text = scratch_->filePath(QStringLiteral("jazz2.exe"));
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write("MZ, and then not a program") > 0);
    file.close();
    QVERIFY(!missingFor(text));
}

QTEST_APPLESS_MAIN(MissingDllTest)
#include "tst_missingdll.moc"
