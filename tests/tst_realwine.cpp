// SPDX-License-Identifier: MIT
// A Windows game started through the window and the real Wine: it gets the level path and
// the options as separate arguments, and a level path with spaces as one.

#include "gamereports.h"
#include "launchfixture.h"

#include <QTest>

class RealWineTest : public LaunchFixture
{
    Q_OBJECT

private slots:
    void windowsGameGetsItsArguments_data();
    void windowsGameGetsItsArguments();
};

void RealWineTest::windowsGameGetsItsArguments_data()
{
    QTest::addColumn<QString>("level");
    QTest::newRow("plain level path") << "castle.j2l";
    QTest::newRow("level path with spaces") << "/home/ann/My Levels/castle 1.j2l";
}

void RealWineTest::windowsGameGetsItsArguments()
{
    QFETCH(QString, level);
    const QString game
        = copyOfProgram(QStringLiteral("Games/jazz2.exe"), QStringLiteral(FAKE_WINDOWS_GAME_PATH));
    QVERIFY(!game.isEmpty());
    // The Windows game writes its report by its Windows name: Wine shows "/" as drive Z:.
    QString windowsFolder = QStringLiteral("Z:") + reportFolder();
    windowsFolder.replace(QLatin1Char('/'), QLatin1Char('\\'));
    qputenv("FAKE_GAME_REPORT_DIR", windowsFolder.toUtf8());
    const QList<ShownBox> shown = run(game, level);
    qputenv("FAKE_GAME_REPORT_DIR", QFile::encodeName(reportFolder()));
    QCOMPARE(shown.size(), 0);

    const QList<GameReport> reports = waitForGameReports(reportFolder(), 1);
    QCOMPARE(reports.size(), 1);
    // After the program itself, as Wine names it.
    QCOMPARE(argumentsAsText(reports.first()).mid(1),
        (QStringList { level, "-record", "-battle", "-easy" }));
}

QTEST_MAIN(RealWineTest)
#include "tst_realwine.moc"
