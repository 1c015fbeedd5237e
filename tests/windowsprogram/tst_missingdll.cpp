// SPDX-License-Identifier: MIT
// Which DLL a Windows game misses, found where Wine looks: the game's folder, the prefix's
// system32 or syswow64 and Wine's own DLLs (and not WINEDLLPATH), each laid out here in a
// scratch folder around the stand-in game that imports a DLL nobody ships.

#include "missingdll.h"
#include "peimage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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
    void unreadableGameNamesNothing();

private:
    bool place(const QString &from, const QString &to);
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

void MissingDllTest::apiSetsAreTheLoadersOwn()
{
    // A game built with today's compilers imports API sets, which are no files anywhere.
    ImageBuilder image(true);
    const std::uint32_t apiSet = image.putName(0x300, "api-ms-win-crt-runtime-l1-1-0.dll");
    const std::uint32_t kernel = image.putName(0x340, "KERNEL32.dll");
    const std::uint32_t table = image.put(0x100,
        ImageBuilder::importDescriptor(apiSet) + ImageBuilder::importDescriptor(kernel)
            + ImageBuilder::importDescriptor(0, 0));
    const QString path = scratch_->filePath(QStringLiteral("jazz2.exe"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(image.build(table, 0)) > 0);
    file.close();
    QVERIFY(!missingFor(path));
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
