// SPDX-License-Identifier: MIT
// What the player reads when the game does not start, from what the start and the game's end
// found, without a game or a file. Where a box suggests a command, the expected value is what a
// POSIX shell reads back from it (/bin/sh), not this program's quoting.

#include "launchmessages.h"

#include <QProcess>
#include <QTest>

using platform::MissingDll;
using platform::ProgramEnd;
using platform::StartResult;

// Builds start results and program ends by hand, passes them to failedStartMessage and
// loadFailureMessage, and checks the text that comes back. QTest runs each _data slot first to
// fill a table, then calls the slot of the same name once per row. Two tests compare the whole
// text; the third cuts the command out of the message and has a shell read it. The metatype
// declarations let table columns carry the two platform types.
Q_DECLARE_METATYPE(StartResult)
Q_DECLARE_METATYPE(ProgramEnd)

class LaunchMessagesTest : public QObject
{
    Q_OBJECT

private slots:
    void refusedStart_data();
    void refusedStart();
    void failedLoad_data();
    void failedLoad();
    void suggestedCommandNamesTheFileStarted_data();
    void suggestedCommandNamesTheFileStarted();
};

void LaunchMessagesTest::refusedStart_data()
{
    QTest::addColumn<StartResult>("result");
    QTest::addColumn<QString>("message");
    QTest::newRow("refused: the plain line") << StartResult::Failed << "Wrong Jazz2 path.";
    // A known cause keeps the plain line first and adds its detail after a carriage return.
    QTest::newRow("no Wine") << StartResult::WineMissing
                             << "Wrong Jazz2 path.\rWindows programs need Wine, and Wine was not "
                                "found.";
    QTest::newRow("a null character")
        << StartResult::NullCharacter
        << "Wrong Jazz2 path.\rA path holds a null character, which cannot be passed on.";
}

void LaunchMessagesTest::refusedStart()
{
    QFETCH(StartResult, result);
    QFETCH(QString, message);
    QCOMPARE(failedStartMessage(result), message);
}

void LaunchMessagesTest::failedLoad_data()
{
    QTest::addColumn<ProgramEnd>("end");
    QTest::addColumn<QString>("message");
    // Fixes the kind and the program's path, so that the Wine rows differ only in the missing DLL.
    const auto wineEnd = [](std::optional<MissingDll> missing) {
        return ProgramEnd { ProgramEnd::Kind::WineLoadFailed, "/games/Jazz 2/jazz2.exe",
            std::move(missing) };
    };
    QTest::newRow("native loader") << ProgramEnd { ProgramEnd::Kind::LoadFailed, "/games/jazz2",
        {} } << "Wrong Jazz2 path.\rThe program, or a library it needs, could not be loaded.";
    // In order: the DLL not found, the file that needs it, the game's program, and whether a copy
    // of the other kind lies in the folder. Here the second and third are the same, so the message
    // has a single step.
    QTest::newRow("Wine: the game's own import")
        << wineEnd(MissingDll { "skeldrum_gone.dll", "jazz2.exe", "jazz2.exe", false })
        << "Wrong Jazz2 path.\rjazz2.exe needs skeldrum_gone.dll, which is not in its folder "
           "and is not part of Wine.";
    // The file in need is now skeldrum_middle.dll, not the game, so the message names it as a link
    // between the two.
    QTest::newRow("Wine: a DLL of the game's folder misses one")
        << wineEnd(MissingDll { "skeldrum_gone.dll", "skeldrum_middle.dll", "jazz2.exe", false })
        << "Wrong Jazz2 path.\rjazz2.exe needs skeldrum_middle.dll from its folder, which needs "
           "skeldrum_gone.dll, which is not in the game's folder and is not part of Wine.";
    QTest::newRow("Wine: the copy beside the game of the other kind")
        << wineEnd(MissingDll { "skeldrum_middle.dll", "jazz2.exe", "jazz2.exe", true })
        << "Wrong Jazz2 path.\rjazz2.exe needs skeldrum_middle.dll, whose copy in its folder is "
           "for another kind of Windows (32-bit or 64-bit), and which is not part of Wine.";
    QTest::newRow("Wine: the copy beside the game of the other kind, below its own DLL")
        << wineEnd(MissingDll { "skeldrum_gone.dll", "skeldrum_middle.dll", "jazz2.exe", true })
        << "Wrong Jazz2 path.\rjazz2.exe needs skeldrum_middle.dll from its folder, which needs "
           "skeldrum_gone.dll, whose copy in the game's folder is for another kind of Windows "
           "(32-bit or 64-bit), and which is not part of Wine.";
}

void LaunchMessagesTest::failedLoad()
{
    QFETCH(ProgramEnd, end);
    QFETCH(QString, message);
    QCOMPARE(loadFailureMessage(end), message);
}

void LaunchMessagesTest::suggestedCommandNamesTheFileStarted_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("spaces") << "/home/ann/Jazz 2/jazz2.exe";
    QTest::newRow("a quote and a dollar") << "/home/ann/Ann's $HOME/jazz2.exe";
    QTest::newRow("a backslash and a star") << "/home/ann/back\\slash/*.exe";
}

void LaunchMessagesTest::suggestedCommandNamesTheFileStarted()
{
    QFETCH(QString, file);
    // With no missing DLL to name, the message suggests a command instead.
    const QString message = loadFailureMessage(
        ProgramEnd { ProgramEnd::Kind::WineLoadFailed, file.toStdString(), std::nullopt });
    const QString lead = QStringLiteral("run in a terminal: wine ");
    const qsizetype at = message.indexOf(lead);
    // indexOf gives -1 when the lead is absent; the whole message is then printed.
    QVERIFY2(at > 0, qPrintable(message));
    // The word after "wine", as a shell hands it to the program.
    QProcess shell;
    // The command must end the message: printf uses '%s' again for each further word, so text
    // after the path would join the output and fail the comparison. It also adds no newline and
    // leaves backslashes in its argument alone.
    shell.start(QStringLiteral("/bin/sh"),
        { QStringLiteral("-c"), QStringLiteral("printf '%s' ") + message.mid(at + lead.size()) });
    QVERIFY(shell.waitForFinished(10000));
    // A quote left open makes the shell fail here.
    QCOMPARE(shell.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()), file);
}

// No application object is made; waitForFinished needs no running event loop.
QTEST_APPLESS_MAIN(LaunchMessagesTest)
#include "tst_launchmessages.moc"
