// SPDX-License-Identifier: MIT
// The descriptors marked close-on-exec where the C library cannot close them at the start, as
// the kernel answers for each (F_GETFD): every one above 2, found by /proc/self/fd's listing or,
// where that cannot be read, by the process's descriptor limit; the standard three as they were.

#include "closeonexec_unix.h"
#include "processes.h"

#include <QDir>
#include <QTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

bool closesOnExec(int descriptor)
{
    const int flags = fcntl(descriptor, F_GETFD);
    return flags >= 0 && (flags & FD_CLOEXEC);
}

} // namespace

class CloseOnExecTest : public QObject
{
    Q_OBJECT

private slots:
    void everyDescriptorAboveTheStandardThree_data();
    void everyDescriptorAboveTheStandardThree();
};

void CloseOnExecTest::everyDescriptorAboveTheStandardThree_data()
{
    QTest::addColumn<QByteArray>("listing");
    QTest::newRow("listed by /proc/self/fd") << QByteArray("/proc/self/fd");
    QTest::newRow("no listing, up to the descriptor limit") << QByteArray("/nonexistent/fd");
}

void CloseOnExecTest::everyDescriptorAboveTheStandardThree()
{
    QFETCH(QByteArray, listing);
    // The highest descriptor the limit allows, with the limit as high as it goes.
    rlimit previous {};
    QVERIFY(getrlimit(RLIMIT_NOFILE, &previous) == 0);
    rlimit raised = previous;
    raised.rlim_cur = raised.rlim_max;
    QVERIFY(setrlimit(RLIMIT_NOFILE, &raised) == 0);
    const int highest = static_cast<int>(std::min<rlim_t>(raised.rlim_cur, 1 << 20)) - 1;

    bool standardCloses[3];
    for (int descriptor = 0; descriptor < 3; ++descriptor)
        standardCloses[descriptor] = closesOnExec(descriptor);
    int pipeEnds[2] = { -1, -1 };
    QVERIFY(pipe(pipeEnds) == 0);
    const int file = open("/proc/self/status", O_RDONLY);
    QVERIFY(file >= 0);
    const int high = dup2(file, highest);
    QCOMPARE(high, highest);
    const int alreadyMarked = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    QVERIFY(alreadyMarked >= 0);
    const qsizetype before = openDescriptorCount();

    platform::markDescriptorsCloseOnExec(listing.constData());

    QCOMPARE(openDescriptorCount(), before);
    for (const int descriptor : { pipeEnds[0], pipeEnds[1], file, high, alreadyMarked })
        QVERIFY2(closesOnExec(descriptor), qPrintable(QString::number(descriptor)));
    for (int descriptor = 0; descriptor < 3; ++descriptor)
        QCOMPARE(closesOnExec(descriptor), standardCloses[descriptor]);
    for (const int descriptor : { pipeEnds[0], pipeEnds[1], file, high, alreadyMarked })
        close(descriptor);
    QVERIFY(setrlimit(RLIMIT_NOFILE, &previous) == 0);
}

QTEST_GUILESS_MAIN(CloseOnExecTest)
#include "tst_closeonexec.moc"
