// SPDX-License-Identifier: MIT
// A thousand launches through the real window's Run button: every one starts a game, and the
// launcher ends as it began, with no child, zombie, descriptor or thread left over.

#include "gamereports.h"
#include "launchfixture.h"
#include "processes.h"

#include <QTest>

namespace {

constexpr int launches = 1000;

} // namespace

class EnduranceTest : public LaunchFixture
{
    Q_OBJECT

private slots:
    void thousandLaunches();
};

void EnduranceTest::thousandLaunches()
{
    const QString game = QStringLiteral(FAKE_GAME_PATH);
    // One launch first, so that whatever Qt sets up on first use is counted in the baseline.
    QCOMPARE(run(game, QStringLiteral("warm-up.j2l")).size(), 0);
    QCOMPARE(waitForGameReports(reportFolder(), 1).size(), 1);
    // Its exit collected, and the descriptor that watched for it closed: the game's report comes
    // before its end, and under load the end may take a while to be seen.
    QVERIFY(waitForGamesToEnd());
    const qsizetype descriptors = openDescriptorCount();
    const qsizetype threads = threadCount();

    int quiet = 0;
    for (int i = 0; i < launches; ++i)
        quiet += run(game, QStringLiteral("level %1.j2l").arg(i)).isEmpty() ? 1 : 0;
    QCOMPARE(quiet, launches);

    QTRY_COMPARE_WITH_TIMEOUT(readGameReports(reportFolder()).size(), launches + 1, 60000);
    // Each game's exit is collected by the event loop as it ends.
    QTRY_COMPARE(childProcesses(), QStringList());
    QCOMPARE(openDescriptorCount(), descriptors);
    QCOMPARE(threadCount(), threads);
}

QTEST_MAIN(EnduranceTest)
#include "tst_endurance.moc"
