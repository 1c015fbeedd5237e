// SPDX-License-Identifier: MIT
// The radio button on its own: every button of a group a tab stop, and the one that takes the
// focus from the keyboard chosen, whether by Tab, Shift+Tab or an access key.

#include "radiobutton.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window as the launcher's pages are: a button before a group of three choices, the second
// chosen, and a button after them whose access key the third choice shares.
struct Group
{
    QWidget window;
    QPushButton before { QStringLiteral("&Before"), &window };
    QWidget page { &window };
    platform::RadioButton one { &page };
    platform::RadioButton two { &page };
    platform::RadioButton three { &page };
    QPushButton after { QStringLiteral("&Three again"), &window };

    Group()
    {
        one.setText(QStringLiteral("&One"));
        two.setText(QStringLiteral("T&wo"));
        three.setText(QStringLiteral("&Three"));
        auto *choices = new QVBoxLayout(&page);
        for (QWidget *choice : std::initializer_list<QWidget *> { &one, &two, &three })
            choices->addWidget(choice);
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *control : std::initializer_list<QWidget *> { &before, &page, &after })
            layout->addWidget(control);
        two.setChecked(true);
    }

    platform::RadioButton *checked()
    {
        for (platform::RadioButton *choice : { &one, &two, &three }) {
            if (choice->isChecked())
                return choice;
        }
        return nullptr;
    }
};

} // namespace

class RadioButtonTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tabAndShiftTabChooseWhatTheyReach_data();
    void tabAndShiftTabChooseWhatTheyReach();
    void otherFocusChoosesNothing_data();
    void otherFocusChoosesNothing();
    void ownAccessKeyChoosesAtOnce();
    void sharedAccessKeyMovesTheFocusAndChoosesOnlyAChoice();
    void focusReachedByTabIsDrawn();
    void arrowKeysLeaveEveryChoiceATabStop();

private:
    std::unique_ptr<Group> group_;
    QWidget *focused() const { return QApplication::focusWidget(); }
};

void RadioButtonTest::init()
{
    group_ = std::make_unique<Group>();
    group_->window.show();
    QVERIFY(QTest::qWaitForWindowActive(&group_->window));
}

void RadioButtonTest::cleanup()
{
    group_.reset();
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void RadioButtonTest::tabAndShiftTabChooseWhatTheyReach_data()
{
    QTest::addColumn<bool>("forward");
    QTest::newRow("Tab from the button before") << true;
    QTest::newRow("Shift+Tab from the button after") << false;
}

void RadioButtonTest::tabAndShiftTabChooseWhatTheyReach()
{
    QFETCH(bool, forward);
    Group &g = *group_;
    (forward ? g.before : g.after).setFocus(Qt::MouseFocusReason);
    // Every choice is reached in turn, the checked one in the middle among them, and each one
    // reached is chosen: the first one reached is not the one checked before.
    const QList<platform::RadioButton *> walk = forward
        ? QList<platform::RadioButton *> { &g.one, &g.two, &g.three }
        : QList<platform::RadioButton *> { &g.three, &g.two, &g.one };
    for (platform::RadioButton *expected : walk) {
        QTest::keyClick(focused(), forward ? Qt::Key_Tab : Qt::Key_Backtab);
        QCOMPARE(focused(), expected);
        QCOMPARE(g.checked(), expected);
    }
    QTest::keyClick(focused(), forward ? Qt::Key_Tab : Qt::Key_Backtab);
    QCOMPARE(focused(), forward ? &g.after : &g.before);
}

void RadioButtonTest::otherFocusChoosesNothing_data()
{
    QTest::addColumn<Qt::FocusReason>("reason");
    QTest::newRow("the window activated") << Qt::ActiveWindowFocusReason;
    QTest::newRow("a popup closed") << Qt::PopupFocusReason;
    QTest::newRow("the program's own choice") << Qt::OtherFocusReason;
}

void RadioButtonTest::otherFocusChoosesNothing()
{
    QFETCH(Qt::FocusReason, reason);
    group_->three.setFocus(reason);
    QCOMPARE(focused(), &group_->three);
    QCOMPARE(group_->checked(), &group_->two);
}

void RadioButtonTest::ownAccessKeyChoosesAtOnce()
{
    // Chosen as the key is pressed, so that whatever the next key does sees the choice.
    group_->before.setFocus(Qt::MouseFocusReason);
    QTest::keyClick(focused(), Qt::Key_O, Qt::AltModifier);
    QCOMPARE(group_->checked(), &group_->one);
    QCOMPARE(focused(), &group_->one);
}

void RadioButtonTest::sharedAccessKeyMovesTheFocusAndChoosesOnlyAChoice()
{
    // Alt+T is both "&Three" and "&Three again": each press moves the focus on to the other
    // one and presses neither button; the choice, when it takes the focus, is chosen.
    int pressedAfter = 0;
    connect(&group_->after, &QPushButton::clicked, this, [&pressedAfter] { ++pressedAfter; });
    group_->before.setFocus(Qt::MouseFocusReason);
    QWidget *previous = nullptr;
    for (int press = 1; press <= 4; ++press) {
        group_->two.setChecked(true);
        QTest::keyClick(focused(), Qt::Key_T, Qt::AltModifier);
        QVERIFY(focused() == &group_->three || focused() == &group_->after);
        QVERIFY(focused() != previous);
        QCOMPARE(group_->checked(), focused() == &group_->three ? &group_->three : &group_->two);
        previous = focused();
    }
    QTest::qWait(200); // longer than Qt shows a button pressed by its access key
    QCOMPARE(pressedAfter, 0);
}

void RadioButtonTest::focusReachedByTabIsDrawn()
{
    // The chosen button, reached by Tab, changes nothing but the focus: the screen must show
    // where the focus went all the same.
    Group &group = *group_;
    group.one.setChecked(true);
    group.before.setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(group.before.hasFocus());
    QScreen *screen = group.window.screen();
    const auto shot = [&] {
        QApplication::processEvents();
        const QRect area(group.one.mapTo(&group.window, QPoint()), group.one.size());
        return screen
            ->grabWindow(group.window.winId(), area.x(), area.y(), area.width(), area.height())
            .toImage();
    };
    const QImage before = shot();
    QTest::keyClick(&group.before, Qt::Key_Tab);
    QTRY_VERIFY(group.one.hasFocus());
    QVERIFY(group.one.isChecked());
    QTRY_VERIFY(shot() != before);
}

void RadioButtonTest::arrowKeysLeaveEveryChoiceATabStop()
{
    // An arrow key moves the choice within the group, as Qt does it; Shift+Tab then still
    // stops at the choice before.
    Group &group = *group_;
    group.two.setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(group.two.hasFocus());
    QTest::keyClick(&group.two, Qt::Key_Down);
    QTRY_VERIFY(group.three.hasFocus());
    QVERIFY(group.three.isChecked());
    QTest::keyClick(&group.three, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(group.two.hasFocus());
}

QTEST_MAIN(RadioButtonTest)
#include "tst_radiobutton.moc"
