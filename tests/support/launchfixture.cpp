// SPDX-License-Identifier: MIT

#include "launchfixture.h"

#include "bitbutton.h"
#include "filenameedit.h"
#include "processes.h"

#include <QApplication>
#include <QDir>
#include <QTest>

// The base class goes first, as it prepares the application. The variable is set in this process's
// own environment, which the games started later inherit.
void LaunchFixture::initTestCase()
{
    WindowFixture::initTestCase();
    QVERIFY(scratch_.isValid());
    reports_ = scratchPath(QStringLiteral("reports"));
    QVERIFY(QDir().mkpath(reports_));
    QVERIFY(QDir().mkpath(scratchPath(QStringLiteral("work"))));
    qputenv("FAKE_GAME_REPORT_DIR", QFile::encodeName(reports_));
    // The game is started in the launcher's folder.
    QVERIFY(QDir::setCurrent(scratchPath(QStringLiteral("work"))));
}

// The window goes first, then the reports, so that the next test counts only those of its own
// games.
void LaunchFixture::cleanup()
{
    WindowFixture::cleanup();
    QDir dir(reports_);
    for (const QString &name : dir.entryList(QDir::Files))
        dir.remove(name);
}

QList<ShownBox> LaunchFixture::run(const QString &program, const QString &level)
{
    form_->jazz2path->setText(program);
    form_->levelpath->setText(level);
    // The watcher has to exist before the click: a modal box keeps click() from returning until it
    // is answered, and the watcher's timer does that from inside the box's event loop. Boxes that
    // come after the click are not in the result.
    ModalBoxes boxes;
    form_->runj2button->click();
    return boxes.shown;
}

QString LaunchFixture::copyOfProgram(const QString &relativePath, const QString &program)
{
    const QString path = scratchPath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QFile::copy refuses to overwrite, so an earlier copy at this path has to go first.
    QFile::remove(path);
    if (!QFile::copy(program, path))
        return {};
    return path;
}

bool LaunchFixture::writeFile(const QString &path, const QByteArray &content, bool executable)
{
    QFile file(path);
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    if (executable)
        permissions |= QFile::ExeOwner | QFile::ExeGroup;
    // The permissions replace those of a file that already existed: 0640, or 0750 for an
    // executable.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size()
        && file.setPermissions(permissions);
}

// Zombies count as children, so the first wait lasts until the ended games have been collected
// too. The timeout covers that wait alone; with the default, the whole can take 10 + 0.3 + 10
// seconds.
bool LaunchFixture::waitForGamesToEnd(int timeout)
{
    if (!QTest::qWaitFor([] { return childProcesses().isEmpty(); }, timeout))
        return false;
    // An end's box is posted to the event loop, and the boxes' watcher answers it once it has
    // become active, which takes longer on a busy machine than the moment given here.
    QTest::qWait(300);
    return QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 10000);
}

bool LaunchFixture::endGames(int runFor, const QString &release, QList<ShownBox> *shown)
{
    // One watcher spans both the run and the wait for the end, so boxes from either go into shown.
    // With runFor at 0 or less, no release file is made. If making it fails, shown is left
    // untouched.
    ModalBoxes boxes;
    if (runFor > 0) {
        QTest::qWait(runFor);
        if (!writeFile(release, {}, false))
            return false;
    }
    const bool ended = waitForGamesToEnd();
    *shown = boxes.shown;
    return ended;
}
