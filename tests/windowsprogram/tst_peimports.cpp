// SPDX-License-Identifier: MIT
// The DLLs a Windows program names, read from its bytes: from the stand-in games as MinGW
// builds them, from images made here with each kind of table, and from images that are cut
// short or lie, which must give nothing rather than harm.

#include "peimage.h"
#include "peimports.h"

#include <QFile>
#include <QTest>

#include <cstdint>

namespace {

std::optional<platform::PeImports> read(const QByteArray &image)
{
    return platform::readPeImports(
        { reinterpret_cast<const unsigned char *>(image.constData()), std::size_t(image.size()) });
}

QStringList dllsOf(const std::optional<platform::PeImports> &imports)
{
    QStringList dlls;
    if (imports) {
        for (const std::string &dll : imports->dlls)
            dlls.append(QString::fromStdString(dll));
    }
    return dlls;
}

// A 32-bit image with two imports, one named twice, and a delay import of each kind.
QByteArray imageOfEveryTable()
{
    ImageBuilder image(true);
    const std::uint32_t mss = image.putName(0x300, "MSS32.DLL");
    const std::uint32_t kernel = image.putName(0x310, "KERNEL32.dll");
    const std::uint32_t again = image.putName(0x320, "mss32.dll");
    const std::uint32_t ddraw = image.putName(0x330, "DDRAW.dll");
    const std::uint32_t winmm = image.putName(0x340, "WINMM.dll");
    const std::uint32_t imports = image.put(0x100,
        ImageBuilder::importDescriptor(mss) + ImageBuilder::importDescriptor(kernel)
            + ImageBuilder::importDescriptor(again) + ImageBuilder::importDescriptor(0, 0));
    // Delay imports by address relative to the image (attribute 1), and, as old linkers wrote
    // them, by the address of the loaded image.
    const std::uint32_t delays = image.put(0x200,
        ImageBuilder::delayDescriptor(1, ddraw) + ImageBuilder::delayDescriptor(0, 0x400000 + winmm)
            + ImageBuilder::delayDescriptor(0, 0));
    return image.build(imports, delays);
}

} // namespace

class PeImportsTest : public QObject
{
    Q_OBJECT

private slots:
    void standInGames_data();
    void standInGames();
    void everyKindOfTable();
    void sixtyFourBitImage();
    void cutShortAnywhere();
    void tablesThatLie_data();
    void tablesThatLie();
};

void PeImportsTest::standInGames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("is32Bit");
#ifdef DLL_MISSING_WINDOWS_GAME_32
    QTest::newRow("32-bit") << QStringLiteral(DLL_MISSING_WINDOWS_GAME_32) << true;
    QTest::newRow("64-bit") << QStringLiteral(DLL_MISSING_WINDOWS_GAME_64) << false;
#endif
}

void PeImportsTest::standInGames()
{
#ifndef DLL_MISSING_WINDOWS_GAME_32
    QSKIP("the Windows stand-ins are built with the tests of the real Wine");
#endif
    QFETCH(QString, path);
    QFETCH(bool, is32Bit);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::optional<platform::PeImports> imports = read(file.readAll());
    QVERIFY(imports);
    QCOMPARE(imports->is32Bit, is32Bit);
    QCOMPARE(imports->machine, is32Bit ? 0x14c : 0x8664);
    // As objdump lists them for the game that misses a DLL.
    QVERIFY(dllsOf(imports).contains(QStringLiteral("skeldrum_gone.dll")));
    QVERIFY(dllsOf(imports).contains(QStringLiteral("KERNEL32.dll")));
}

void PeImportsTest::everyKindOfTable()
{
    const std::optional<platform::PeImports> imports = read(imageOfEveryTable());
    QVERIFY(imports);
    QVERIFY(imports->is32Bit);
    // Each name once, whatever its case, imports first and in their order.
    QCOMPARE(
        dllsOf(imports), (QStringList { "MSS32.DLL", "KERNEL32.dll", "DDRAW.dll", "WINMM.dll" }));
}

void PeImportsTest::sixtyFourBitImage()
{
    ImageBuilder image(false);
    const std::uint32_t name = image.putName(0x300, "GAME64.dll");
    const std::uint32_t imports = image.put(
        0x100, ImageBuilder::importDescriptor(name) + ImageBuilder::importDescriptor(0, 0));
    const std::optional<platform::PeImports> read64 = read(image.build(imports, 0, 0x140000000));
    QVERIFY(read64);
    QVERIFY(!read64->is32Bit);
    QCOMPARE(dllsOf(read64), QStringList { "GAME64.dll" });
}

void PeImportsTest::cutShortAnywhere()
{
    // Every length the file could be cut to: never harm, and never a name that is not there.
    const QByteArray whole = imageOfEveryTable();
    const QStringList all = dllsOf(read(whole));
    for (qsizetype length = 0; length < whole.size(); ++length) {
        const QStringList found = dllsOf(read(whole.left(length)));
        for (const QString &dll : found)
            QVERIFY2(
                all.contains(dll), qPrintable(QStringLiteral("at %1: %2").arg(length).arg(dll)));
    }
}

void PeImportsTest::tablesThatLie_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QStringList>("dlls");

    const auto patched = [](QByteArray image, qsizetype at, std::uint32_t value) {
        image.replace(at, 4, ImageBuilder::numbers({ value }));
        return image;
    };
    const QByteArray good = imageOfEveryTable();
    const qsizetype section = 0x44 + 20 + 224;
    QTest::newRow("not MZ") << QByteArray("ZM") + good.mid(2) << false << QStringList();
    QTest::newRow("the first letter not M")
        << QByteArray("NZ") + good.mid(2) << false << QStringList();
    QTest::newRow("the second letter not Z")
        << QByteArray("MX") + good.mid(2) << false << QStringList();
    QByteArray unsigned_ = good;
    unsigned_[0x41] = 'X';
    QTest::newRow("no PE signature") << unsigned_ << false << QStringList();
    QTest::newRow("PE header pointed past the end")
        << patched(good, 0x3c, 0x7ffffff0) << false << QStringList();
    QTest::newRow("section data past the end of the file")
        << patched(good, section + 20, 0x10000000) << true << QStringList();
    QTest::newRow("section said to be 4 GiB long")
        << patched(patched(good, section + 8, 0xffffffff), section + 16, 0xffffffff) << true
        << QStringList { "MSS32.DLL", "KERNEL32.dll", "DDRAW.dll", "WINMM.dll" };
    QTest::newRow("import table outside every section") << patched(
        good, 0x44 + 20 + 96 + 8, 0xfffffff0) << true << QStringList { "DDRAW.dll", "WINMM.dll" };
    QTest::newRow("more sections than any image has")
        << patched(good, 0x44, 0x4000014c) << false << QStringList();
    // Microsoft's "PE Format": "the Windows loader limits the number of sections to 96". The
    // file goes on with zeros, so that every header is whole.
    const QByteArray padded = good + QByteArray(96 * 40, '\0');
    QTest::newRow("96 sections, as many as the loader takes")
        << patched(padded, 0x44, 0x0060014c) << true
        << QStringList { "MSS32.DLL", "KERNEL32.dll", "DDRAW.dll", "WINMM.dll" };
    QTest::newRow("97 sections, one more than the loader takes")
        << patched(padded, 0x44, 0x0061014c) << false << QStringList();

    // A name that runs to the end of the file without its zero, and one with a folder in it.
    ImageBuilder unterminated(true);
    const std::uint32_t first = unterminated.putName(0x300, "OK.dll");
    const std::uint32_t folder = unterminated.putName(0x310, "..\\evil.dll");
    const std::uint32_t tail = unterminated.put(0x400, QByteArray(300, 'A'));
    const std::uint32_t table = unterminated.put(0x100,
        ImageBuilder::importDescriptor(first) + ImageBuilder::importDescriptor(folder)
            + ImageBuilder::importDescriptor(tail) + ImageBuilder::importDescriptor(0, 0));
    QTest::newRow("names without their end, or with a folder")
        << unterminated.build(table, 0) << true << QStringList { "OK.dll" };

    // A table without its closing descriptor, whose descriptors all name one DLL, to the end
    // of the section: read to its end, and the name given once.
    ImageBuilder endless(true);
    const std::uint32_t loop = endless.putName(0x80, "LOOP.dll");
    QByteArray descriptors;
    for (int i = 0; i < 200; ++i)
        descriptors += ImageBuilder::importDescriptor(loop);
    const std::uint32_t start = endless.put(0x100, descriptors);
    QTest::newRow("a table that never ends")
        << endless.build(start, start) << true << QStringList { "LOOP.dll" };
    // A name past the section's data, where the loader would give zeros, though the file goes
    // on with other bytes there.
    QByteArray shortRaw = good;
    shortRaw.replace(section + 16, 4, ImageBuilder::numbers({ 0x120 })); // raw size
    QTest::newRow("a name past its section's data") << shortRaw << true << QStringList();
    // A name longer than a DLL's name can be, ended as it should be.
    ImageBuilder tooLong(true);
    const std::uint32_t longName = tooLong.put(0x300, QByteArray(300, 'A') + ".dll" + '\0');
    const std::uint32_t longTable = tooLong.put(
        0x100, ImageBuilder::importDescriptor(longName) + ImageBuilder::importDescriptor(0, 0));
    QTest::newRow("a name longer than a DLL's")
        << tooLong.build(longTable, 0) << true << QStringList();
    // Windows' file names may hold spaces, and its short names a tilde.
    ImageBuilder spaced(true);
    const std::uint32_t space = spaced.putName(0x300, "MY SOUND.DLL");
    const std::uint32_t tilde = spaced.putName(0x320, "MSVCR~1.DLL");
    const std::uint32_t spacedTable = spaced.put(0x100,
        ImageBuilder::importDescriptor(space) + ImageBuilder::importDescriptor(tilde)
            + ImageBuilder::importDescriptor(0, 0));
    QTest::newRow("names with a space and a tilde")
        << spaced.build(spacedTable, 0) << true << QStringList { "MY SOUND.DLL", "MSVCR~1.DLL" };
    // MAX_PATH, 260, holds the name and its zero: 259 characters at most.
    for (const int length : { 259, 260 }) {
        ImageBuilder named(true);
        const QByteArray dll = QByteArray(length - 4, 'A') + ".dll";
        const std::uint32_t at = named.put(0x300, dll + '\0');
        const std::uint32_t table = named.put(
            0x100, ImageBuilder::importDescriptor(at) + ImageBuilder::importDescriptor(0, 0));
        QTest::addRow("a name of %d characters", length) << named.build(table,
            0) << true << (length < 260 ? QStringList { QString::fromLatin1(dll) } : QStringList());
    }
    // An old-style delay import whose address lies below the image's base.
    ImageBuilder low(true);
    const std::uint32_t name = low.putName(0x300, "LOW.dll");
    const std::uint32_t delays = low.put(
        0x100, ImageBuilder::delayDescriptor(0, name) + ImageBuilder::delayDescriptor(0, 0));
    QTest::newRow("an old delay import below the base")
        << low.build(0, delays) << true << QStringList();
}

void PeImportsTest::tablesThatLie()
{
    QFETCH(QByteArray, image);
    QFETCH(bool, readable);
    QFETCH(QStringList, dlls);
    const std::optional<platform::PeImports> imports = read(image);
    QCOMPARE(imports.has_value(), readable);
    QCOMPARE(dllsOf(imports), dlls);
}

QTEST_APPLESS_MAIN(PeImportsTest)
#include "tst_peimports.moc"
