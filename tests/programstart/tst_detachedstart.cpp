// SPDX-License-Identifier: MIT
// The start on its own, as the kernel sees it afterwards: a game started with no watch to hand
// its end to leaves no zombie and no thread once it has ended, whether SIGCHLD is ignored or at
// its default; and a game named from the current folder is handed on by the file it is, from
// the root, as the file system resolves it.

#include "gamereports.h"
#include "processes.h"
#include "programstart.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <poll.h>

#include <csignal>

namespace {

qsizetype threadsOfThisProcess()
{
    return QDir(QStringLiteral("/proc/self/task"))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
        .size();
}

} // namespace

class DetachedStartTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void endWithoutWatchLeavesNothing_data();
    void endWithoutWatchLeavesNothing();
    void gameFromTheCurrentFolderIsNamedFromTheRoot();

private:
    std::unique_ptr<QTemporaryDir> reports_;
    QString folder_;
};

void DetachedStartTest::init()
{
    reports_ = std::make_unique<QTemporaryDir>();
    QVERIFY(reports_->isValid());
    qputenv("FAKE_GAME_REPORT_DIR", QFile::encodeName(reports_->path()));
    folder_ = QDir::currentPath();
}

void DetachedStartTest::cleanup()
{
    QDir::setCurrent(folder_);
    std::signal(SIGCHLD, SIG_DFL);
    qunsetenv("FAKE_GAME_REPORT_DIR");
    reports_.reset();
}

void DetachedStartTest::endWithoutWatchLeavesNothing_data()
{
    QTest::addColumn<bool>("ignored"); // SIGCHLD ignored, or at its default
    QTest::newRow("SIGCHLD at its default") << false;
    QTest::newRow("SIGCHLD ignored") << true;
}

void DetachedStartTest::endWithoutWatchLeavesNothing()
{
    QFETCH(bool, ignored);
    const qsizetype threads = threadsOfThisProcess();
    std::signal(SIGCHLD, ignored ? SIG_IGN : SIG_DFL);

    QCOMPARE(platform::startDetached(FAKE_GAME_PATH, "level.j2l"), platform::StartResult::Started);
    const QList<GameReport> reports = waitForGameReports(reports_->path(), 1);
    QCOMPARE(reports.size(), 1);
    // Gone altogether once it has ended: collected, not a zombie.
    const pid_t game = reports.first().pid;
    QTRY_VERIFY_WITH_TIMEOUT(!processState(game), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(threadsOfThisProcess(), threads, 10000);
}

void DetachedStartTest::gameFromTheCurrentFolderIsNamedFromTheRoot()
{
    const QFileInfo game(QStringLiteral(FAKE_GAME_PATH));
    QVERIFY(QDir::setCurrent(game.absolutePath()));
    platform::ExitWatch watch;
    const std::string relative = "./" + QFile::encodeName(game.fileName()).toStdString();
    QCOMPARE(
        platform::startDetached(relative, "level.j2l", &watch), platform::StartResult::Started);
    QVERIFY(watch.descriptor >= 0);
    pollfd ended { watch.descriptor, POLLIN, 0 };
    QCOMPARE(poll(&ended, 1, 10000), 1);
    const platform::ProgramEnd end = platform::collectExit(watch);

    const QString file = QFile::decodeName(QByteArray::fromStdString(end.file));
    QVERIFY2(QDir::isAbsolutePath(file), qPrintable(file));
    QCOMPARE(QFileInfo(file).canonicalFilePath(), game.canonicalFilePath());
}

QTEST_GUILESS_MAIN(DetachedStartTest)
#include "tst_detachedstart.moc"
