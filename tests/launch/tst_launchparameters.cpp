// SPDX-License-Identifier: MIT
// The launch parameter string, exactly as the game is given it: each choice's option in its
// place, one space after each, the last one included.

#include "launchparameters.h"

#include <QTest>

// Compares the string from launchParameters() with whole expected strings, so a changed order, a
// lost space or different quoting fails a row. One pair of slots varies the choices with a fixed
// level name, the other varies the level path with fixed choices. Qt Test pairs each slot with its
// _data function by name and runs it once per row. The metatype declaration lets LaunchChoices be
// a column of such a table.
Q_DECLARE_METATYPE(LaunchChoices)

class LaunchParametersTest : public QObject
{
    Q_OBJECT

private slots:
    void eachChoiceAddsItsOption_data();
    void eachChoiceAddsItsOption();
    void levelPath_data();
    void levelPath();
};

void LaunchParametersTest::eachChoiceAddsItsOption_data()
{
    QTest::addColumn<LaunchChoices>("choices");
    QTest::addColumn<QString>("parameters");

    // The window's choices at the start: Jazz, Battle, Easy.
    QTest::newRow("Jazz, Battle, Easy: Jazz adds nothing")
        << LaunchChoices { .battle = true, .easy = true } << "castle.j2l -record -battle -easy ";
    // Fields left out of the braces keep their defaults. Designators must follow the order in
    // which the struct declares its fields, or the row won't compile.
    QTest::newRow("Spaz") << LaunchChoices { .spaz = true, .battle = true, .easy = true }
                          << "castle.j2l -record -spaz -battle -easy ";
    QTest::newRow("Lori") << LaunchChoices { .lori = true, .battle = true, .easy = true }
                          << "castle.j2l -record -lori -battle -easy ";
    QTest::newRow("Treasure") << LaunchChoices { .treasure = true, .easy = true }
                              << "castle.j2l -record -treasure -easy ";
    QTest::newRow("Race") << LaunchChoices { .race = true, .easy = true }
                          << "castle.j2l -record -race -easy ";
    QTest::newRow("Coop") << LaunchChoices { .coop = true, .easy = true }
                          << "castle.j2l -record -coop -easy ";
    QTest::newRow("Medium") << LaunchChoices { .battle = true, .medium = true }
                            << "castle.j2l -record -battle -medium ";
    QTest::newRow("Hard") << LaunchChoices { .battle = true, .hard = true }
                          << "castle.j2l -record -battle -hard ";
    QTest::newRow("Lori, Coop, Medium")
        << LaunchChoices { .lori = true, .coop = true, .medium = true }
        << "castle.j2l -record -lori -coop -medium ";
    // Each option is looked at on its own: every one set shows their order.
    QTest::newRow("every option, in its order")
        << LaunchChoices { true, true, true, true, true, true, true, true, true }
        << "castle.j2l -record -spaz -lori -battle -treasure -race -coop -easy -medium -hard ";
}

void LaunchParametersTest::eachChoiceAddsItsOption()
{
    QFETCH(LaunchChoices, choices);
    QFETCH(QString, parameters);
    QCOMPARE(launchParameters(QStringLiteral("castle.j2l"), choices), parameters);
}

void LaunchParametersTest::levelPath_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("parameters");

    // Starts with a space because it is joined straight onto the level. It must match the choices
    // that levelPath() passes: battle and easy.
    const QString options = QStringLiteral(" -record -battle -easy ");
    // Backslashes that don't stand before a double quote stay single.
    QTest::newRow("a plain path, as typed")
        << R"(C:\Games\Levels\castle1.j2l)" << QString(R"(C:\Games\Levels\castle1.j2l)" + options);
    QTest::newRow("letters beyond ASCII, as typed")
        << "/home/ann/Pályák/tükör.j2l" << QString("/home/ann/Pályák/tükör.j2l" + options);
    QTest::newRow("a space, quoted")
        << R"(C:\My Levels\castle 1.j2l)" << QString(R"("C:\My Levels\castle 1.j2l")" + options);
    // The backslash before the first quote is doubled and the quote gets its own, so \" becomes
    // \\\". The second quote has no backslash before it and becomes \". The one after C: is
    // unchanged.
    QTest::newRow("a double quote, quoted and escaped")
        << R"(C:\Levels\"best".j2l)" << QString(R"("C:\Levels\\\"best\".j2l")" + options);
    // Left single, the last backslash would escape the closing quote, and the options would be
    // read as part of the path.
    QTest::newRow("a backslash before the closing quote, doubled")
        << R"(C:\My Levels\)" << QString(R"("C:\My Levels\\")" + options);
    QTest::newRow("only spaces, quoted") << "   " << QString(R"("   ")" + options);
    // Without a space or a double quote the path gets no quotes, even with characters a shell
    // would act on.
    QTest::newRow("shell characters, as typed")
        << "/tmp/a;$(x)|*~`id`&&>o.j2l" << QString("/tmp/a;$(x)|*~`id`&&>o.j2l" + options);
}

void LaunchParametersTest::levelPath()
{
    QFETCH(QString, level);
    QFETCH(QString, parameters);
    QCOMPARE(launchParameters(level, LaunchChoices { .battle = true, .easy = true }), parameters);
}

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(LaunchParametersTest)
#include "tst_launchparameters.moc"
