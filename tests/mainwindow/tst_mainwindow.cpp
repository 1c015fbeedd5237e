// SPDX-License-Identifier: MIT
// The main window as the player meets it: its controls, its keyboard and its browse dialogs.

#include "bitbutton.h"
#include "caption.h"
#include "filenameedit.h"
#include "label.h"
#include "modalboxes.h"
#include "unit1.h"
#include "windowfixture.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWindow>

namespace {

QStringList lines(const QString &text)
{
    return text.split(QLatin1Char('\n'));
}

// The window's input clock, in milliseconds; it only goes forward, as the system's does.
ulong inputClock = 1000;

void sendKey(QWindow *window, QEvent::Type type, Qt::Key key, bool repeated = false)
{
    QKeyEvent event(type, key, Qt::NoModifier, QStringLiteral("\r"), repeated);
    event.setTimestamp(inputClock);
    // To the window, as the system delivers it; the window passes it to the focused control.
    QApplication::sendEvent(window, &event);
}

// One press and release of key, 50 ms apart.
void pressKey(QWindow *window, Qt::Key key)
{
    inputClock += 500;
    sendKey(window, QEvent::KeyPress, key);
    inputClock += 50;
    sendKey(window, QEvent::KeyRelease, key);
}

// Holds key down on window as the toolkit reports it where it makes the repeats itself
// (Wayland): the press, half a second later the first of the repeats, 30 ms apart, each a
// release and a press flagged as repeated, then the release. What the systems that report
// repeats themselves send is judged before any window sees it (tst_heldenter).
void holdKey(QWindow *window, Qt::Key key, int repeats)
{
    inputClock += 500;
    sendKey(window, QEvent::KeyPress, key);
    inputClock += 500;
    for (int i = 0; i < repeats; ++i, inputClock += 30) {
        sendKey(window, QEvent::KeyRelease, key, true);
        sendKey(window, QEvent::KeyPress, key, true);
    }
    sendKey(window, QEvent::KeyRelease, key);
}

} // namespace

class MainWindowTest : public WindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void window();
    void control_data();
    void control();
    void onlyTheDescribedControlsExist();
    void pagesAndCaptions();
    void headingColours_data();
    void headingColours();
    void choosingChangesOnlyItsGroup();
    void tabWalksThroughPageAndChecksEachChoice_data();
    void tabWalksThroughPageAndChecksEachChoice();
    void enterRunsUnlessCloseHasFocus_data();
    void enterRunsUnlessCloseHasFocus();
    void heldEnterActsOnce_data();
    void heldEnterActsOnce();
    void enterWithALostReleaseActsAgain_data();
    void enterWithALostReleaseActsAgain();
    void escapeLeavesWindowAsItWas();
    void accessKeys_data();
    void accessKeys();
    void closingEndsTheProgram_data();
    void closingEndsTheProgram();
    void typedTextStaysAsTyped();
    void buildingTheWindowLeavesTheApplicationFont();
    void stockGlyphsAreTheStylesOwnImages();

private:
    struct ControlRow
    {
        QString name;
        QString kind;
        QString parent;
        QRect geometry; // a label's size is that of its text
        QString caption;
        bool checked = false;
    };
    static QList<ControlRow> controlRows();

    QFont applicationFont_; // as it was before any window was built
    QWidget *focused() const { return QApplication::focusWidget(); }
    QString focusedName() const { return focused() ? focused()->objectName() : QString(); }
    // Gives target the focus, on its page when it lies on one; false if it did not take it.
    bool focusOn(QWidget *target) const
    {
        if (form_->Pages->indexOf(target->parentWidget()) >= 0)
            form_->Pages->setCurrentWidget(target->parentWidget());
        target->setFocus(Qt::MouseFocusReason);
        return focused() == target;
    }
};

void MainWindowTest::initTestCase()
{
    WindowFixture::initTestCase();
    applicationFont_ = QApplication::font();
}

void MainWindowTest::window()
{
    QCOMPARE(form_->objectName(), QStringLiteral("Form1"));
    QCOMPARE(form_->windowTitle(), QStringLiteral(LAUNCHER_CAPTION));
    // The title bar names the application only where its name differs from the window's.
    QCOMPARE(QApplication::applicationDisplayName(), form_->windowTitle());
    QCOMPARE(QApplication::applicationVersion(), QStringLiteral(SKELDRUM_VERSION));
    // Every control's text in the description's font, at its size.
    QCOMPARE(form_->font().family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(form_->font().pointSize(), 8);
    QCOMPARE(form_->Label2->font().pointSize(), 8);
    QCOMPARE(form_->size(), QSize(245, 290));
    QCOMPARE(form_->minimumSize(), QSize(245, 290));
    QCOMPARE(form_->maximumSize(), QSize(245, 290));

    // Where it stands on the screen differs from Qt's own placement only under a window
    // manager: the program's own test under X checks it.

    QCOMPARE(focused(), form_->runj2button);
    QVERIFY(form_->runj2button->isDefault());
    QVERIFY(!form_->closebutton->isDefault());
    // The stock glyphs of their kinds.
    QCOMPARE(form_->runj2button->kind(), platform::BitButton::Kind::OK);
    QCOMPARE(form_->closebutton->kind(), platform::BitButton::Kind::Close);
    QVERIFY(!form_->runj2button->icon().isNull());
    QVERIFY(!form_->closebutton->icon().isNull());
    QCOMPARE(form_->Pages->currentWidget(), form_->About);
}

void MainWindowTest::control_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry"); // a label's size is that of its text
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("checked");

    for (const ControlRow &c : controlRows())
        QTest::newRow(qPrintable(c.name))
            << c.name << c.kind << c.parent << c.geometry << c.caption << c.checked;
}

// The description's layout, a row for every control.
QList<MainWindowTest::ControlRow> MainWindowTest::controlRows()
{
    QList<ControlRow> rows;
    const auto row = [&rows](const QString &name, const char *kind, const QString &parent,
                         QRect geometry, const char *caption = "", bool checked = false) {
        rows.append({ name, QString::fromLatin1(kind), parent, geometry, QString::fromUtf8(caption),
            checked });
    };
    const QString window = QStringLiteral("Form1");
    row(CONTROL_NAME(Pages), "platform::PageControl", window, { 0, 0, 245, 290 });
    row(CONTROL_NAME(runj2button), "platform::BitButton", window, { 136, 248, 88, 30 },
        "&Run Jazz2");
    row(CONTROL_NAME(closebutton), "platform::BitButton", window, { 40, 248, 75, 30 }, "&Close");

    row(CONTROL_NAME(Label1), "platform::Label", CONTROL_NAME(Paths), { 10, 5, 86, 34 }, "Paths");
    row(CONTROL_NAME(jazz2label), "platform::Label", CONTROL_NAME(Paths), { 4, 44, 68, 13 },
        "Jazz2 exe file");
    row(CONTROL_NAME(levellabel), "platform::Label", CONTROL_NAME(Paths), { 20, 71, 46, 13 },
        "Level file");
    row(CONTROL_NAME(jazz2path), "platform::FileNameEdit", CONTROL_NAME(Paths),
        { 84, 44, 104, 23 });
    row(CONTROL_NAME(levelpath), "platform::FileNameEdit", CONTROL_NAME(Paths),
        { 84, 71, 105, 23 });

    row(CONTROL_NAME(Label3), "platform::Label", CONTROL_NAME(Player), { 10, 5, 103, 34 },
        "Player");
    row(CONTROL_NAME(Jazz), "platform::RadioButton", CONTROL_NAME(Player), { 10, 44, 45, 19 },
        "&Jazz", true);
    row(CONTROL_NAME(Spaz), "platform::RadioButton", CONTROL_NAME(Player), { 10, 68, 48, 19 },
        "&Spaz");
    row(CONTROL_NAME(Lori), "platform::RadioButton", CONTROL_NAME(Player), { 10, 92, 41, 19 },
        "&Lori");

    row(CONTROL_NAME(Label4), "platform::Label", CONTROL_NAME(Gametype), { 10, 5, 154, 34 },
        "Game type");
    row(CONTROL_NAME(Battle), "platform::RadioButton", CONTROL_NAME(Gametype), { 10, 44, 51, 19 },
        "&Battle", true);
    row(CONTROL_NAME(Treasure), "platform::RadioButton", CONTROL_NAME(Gametype), { 10, 69, 66, 19 },
        "&Treasure");
    row(CONTROL_NAME(Race), "platform::RadioButton", CONTROL_NAME(Gametype), { 10, 93, 50, 19 },
        "&Race");
    row(CONTROL_NAME(Coop), "platform::RadioButton", CONTROL_NAME(Gametype), { 10, 117, 49, 19 },
        "&Coop");

    row(CONTROL_NAME(Label6), "platform::Label", CONTROL_NAME(Player1), { 10, 5, 188, 34 },
        "Difficulity");
    row(CONTROL_NAME(Easy), "platform::RadioButton", CONTROL_NAME(Player1), { 10, 44, 47, 19 },
        "&Easy", true);
    row(CONTROL_NAME(Medium), "platform::RadioButton", CONTROL_NAME(Player1), { 10, 68, 61, 19 },
        "&Medium");
    row(CONTROL_NAME(Hard), "platform::RadioButton", CONTROL_NAME(Player1), { 10, 92, 47, 19 },
        "&Hard");

    row(CONTROL_NAME(Label5), "platform::Label", CONTROL_NAME(About), { 10, 5, 86, 34 }, "About");
    row(CONTROL_NAME(Label2), "platform::Label", CONTROL_NAME(About), { 11, 44, 142, 49 },
        "Created by Skeldrum team\n\nE-mail: team@example.org\nWeb: example.org/skeldrum");
    row(CONTROL_NAME(Label7), "platform::Label", CONTROL_NAME(About), { 11, 124, 185, 85 },
        "How to use:\n"
        "  1. Set the options.\n"
        "  2. Click to Run Jazz2.\n"
        "  3. Play the game.\n"
        "  4. The game will be recorded to\n"
        "     levelname.j2m file\n"
        "     (if you finished the selected level)");
    return rows;
}

void MainWindowTest::control()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(bool, checked);

    auto *widget = form_->findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), kind);
    QCOMPARE(widget->parentWidget()->objectName(), parent);

    if (auto *label = qobject_cast<platform::Label *>(widget)) {
        // As the player sees it: on its page, in front.
        form_->Pages->setCurrentWidget(label->parentWidget());
        QVERIFY(label->isVisible());
        QCOMPARE(label->pos(), geometry.topLeft());
        QCOMPARE(lines(label->text()), lines(caption));
        // The whole text shows, whatever the fonts.
        QVERIFY(label->width() >= label->sizeHint().width());
        QVERIFY(label->height() >= label->sizeHint().height());
        return;
    }
    QCOMPARE(widget->geometry(), geometry);
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->isChecked(), checked);
    }
    if (auto *edit = qobject_cast<platform::FileNameEdit *>(widget)) {
        QCOMPARE(edit->text(), QString());
        QToolButton *browse = edit->browseButton();
        QVERIFY(browse);
        QVERIFY(browse->isVisibleTo(edit->parentWidget()));
        QCOMPARE(
            browse->geometry(), QRect(geometry.right() + 1, geometry.y(), 23, geometry.height()));
    }
}

void MainWindowTest::onlyTheDescribedControlsExist()
{
    QStringList named;
    for (const QWidget *widget : form_->findChildren<QWidget *>()) {
        // Qt's own parts of the page control are not controls of the window.
        const bool partOfTabBar = qobject_cast<QTabBar *>(widget->parentWidget());
        if (!widget->objectName().isEmpty()
            && !widget->objectName().startsWith(QLatin1String("qt_")) && !partOfTabBar)
            named.append(widget->objectName());
    }
    named.sort();
#define CONTROL_NAME_OF(Kind, name) QStringLiteral(#name),
    QStringList described { TFORM1_CONTROLS(CONTROL_NAME_OF) };
#undef CONTROL_NAME_OF
    described.sort();
    QCOMPARE(named, described);

    // The layout above has a row for each of them but the pages, which the page control places
    // (pagesAndCaptions).
    QStringList laidOut { CONTROL_NAME(Paths), CONTROL_NAME(Player), CONTROL_NAME(Gametype),
        CONTROL_NAME(Player1), CONTROL_NAME(About) };
    for (const ControlRow &row : controlRows())
        laidOut.append(row.name);
    laidOut.sort();
    QCOMPARE(laidOut, described);
}

void MainWindowTest::pagesAndCaptions()
{
    QCOMPARE(form_->Pages->tabPosition(), QTabWidget::West);
    const QList<QWidget *> pages { form_->Paths, form_->Player, form_->Gametype, form_->Player1,
        form_->About };
    const QStringList captions { "Paths", "Player", "Game type", "Difficulity", "About" };
    QCOMPARE(form_->Pages->count(), pages.size());
    for (int i = 0; i < pages.size(); ++i) {
        QCOMPARE(form_->Pages->widget(i), pages.at(i));
        QCOMPARE(form_->Pages->tabText(i), captions.at(i));
        // Every tab shows in the window, with no need to scroll the tab bar.
        QVERIFY(form_->Pages->tabBar()->tabRect(i).bottom() < form_->height());
    }

    for (platform::Label *heading :
        { form_->Label1, form_->Label3, form_->Label4, form_->Label6, form_->Label5 }) {
        QCOMPARE(heading->font().family(), QStringLiteral("Courier New"));
        QVERIFY(heading->font().bold());
        QCOMPARE(heading->font().pixelSize(), 29);
    }

    QCOMPARE(form_->jazz2path->filter(), QStringLiteral("Jazz2 exe file|jazz2.exe|All files|*.*"));
    QCOMPARE(form_->levelpath->filter(), QStringLiteral("Jazz2 level file|*.j2l|All files|*.*"));
}

void MainWindowTest::headingColours_data()
{
    QTest::addColumn<QColor>("page");
    QTest::addColumn<QColor>("text"); // the scheme's own
    QTest::addColumn<QColor>("heading");

    const QColor light = QApplication::palette().color(QPalette::Window);
    QTest::newRow("a light scheme whose text is red")
        << light << QColor(Qt::red) << QColor(Qt::black);
    // Black on #808080 is 5.3:1.
    QTest::newRow("a mid-grey page, where black still reads")
        << QColor(0x80, 0x80, 0x80) << QColor(Qt::white) << QColor(Qt::black);
    // Adwaita's dark page: black on it is 1.96:1.
    QTest::newRow("a dark page") << QColor(0x35, 0x35, 0x35) << QColor(0xee, 0xee, 0xec)
                                 << QColor(0xee, 0xee, 0xec);
}

// The headings are black wherever black reads, and in the scheme's own text colour where the
// page is too dark for it, as every other text is.
void MainWindowTest::headingColours()
{
    QFETCH(QColor, page);
    QFETCH(QColor, text);
    QFETCH(QColor, heading);

    const QPalette scheme = QApplication::palette();
    QPalette changed = scheme;
    changed.setColor(QPalette::Window, page);
    changed.setColor(QPalette::WindowText, text);
    QApplication::setPalette(changed);
    QTRY_COMPARE(form_->Label2->palette().color(QPalette::WindowText), text);
    for (platform::Label *label :
        { form_->Label1, form_->Label3, form_->Label4, form_->Label6, form_->Label5 })
        QCOMPARE(label->palette().color(QPalette::WindowText), heading);
    QApplication::setPalette(scheme);
    QTRY_COMPARE(form_->Label5->palette().color(QPalette::WindowText), QColor(Qt::black));
}

void MainWindowTest::choosingChangesOnlyItsGroup()
{
    form_->Spaz->click();
    form_->Lori->click();
    QVERIFY(form_->Lori->isChecked());
    QVERIFY(!form_->Jazz->isChecked());
    QVERIFY(!form_->Spaz->isChecked());
    QVERIFY(form_->Battle->isChecked());
    QVERIFY(form_->Easy->isChecked());
}

void MainWindowTest::tabWalksThroughPageAndChecksEachChoice_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("walk"); // focus after each Tab from the page's tab
    QTest::addColumn<QStringList>("checkedAfterWalk");

    QTest::newRow("Paths") << 0
                           << QStringList { CONTROL_NAME(jazz2path), CONTROL_NAME(levelpath),
                                  CONTROL_NAME(runj2button), CONTROL_NAME(closebutton) }
                           << QStringList { CONTROL_NAME(Jazz), CONTROL_NAME(Battle),
                                  CONTROL_NAME(Easy) };
    QTest::newRow("Player") << 1
                            << QStringList { CONTROL_NAME(Jazz), CONTROL_NAME(Spaz),
                                   CONTROL_NAME(Lori), CONTROL_NAME(runj2button) }
                            << QStringList { CONTROL_NAME(Lori), CONTROL_NAME(Battle),
                                   CONTROL_NAME(Easy) };
    QTest::newRow("Game type") << 2
                               << QStringList { CONTROL_NAME(Battle), CONTROL_NAME(Treasure),
                                      CONTROL_NAME(Race), CONTROL_NAME(Coop),
                                      CONTROL_NAME(runj2button) }
                               << QStringList { CONTROL_NAME(Jazz), CONTROL_NAME(Coop),
                                      CONTROL_NAME(Easy) };
    QTest::newRow("Difficulity") << 3
                                 << QStringList { CONTROL_NAME(Easy), CONTROL_NAME(Medium),
                                        CONTROL_NAME(Hard), CONTROL_NAME(runj2button) }
                                 << QStringList { CONTROL_NAME(Jazz), CONTROL_NAME(Battle),
                                        CONTROL_NAME(Hard) };
    QTest::newRow("About") << 4
                           << QStringList { CONTROL_NAME(runj2button), CONTROL_NAME(closebutton) }
                           << QStringList { CONTROL_NAME(Jazz), CONTROL_NAME(Battle),
                                  CONTROL_NAME(Easy) };
}

void MainWindowTest::tabWalksThroughPageAndChecksEachChoice()
{
    QFETCH(int, page);
    QFETCH(QStringList, walk);
    QFETCH(QStringList, checkedAfterWalk);

    form_->Pages->setCurrentIndex(page);
    form_->Pages->tabBar()->setFocus(Qt::MouseFocusReason);
    QCOMPARE(focused(), form_->Pages->tabBar());

    for (const QString &expected : walk) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focusedName(), expected);
        if (auto *choice = qobject_cast<QRadioButton *>(focused()))
            QVERIFY2(choice->isChecked(), "a choice reached by Tab is checked");
    }
    QStringList checked;
    for (const QRadioButton *choice : form_->findChildren<QRadioButton *>()) {
        if (choice->isChecked())
            checked.append(choice->objectName());
    }
    checked.sort();
    checkedAfterWalk.sort();
    QCOMPARE(checked, checkedAfterWalk);

    // Shift+Tab from the Run button goes back into the page, checking as it goes.
    form_->runj2button->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(focused(), Qt::Key_Backtab);
    if (auto *choice = qobject_cast<QRadioButton *>(focused()))
        QVERIFY(choice->isChecked());
    QCOMPARE(focused()->parentWidget(),
        page == 4 ? form_->Pages->tabBar()->parentWidget() : form_->Pages->widget(page));
}

void MainWindowTest::enterRunsUnlessCloseHasFocus_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("runs");

    QTest::newRow("Run button") << CONTROL_NAME(runj2button) << true;
    QTest::newRow("a choice") << CONTROL_NAME(Spaz) << true;
    QTest::newRow("a path field") << CONTROL_NAME(levelpath) << true;
    QTest::newRow("the page tabs") << "qt_tabwidget_tabbar" << true;
    QTest::newRow("Close button") << CONTROL_NAME(closebutton) << false;
}

void MainWindowTest::enterRunsUnlessCloseHasFocus()
{
    QFETCH(QString, focus);
    QFETCH(bool, runs);
    auto *target = form_->findChild<QWidget *>(focus);
    QVERIFY(target);
    QVERIFY(focusOn(target));

    ModalBoxes boxes;
    pressKey(form_->windowHandle(), Qt::Key_Return);
    if (runs) {
        // With no paths given, a run says so.
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown.first().message, QStringLiteral("Jazz2 exe path is empty."));
        QVERIFY(form_->isVisible());
    } else {
        QCOMPARE(boxes.shown.size(), 0);
        QVERIFY(!form_->isVisible());
    }
}

void MainWindowTest::heldEnterActsOnce_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<Qt::Key>("key");

    QTest::newRow("Return on Run") << CONTROL_NAME(runj2button) << Qt::Key_Return;
    QTest::newRow("Return on a path field") << CONTROL_NAME(levelpath) << Qt::Key_Return;
    QTest::newRow("keypad Enter on a choice") << CONTROL_NAME(Spaz) << Qt::Key_Enter;
}

void MainWindowTest::heldEnterActsOnce()
{
#ifdef Q_OS_WIN
    // Windows' own key messages tell a repeat there (tst_heldenter); Qt's flag does not, as
    // a lost release sets it on the next separate press.
    QSKIP("Windows' key messages decide, not Qt's repeat flag");
#endif
    QFETCH(QString, focus);
    QFETCH(Qt::Key, key);
    auto *target = form_->findChild<QWidget *>(focus);
    QVERIFY(target);
    QVERIFY(focusOn(target));

    // A long press must not start one game per repeat: with no paths given, one box says so.
    {
        ModalBoxes boxes;
        holdKey(form_->windowHandle(), key, 20);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown.first().message, QStringLiteral("Jazz2 exe path is empty."));
    }
    // Two separate presses act twice, the first one right after the hold.
    ModalBoxes boxes;
    pressKey(form_->windowHandle(), key);
    pressKey(form_->windowHandle(), key);
    QCOMPARE(boxes.shown.size(), 2);
    QVERIFY(form_->isVisible());
}

void MainWindowTest::enterWithALostReleaseActsAgain_data()
{
    QTest::addColumn<Qt::Key>("between");
    QTest::addColumn<int>("later");

    QTest::newRow("pressed again 300 ms later") << Qt::Key_unknown << 300;
    QTest::newRow("another key pressed between") << Qt::Key_Escape << 300;
}

// Qt drops a key event for a window that a modal box blocks: the release of an Enter that
// opened a box, reaching the window behind it, is never seen. The next Enter still acts, however
// soon it comes.
void MainWindowTest::enterWithALostReleaseActsAgain()
{
    QFETCH(Qt::Key, between);
    QFETCH(int, later);
    QVERIFY(focusOn(form_->runj2button));
    QWindow *window = form_->windowHandle();

    ModalBoxes boxes;
    inputClock += 500;
    sendKey(window, QEvent::KeyPress, Qt::Key_Return);
    QCOMPARE(boxes.shown.size(), 1);
    if (between != Qt::Key_unknown)
        pressKey(window, between);
    inputClock += static_cast<ulong>(later);
    sendKey(window, QEvent::KeyPress, Qt::Key_Return);
    QCOMPARE(boxes.shown.size(), 2);
    sendKey(window, QEvent::KeyRelease, Qt::Key_Return);
}

void MainWindowTest::escapeLeavesWindowAsItWas()
{
    form_->Spaz->click();
    form_->levelpath->setText(QStringLiteral("castle.j2l"));
    for (QWidget *target :
        { static_cast<QWidget *>(form_->runj2button), static_cast<QWidget *>(form_->closebutton),
            static_cast<QWidget *>(form_->Spaz), static_cast<QWidget *>(form_->levelpath) }) {
        QVERIFY(focusOn(target));
        ModalBoxes boxes;
        QTest::keyClick(target, Qt::Key_Escape);
        QVERIFY(form_->isVisible());
        QCOMPARE(boxes.shown.size(), 0);
    }
    QVERIFY(form_->Spaz->isChecked());
    QCOMPARE(form_->levelpath->text(), QStringLiteral("castle.j2l"));
}

void MainWindowTest::accessKeys_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<char>("letter");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("shared"); // with the Run or the Close button

    QTest::newRow("Alt+S: Spaz") << 1 << 'S' << CONTROL_NAME(Spaz) << false;
    QTest::newRow("Alt+L: Lori") << 1 << 'L' << CONTROL_NAME(Lori) << false;
    QTest::newRow("Alt+T: Treasure") << 2 << 'T' << CONTROL_NAME(Treasure) << false;
    QTest::newRow("Alt+R: Race, shared with Run") << 2 << 'R' << CONTROL_NAME(Race) << true;
    QTest::newRow("Alt+C: Coop, shared with Close") << 2 << 'C' << CONTROL_NAME(Coop) << true;
    QTest::newRow("Alt+M: Medium") << 3 << 'M' << CONTROL_NAME(Medium) << false;
    QTest::newRow("Alt+H: Hard") << 3 << 'H' << CONTROL_NAME(Hard) << false;
}

void MainWindowTest::accessKeys()
{
    QFETCH(int, page);
    QFETCH(char, letter);
    QFETCH(QString, chosen);
    QFETCH(bool, shared);
    form_->Pages->setCurrentIndex(page);
    auto *choice = form_->findChild<QRadioButton *>(chosen);
    QVERIFY(choice);

    // A key of its own chooses it at once; one it shares with a button brings the focus to the
    // choice or to the button in turn, and presses neither: the choice is chosen as it takes
    // the focus.
    ModalBoxes boxes;
    for (int press = 0; press < (shared ? 2 : 1); ++press) {
        QTest::keyClick(focused(), letter, Qt::AltModifier);
        if (focused() == choice)
            break;
    }
    QCOMPARE(focused(), choice);
    QVERIFY(choice->isChecked());
    QTest::qWait(200);
    QCOMPARE(boxes.shown.size(), 0);
    QVERIFY(form_->isVisible());

    // The Run button's access key works wherever no choice shares its letter.
    if (page == 2)
        return;
    QTest::keyClick(focused(), 'R', Qt::AltModifier);
    QTRY_COMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.first().message, QStringLiteral("Jazz2 exe path is empty."));
}

enum class ClosedBy { CloseButton, AltC, CloseBox };

void MainWindowTest::closingEndsTheProgram_data()
{
    QTest::addColumn<ClosedBy>("closedBy");
    QTest::newRow("Close button") << ClosedBy::CloseButton;
    QTest::newRow("Alt+C on the About page") << ClosedBy::AltC;
    QTest::newRow("title-bar close box") << ClosedBy::CloseBox;
}

void MainWindowTest::closingEndsTheProgram()
{
    QFETCH(ClosedBy, closedBy);
    switch (closedBy) {
    case ClosedBy::CloseButton:
        QTest::mouseClick(form_->closebutton, Qt::LeftButton);
        break;
    case ClosedBy::AltC:
        QTest::keyClick(focused(), 'C', Qt::AltModifier);
        break;
    case ClosedBy::CloseBox:
        QVERIFY(form_->close());
        break;
    }
    // Hidden, and so the application's last window closed: the program then ends, as the
    // program's own test under a window manager shows.
    QTRY_VERIFY(!form_->isVisible());
}

void MainWindowTest::typedTextStaysAsTyped()
{
    form_->Pages->setCurrentWidget(form_->Paths);
    form_->jazz2path->setFocus(Qt::MouseFocusReason);
    const QString typed = QStringLiteral("  ~/games/Jazz 2/jazz2.exe ");
    QTest::keyClicks(form_->jazz2path, typed);
    QCOMPARE(form_->jazz2path->text(), typed);
}

void MainWindowTest::buildingTheWindowLeavesTheApplicationFont()
{
    // The window and its controls take the description's font; message boxes keep the
    // application's.
    TForm1 another;
    QVERIFY(another.loadError().isEmpty());
    QCOMPARE(QApplication::font(), applicationFont_);
    QCOMPARE(another.font().family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(another.jazz2path->font(), another.font());
}

// Without a desktop icon theme the buttons' glyphs are the images Qt's styles carry, under these
// names, whether compiled in or read at run time; were the images moved in another Qt, every
// start would search the hicolor theme for them instead, at a quarter of its cost, and nothing
// else would tell.
void MainWindowTest::stockGlyphsAreTheStylesOwnImages()
{
    const QString theme = QIcon::themeName();
    if (!theme.isEmpty() && theme != QLatin1String("hicolor"))
        QSKIP("a desktop icon theme gives the glyphs here");
    const QList<QPair<platform::BitButton *, QString>> buttons {
        { form_->runj2button, QStringLiteral("ok") },
        { form_->closebutton, QStringLiteral("close") },
    };
    for (const auto &[button, name] : buttons) {
        QCOMPARE(button->icon().availableSizes(), QList<QSize>({ QSize(16, 16), QSize(32, 32) }));
        for (const int size : { 16, 32 }) {
            const QImage image(QStringLiteral(
                ":/qt-project.org/styles/commonstyle/images/standardbutton-%1-%2.png")
                                   .arg(name)
                                   .arg(size));
            QVERIFY2(!image.isNull(), qPrintable(name));
            // Compared as a pixmap holds an image, its colours premultiplied by their opacity.
            const auto premultiplied = QImage::Format_ARGB32_Premultiplied;
            QCOMPARE(
                button->icon().pixmap(QSize(size, size)).toImage().convertToFormat(premultiplied),
                image.convertToFormat(premultiplied));
        }
    }
}

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
