// SPDX-License-Identifier: MIT
// The About page's two exchanges of message boxes, driven through the real window.

#include "bitbutton.h"
#include "caption.h"
#include "label.h"
#include "modalboxes.h"
#include "mouse.h"
#include "popupmenus.h"
#include "unit1.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QTabWidget>
#include <QTest>

namespace {

QString iconName(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::Information:
        return QStringLiteral("information");
    case QMessageBox::Warning:
        return QStringLiteral("warning");
    case QMessageBox::Critical:
        return QStringLiteral("error");
    default:
        return QStringLiteral("other");
    }
}

// One line per box, so that a wrong sequence reads plainly in a failure.
QStringList describe(const QList<ShownBox> &boxes)
{
    QStringList lines;
    for (const ShownBox &box : boxes) {
        QString message = box.message;
        message.replace(QLatin1Char('\r'), QLatin1String("<CR>"));
        lines.append(QStringLiteral("%1 | %2 | %3 | %4")
                         .arg(box.caption, iconName(box.icon), message, box.buttons.join(',')));
    }
    return lines;
}

const QString question = QStringLiteral(
    LAUNCHER_CAPTION " | information | This program made in Hungary.<CR><CR>Do you like this small "
                     "program? | Yes,No");
const QString smile = QStringLiteral(LAUNCHER_CAPTION " | information | :-] | OK");
const QString secret
    = QStringLiteral(LAUNCHER_CAPTION " | information | A secret message for the future:<CR>"
                                      "4A617A7A5F4A61636B7261626269745F464F5245564552 | OK");
const QString frown = QStringLiteral(LAUNCHER_CAPTION " | warning | :-[ | OK");
// The actions as the window's context menu offers them.
const QString headingAction = QStringLiteral("Do you like this small program?");
const QString howToAction = QStringLiteral("Some question?");

// The context menu asked for from the keyboard, as the system asks for it on the menu key: of
// the control that has the focus, which passes it on to the window.
void askForTheContextMenu()
{
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    QContextMenuEvent asked(QContextMenuEvent::Keyboard, focused->rect().center(),
        focused->mapToGlobal(focused->rect().center()));
    QApplication::sendEvent(focused, &asked);
}

enum class Without { PressHeading, PressHowTo, MenuKey, ShiftF10 };

const QString contact = QStringLiteral(LAUNCHER_CAPTION
    " | information | Some question?<CR>Write for me.<CR>Sorry for my bad English. "
    "| OK");

} // namespace

Q_DECLARE_METATYPE(Without)

class AboutPageTest : public WindowFixture
{
    Q_OBJECT

private slots:
    void init();

    void doubleClickOnHeadingAsks_data();
    void doubleClickOnHeadingAsks();
    void clickOnHowToShowsContactOncePerClick();
    void doubleClickOnHowToShowsContactOnce();
    void otherClicksShowNothing();
    void boxesShowTheirLines();
    void withoutAMouse_data();
    void withoutAMouse();
    void rightClickOnALabelOffersItsOwnAction();
    void contextMenuOnAnotherPageOffersNothing();
    void otherShiftKeysOfferNothing();
};

void AboutPageTest::init()
{
    WindowFixture::init();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(form_->Pages->currentWidget(), form_->About);
}

void AboutPageTest::doubleClickOnHeadingAsks_data()
{
    QTest::addColumn<BoxAnswer>("answer");
    QTest::addColumn<QStringList>("sequence");

    QTest::newRow("Yes: a smile, then the secret")
        << BoxAnswer::click(QMessageBox::Yes) << QStringList { question, smile, secret };
    QTest::newRow("No button: a frown")
        << BoxAnswer::click(QMessageBox::No) << QStringList { question, frown };
    QTest::newRow("Escape answers No")
        << BoxAnswer::key(Qt::Key_Escape) << QStringList { question, frown };
    QTest::newRow("close box: nothing further")
        << BoxAnswer::closeBox() << QStringList { question };
}

void AboutPageTest::doubleClickOnHeadingAsks()
{
    QFETCH(BoxAnswer, answer);
    QFETCH(QStringList, sequence);

    // Twice, as each double-click starts the exchange anew.
    for (int round = 0; round < 2; ++round) {
        ModalBoxes boxes({ answer });
        doubleClick(form_->Label5);
        QTest::qWait(50); // room for a box that should not come
        QCOMPARE(describe(boxes.shown), sequence);
    }
    QVERIFY(form_->isVisible());
    QCOMPARE(form_->Pages->currentWidget(), form_->About);
}

void AboutPageTest::clickOnHowToShowsContactOncePerClick()
{
    for (int clicks = 1; clicks <= 3; ++clicks) {
        ModalBoxes boxes;
        QTest::mouseClick(form_->Label7, Qt::LeftButton);
        QTest::qWait(20);
        QCOMPARE(describe(boxes.shown), QStringList { contact });
    }
}

void AboutPageTest::doubleClickOnHowToShowsContactOnce()
{
    // The first click of a double-click is a click; the second is the double-click alone.
    ModalBoxes boxes;
    doubleClick(form_->Label7);
    QTest::qWait(50);
    QCOMPARE(describe(boxes.shown), QStringList { contact });
}

void AboutPageTest::otherClicksShowNothing()
{
    ModalBoxes boxes;
    QTest::mouseClick(form_->Label5, Qt::LeftButton);
    QTest::mouseClick(form_->Label2, Qt::LeftButton);
    doubleClick(form_->Label2);
    QTest::mouseClick(form_->Label7, Qt::RightButton);
    QTest::qWait(50);
    QCOMPARE(describe(boxes.shown), QStringList());
}

void AboutPageTest::boxesShowTheirLines()
{
    // The program writes a line break as a carriage return; the box shows it as a new line.
    ModalBoxes boxes({ BoxAnswer::click(QMessageBox::Yes) });
    doubleClick(form_->Label5);
    QTRY_COMPARE(boxes.shown.size(), 3);
    QCOMPARE(boxes.shown.at(0).shownText.split(QLatin1Char('\n')),
        (QStringList { "This program made in Hungary.", "", "Do you like this small program?" }));
    QCOMPARE(boxes.shown.at(2).shownText.split(QLatin1Char('\n')),
        (QStringList { "A secret message for the future:",
            "4A617A7A5F4A61636B7261626269745F464F5245564552" }));
}

void AboutPageTest::withoutAMouse_data()
{
    QTest::addColumn<Without>("way");
    QTest::addColumn<QString>("menuChoice"); // the item chosen, where a menu shows
    QTest::addColumn<QStringList>("sequence"); // the question answered with Escape

    // A screen reader's action on the label.
    QTest::newRow("the heading's Press action")
        << Without::PressHeading << QString() << QStringList { question, frown };
    QTest::newRow("the how-to text's Press action")
        << Without::PressHowTo << QString() << QStringList { contact };
    // The window's context menu, from the Run button, which has the focus.
    QTest::newRow("the menu key, the heading's item")
        << Without::MenuKey << headingAction << QStringList { question, frown };
    QTest::newRow("the menu key, the how-to text's item")
        << Without::MenuKey << howToAction << QStringList { contact };
#ifndef Q_OS_WIN
    // On Windows the system makes Shift+F10 a request for the menu itself.
    QTest::newRow("Shift+F10, the heading's item")
        << Without::ShiftF10 << headingAction << QStringList { question, frown };
#endif
}

// Whoever has no mouse reaches both exchanges; the labels take no focus, so that the tab order
// stays as it is.
void AboutPageTest::withoutAMouse()
{
    QFETCH(Without, way);
    QFETCH(QString, menuChoice);
    QFETCH(QStringList, sequence);
    QCOMPARE(form_->Label5->focusPolicy(), Qt::NoFocus);
    QCOMPARE(form_->Label7->focusPolicy(), Qt::NoFocus);

    ModalBoxes boxes({ BoxAnswer::key(Qt::Key_Escape) });
    PopupMenus menus({ menuChoice });
    const auto press = [](QWidget *label) {
        QAccessibleActionInterface *actions
            = QAccessible::queryAccessibleInterface(label)->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
    };
    switch (way) {
    case Without::PressHeading:
        press(form_->Label5);
        break;
    case Without::PressHowTo:
        press(form_->Label7);
        break;
    case Without::MenuKey:
        askForTheContextMenu();
        break;
    case Without::ShiftF10:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
        break;
    }
    QTRY_COMPARE(describe(boxes.shown), sequence);
    QTest::qWait(50);
    QCOMPARE(describe(boxes.shown), sequence);
    if (!menuChoice.isEmpty())
        QCOMPARE(menus.shown, QList<QStringList>({ { headingAction, howToAction } }));
    else
        QCOMPARE(menus.shown.size(), 0);
}

void AboutPageTest::rightClickOnALabelOffersItsOwnAction()
{
    ModalBoxes boxes;
    PopupMenus menus({ howToAction });
    QContextMenuEvent asked(QContextMenuEvent::Mouse, form_->Label7->rect().center(),
        form_->Label7->mapToGlobal(form_->Label7->rect().center()));
    QApplication::sendEvent(form_->Label7, &asked);
    QCOMPARE(menus.shown, QList<QStringList>({ { howToAction } }));
    QTRY_COMPARE(describe(boxes.shown), QStringList { contact });
}

void AboutPageTest::contextMenuOnAnotherPageOffersNothing()
{
    form_->Pages->setCurrentWidget(form_->Player);
    ModalBoxes boxes;
    PopupMenus menus;
    askForTheContextMenu();
    QTest::qWait(50);
    QCOMPARE(menus.shown.size(), 0);
    QCOMPARE(boxes.shown.size(), 0);
}

void AboutPageTest::otherShiftKeysOfferNothing()
{
    // Shift with another key, on the About page and on Run, which passes arrows on to the
    // window: no menu.
    ModalBoxes boxes;
    PopupMenus menus;
    form_->runj2button->setFocus(Qt::TabFocusReason);
    for (const Qt::Key key : { Qt::Key_Left, Qt::Key_F9, Qt::Key_F11 })
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ShiftModifier);
    QTest::qWait(50);
    QCOMPARE(menus.shown.size(), 0);
    QCOMPARE(boxes.shown.size(), 0);
}

QTEST_MAIN(AboutPageTest)
#include "tst_aboutpage.moc"
