// SPDX-License-Identifier: MIT
// Messages posted from the event loop, as a game's end posts them: each text shows in a box of
// its own, one box at a time and in turn, once while it waits or shows, and again when posted
// after its box was answered.

#include "modalboxes.h"
#include "postedmessages.h"
#include "startup.h"

#include <QTest>
#include <QTimer>
#include <QWidget>

using platform::MessageKind;

// Gives each case a visible owner window of its own, made in init() and destroyed in cleanup(). A
// case posts texts, lets the event loop run inside the waiting macros, and compares the recorded
// boxes through shownTexts().
class PostedMessagesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { prepareApplication(); }
    void init();
    void cleanup() { owner_.reset(); }
    void eachTextOnceWhileItWaits();
    void aTextPostedWhileAnotherShowsFollowsIt();
    void aTextPostedAgainAfterItsBoxShowsAgain();

private:
    QStringList shownTexts(const ModalBoxes &boxes) const;

    std::unique_ptr<QWidget> owner_;
};

void PostedMessagesTest::init()
{
    owner_ = std::make_unique<QWidget>();
    owner_->show();
    QVERIFY(QTest::qWaitForWindowExposed(owner_.get()));
}

QStringList PostedMessagesTest::shownTexts(const ModalBoxes &boxes) const
{
    QStringList texts;
    for (const ShownBox &box : boxes.shown) {
        texts.append(box.message);
        // The extra entry makes a box opened over another fail the plain list comparison in the
        // cases.
        if (box.openBoxes != 1)
            texts.append(QStringLiteral("(over another box)"));
    }
    return texts;
}

void PostedMessagesTest::eachTextOnceWhileItWaits()
{
    ModalBoxes boxes;
    platform::postMessage(owner_.get(), MessageKind::Error, QStringLiteral("first"));
    platform::postMessage(owner_.get(), MessageKind::Error, QStringLiteral("second"));
    platform::postMessage(owner_.get(), MessageKind::Error, QStringLiteral("first"));
    QTRY_COMPARE(boxes.shown.size(), 2);
    // The wait above ends at the second box, so a wrongly repeated "first" needs this time to
    // appear.
    QTest::qWait(300);
    QCOMPARE(shownTexts(boxes), (QStringList { "first", "second" }));
}

void PostedMessagesTest::aTextPostedWhileAnotherShowsFollowsIt()
{
    ModalBoxes boxes({ BoxAnswer::later(600) });
    platform::postMessage(owner_.get(), MessageKind::Error, QStringLiteral("first"));
    // Fires at 300 ms, half of the 600 given for the first answer. With the owner as context, the
    // call is dropped if the owner is destroyed first.
    QTimer::singleShot(300, owner_.get(), [this] {
        platform::postMessage(owner_.get(), MessageKind::Error, QStringLiteral("second"));
    });
    QTRY_COMPARE(boxes.shown.size(), 2);
    QTest::qWait(300);
    QCOMPARE(shownTexts(boxes), (QStringList { "first", "second" }));
}

void PostedMessagesTest::aTextPostedAgainAfterItsBoxShowsAgain()
{
    ModalBoxes boxes;
    platform::postMessage(owner_.get(), MessageKind::Error, QStringLiteral("again"));
    QTRY_COMPARE(boxes.shown.size(), 1);
    // The count reaches 1 while the box may still be open. Posting then would test a text that is
    // still showing, so the case waits until no modal window is left.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QTest::qWait(100);
    platform::postMessage(owner_.get(), MessageKind::Error, QStringLiteral("again"));
    QTRY_COMPARE(boxes.shown.size(), 2);
    QCOMPARE(shownTexts(boxes), (QStringList { "again", "again" }));
}

QTEST_MAIN(PostedMessagesTest)
#include "tst_postedmessages.moc"
