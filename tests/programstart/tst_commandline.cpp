// SPDX-License-Identifier: MIT
// Quoting and splitting of command lines by the rules of the Windows C runtime.

#include "commandline.h"
#include "commandlinecases.h"

#include <QTest>

#include <string>
#include <string_view>
#include <vector>

namespace {

QString toQt(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Strings or string views, as the code and the shared cases hold them.
template <typename Strings>
QStringList toQt(const Strings &strings)
{
    QStringList list;
    for (const std::string_view s : strings)
        list.append(toQt(s));
    return list;
}

} // namespace

class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void quoting_data();
    void quoting();
    void splitting_data();
    void splitting();
    void joining_data();
    void joining();
    void splittingStaysWithinItsView();
};

void CommandLineTest::quoting_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("quoted");
    for (const auto &c : commandlinecases::quoting)
        QTest::newRow(c.name) << toQt(c.argument) << toQt(c.quoted);
}

void CommandLineTest::quoting()
{
    QFETCH(QString, argument);
    QFETCH(QString, quoted);
    const std::string given = argument.toStdString();
    const std::string result = platform::quoteArgument(given);
    QCOMPARE(QString::fromStdString(result), quoted);

    // Read back alone, and between other arguments, it is the argument again.
    QCOMPARE(toQt(platform::splitArguments(result)), QStringList { argument });
    const std::string between = "first " + result + "\t" + result + " -last ";
    QCOMPARE(toQt(platform::splitArguments(between)),
        (QStringList { "first", argument, argument, "-last" }));
}

void CommandLineTest::splitting_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QStringList>("arguments");
    for (const auto &c : commandlinecases::splitting)
        QTest::newRow(c.name) << toQt(c.commandLine) << toQt(c.arguments);
}

void CommandLineTest::splitting()
{
    QFETCH(QString, commandLine);
    QFETCH(QStringList, arguments);
    QCOMPARE(toQt(platform::splitArguments(commandLine.toStdString())), arguments);
}

void CommandLineTest::joining_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<QString>("commandLine");

    QTest::newRow("plain program") << R"(C:\Games\Jazz2\jazz2.exe)"
                                   << "castle.j2l -record -easy "
                                   << R"(C:\Games\Jazz2\jazz2.exe castle.j2l -record -easy )";
    QTest::newRow("program in a folder with a space") << R"(C:\Test Dir\game.exe)"
                                                      << "x "
                                                      << R"("C:\Test Dir\game.exe" x )";
    QTest::newRow("no parameters") << "/usr/games/jazz2"
                                   << ""
                                   << "/usr/games/jazz2";
}

void CommandLineTest::joining()
{
    QFETCH(QString, program);
    QFETCH(QString, parameters);
    QFETCH(QString, commandLine);
    QCOMPARE(QString::fromStdString(
                 platform::joinCommandLine(program.toStdString(), parameters.toStdString())),
        commandLine);
}

void CommandLineTest::splittingStaysWithinItsView()
{
    // A view of part of a longer text: what follows it, a space, a quote or a backslash, is not
    // read.
    const std::string text = "one  two\"a\"\"";
    QCOMPARE(
        toQt(platform::splitArguments(std::string_view(text).substr(0, 4))), QStringList { "one" });
    QCOMPARE(
        toQt(platform::splitArguments(std::string_view(text).substr(8, 3))), QStringList { "a" });
    // A backslash at the view's end, and another or a quote after it.
    for (const std::string backslashed : { "a\\\\", "a\\\"" }) {
        QCOMPARE(toQt(platform::splitArguments(std::string_view(backslashed).substr(0, 2))),
            QStringList { "a\\" });
    }
}

QTEST_APPLESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
