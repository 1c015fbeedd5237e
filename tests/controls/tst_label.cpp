// SPDX-License-Identifier: MIT
// The label on its own: its clicks and double-clicks as a mouse makes them, its action for those
// without a mouse, its colour where the page behind it is dark, and its size in pixels.

#include "label.h"
#include "mouse.h"
#include "popupmenus.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(platform::Label::Activation)

class LabelTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mouse_data();
    void mouse();
    void action_data();
    void action();
    void rightClickOffersTheAction_data();
    void rightClickOffersTheAction();
    void colourReadsOnTheBackground_data();
    void colourReadsOnTheBackground();
    void pixelSizeOutlivesAFontChange();

private:
    std::unique_ptr<QWidget> page_;
    platform::Label *label_ = nullptr;
};

void LabelTest::init()
{
    page_ = std::make_unique<QWidget>();
    page_->resize(300, 200);
    label_ = new platform::Label(page_.get());
    label_->move(20, 20);
    label_->setText(QStringLiteral("How to use:\n  1. Click here."));
    page_->show();
    QVERIFY(QTest::qWaitForWindowActive(page_.get()));
}

void LabelTest::cleanup()
{
    page_.reset();
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

enum class Mouse { Click, ReleasedOutside, RightClick, DoubleClick };
Q_DECLARE_METATYPE(Mouse)

void LabelTest::mouse_data()
{
    QTest::addColumn<Mouse>("mouse");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("doubleClicks");

    QTest::newRow("a click") << Mouse::Click << 1 << 0;
    QTest::newRow("pressed, and released off the label") << Mouse::ReleasedOutside << 0 << 0;
    QTest::newRow("a right click") << Mouse::RightClick << 0 << 0;
    // Its first click is a click; the second makes it a double-click, and no click besides.
    QTest::newRow("a double-click") << Mouse::DoubleClick << 1 << 1;
}

void LabelTest::mouse()
{
    QFETCH(Mouse, mouse);
    QFETCH(int, clicks);
    QFETCH(int, doubleClicks);
    const QSignalSpy clicked(label_, &platform::Label::clicked);
    const QSignalSpy doubleClicked(label_, &platform::Label::doubleClicked);
    PopupMenus menus; // a right click on a label with no action opens nothing
    const QPoint middle = label_->rect().center();
    switch (mouse) {
    case Mouse::Click:
        QTest::mouseClick(label_, Qt::LeftButton, Qt::NoModifier, middle);
        break;
    case Mouse::ReleasedOutside:
        QTest::mousePress(label_, Qt::LeftButton, Qt::NoModifier, middle);
        QTest::mouseRelease(
            label_, Qt::LeftButton, Qt::NoModifier, QPoint(label_->width() + 5, middle.y()));
        break;
    case Mouse::RightClick:
        QTest::mouseClick(label_, Qt::RightButton, Qt::NoModifier, middle);
        break;
    case Mouse::DoubleClick:
        doubleClick(label_);
        break;
    }
    QCOMPARE(clicked.count(), clicks);
    QCOMPARE(doubleClicked.count(), doubleClicks);
    QTest::qWait(50);
    QCOMPARE(menus.shown.size(), 0);
}

void LabelTest::action_data()
{
    QTest::addColumn<platform::Label::Activation>("activation");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("doubleClicks");

    using Activation = platform::Label::Activation;
    QTest::newRow("none") << Activation::None << 0 << 0;
    QTest::newRow("a click's") << Activation::Click << 1 << 0;
    QTest::newRow("a double-click's") << Activation::DoubleClick << 0 << 1;
}

// What assistive technology finds: the label by its text, as static text, with the action to
// press it where it has one; pressed, it does what the click or the double-click does.
void LabelTest::action()
{
    QFETCH(platform::Label::Activation, activation);
    QFETCH(int, clicks);
    QFETCH(int, doubleClicks);
    label_->setActivation(activation);
    label_->setActionText(QStringLiteral("Ask the author"));
    const QSignalSpy clicked(label_, &platform::Label::clicked);
    const QSignalSpy doubleClicked(label_, &platform::Label::doubleClicked);

    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(label_);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::StaticText);
    QCOMPARE(accessible->text(QAccessible::Name), label_->text());
    QAccessibleActionInterface *actions = accessible->actionInterface();
    QVERIFY(actions);
    const QString press = QAccessibleActionInterface::pressAction();
    const bool hasAction = activation != platform::Label::Activation::None;
    QCOMPARE(actions->actionNames().contains(press), hasAction);
    if (hasAction) {
        QCOMPARE(actions->localizedActionDescription(press), QStringLiteral("Ask the author"));
        actions->doAction(press);
        // From the event loop, as a click comes.
        QCOMPARE(clicked.count() + doubleClicked.count(), 0);
    }
    QTRY_COMPARE(clicked.count(), clicks);
    QTRY_COMPARE(doubleClicked.count(), doubleClicks);
    QTest::qWait(50);
    QCOMPARE(clicked.count(), clicks);
    QCOMPARE(doubleClicked.count(), doubleClicks);
}

void LabelTest::rightClickOffersTheAction_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::newRow("chosen") << true;
    QTest::newRow("the menu closed with Escape") << false;
}

void LabelTest::rightClickOffersTheAction()
{
    QFETCH(bool, chosen);
    label_->setActivation(platform::Label::Activation::DoubleClick);
    label_->setActionText(QStringLiteral("Ask the author"));
    const QSignalSpy doubleClicked(label_, &platform::Label::doubleClicked);
    PopupMenus menus(chosen ? QStringList { QStringLiteral("Ask the author") } : QStringList());
    QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, label_->rect().center(),
        label_->mapToGlobal(label_->rect().center()));
    QApplication::sendEvent(label_, &menuAsked);
    QCOMPARE(menus.shown, QList<QStringList> { { QStringLiteral("Ask the author") } });
    QCOMPARE(doubleClicked.count(), chosen ? 1 : 0);
}

void LabelTest::colourReadsOnTheBackground_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("shown");

    const QColor theSchemes(0xee, 0xee, 0xec);
    // Black on #757575 is 4.56:1, on #747474 4.49:1: text needs 4.5:1 to read.
    QTest::newRow("black on a grey it reads on, 4.56:1")
        << QColor(0x75, 0x75, 0x75) << QColor(Qt::black);
    QTest::newRow("black on a grey just too dark, 4.49:1")
        << QColor(0x74, 0x74, 0x74) << theSchemes;
    QTest::newRow("black on white") << QColor(Qt::white) << QColor(Qt::black);
}

// The label is black, as asked, wherever black reads; where it does not, the scheme's own text
// colour.
void LabelTest::colourReadsOnTheBackground()
{
    QFETCH(QColor, background);
    QFETCH(QColor, shown);
    QPalette scheme = page_->palette();
    scheme.setColor(QPalette::Window, background);
    scheme.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xec));
    page_->setPalette(scheme);
    label_->setTextColor(Qt::black);
    QCOMPARE(label_->palette().color(QPalette::WindowText), shown);
    QCOMPARE(label_->textColor(), QColor(Qt::black));
}

void LabelTest::pixelSizeOutlivesAFontChange()
{
    label_->setFontPixelSize(29);
    QCOMPARE(label_->font().pixelSize(), 29);
    QFont other(QStringLiteral("Courier New"));
    other.setPointSize(8);
    other.setBold(true);
    label_->setFont(other);
    QCOMPARE(label_->font().pixelSize(), 29);
    QVERIFY(label_->font().bold());
    // The text shows whole at its size.
    QTRY_VERIFY(label_->height() >= QFontMetrics(label_->font()).height());
    QVERIFY(label_->width() >= label_->sizeHint().width());
}

QTEST_MAIN(LabelTest)
#include "tst_label.moc"
