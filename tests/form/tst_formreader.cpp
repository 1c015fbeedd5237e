// SPDX-License-Identifier: MIT
// The form reader: the shipped window description applies whole and quietly, a description as
// Qt Designer saves it is read, and whatever the reader does not know fails with its line.

#include "bitbutton.h"
#include "filenameedit.h"
#include "form.h"
#include "formreader.h"
#include "label.h"
#include "startup.h"
#include "unit1.h"

#include <QApplication>
#include <QBuffer>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

namespace {

// A description whose window holds body, which starts on line 4.
QByteArray description(const QByteArray &body, const QByteArray &afterWindow = {})
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<ui version=\"4.0\">\n"
           "<widget class=\"QDialog\" name=\"Form1\">\n"
        + body + "</widget>\n" + afterWindow + "</ui>\n";
}

// Hands back what readForm says, unchanged: empty when the description was applied, else the error
// with its line. Accepted and refused descriptions take the same path, and the tests differ only
// in the string they compare with.
QString read(QWidget *form, const QByteArray &xml)
{
    QBuffer buffer;
    // The data goes in before the buffer is opened, as QBuffer does not take new data while it is
    // open.
    buffer.setData(xml);
    // A failed open returns a text of its own, which matches neither the empty string nor an
    // expected error, so the test fails instead of passing on a description that was not read.
    if (!buffer.open(QIODevice::ReadOnly))
        return QStringLiteral("the buffer did not open");
    // The buffer lives until this call has returned; what was applied stays in the form, which the
    // caller owns and can then inspect.
    return platform::readForm(form, &buffer);
}

} // namespace

// Each test makes its own form on the stack, and so does each row of the table, so controls left
// by a refused description do not reach the next one. What they share is the application, which is
// why the first test checks that its font is given back.
class FormReaderTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once, ahead of the tests. QTEST_MAIN has made the QApplication by then,
    // and no form has been built yet.
    void initTestCase() { prepareApplication(); }
    void shippedDescriptionAppliesQuietly();
    void descriptionAsDesignerSavesIt();
    void tabStopsSetTheOrder();
    // Qt Test finds the rows by this name, the test's own with _data added: rename both together.
    void whatTheReaderDoesNotKnowFails_data();
    void whatTheReaderDoesNotKnowFails();
};

void FormReaderTest::shippedDescriptionAppliesQuietly()
{
    // Built into the program, it must not give Qt any cause to warn.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    // The window's font is lent to the application only while the window is built: the boxes
    // shown later take the application's own.
    const QFont applicationFont = QApplication::font();
    // Built after the warnings are made failures and the font is copied: the constructor reads the
    // description, so either step placed after it would miss what happens during loading.
    TForm1 form;
    QCOMPARE(QApplication::font(), applicationFont);
    // A failed check returns from the test at once, so a load error is reported with its own
    // message before the controls below are followed.
    QVERIFY2(form.loadError().isEmpty(), qPrintable(form.loadError()));
    QCOMPARE(form.objectName(), QStringLiteral("Form1"));
    QCOMPARE(form.size(), QSize(245, 290));
    QCOMPARE(form.Pages->count(), 5);
    QCOMPARE(form.Pages->currentWidget(), form.About);
    // Tabs count from 0, so this is the fourth of the five pages.
    QCOMPARE(form.Pages->tabText(3), QStringLiteral("Difficulity"));
    QCOMPARE(form.Pages->tabPosition(), QTabWidget::West);
    // The description can give a buddy only as a name; comparing pointers shows that the name was
    // resolved to the very control held in the form's member.
    QCOMPARE(form.jazz2label->buddy(), form.jazz2path);
    QCOMPARE(form.levellabel->buddy(), form.levelpath);
    QCOMPARE(form.runj2button->kind(), platform::BitButton::Kind::OK);
    QVERIFY(form.runj2button->isDefault());
    QCOMPARE(form.Label1->textColor(), QColor(Qt::black));
    QVERIFY(form.Label1->font().bold());
    // The numbers are x, y, width and height, and a widget's geometry is relative to its parent,
    // not to the screen.
    QCOMPARE(form.levelpath->geometry(), QRect(84, 71, 105, 23));
}

// One description holds all the extras together, so a single one the reader refuses fails the test
// with its line. It is read into a plain platform::Form, which has no members for these controls,
// so they are looked up by object name. The page control is made before the button and would lie
// under it; the two zorder elements turn that round, which the last check sees in the order of the
// children.
void FormReaderTest::descriptionAsDesignerSavesIt()
{
    // What Designer adds on saving: declarations of the custom widgets, resources, connections,
    // layout defaults, the stacking order, and attributes on the values.
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<ui version=\"4.0\">\n"
                           " <author></author>\n"
                           " <comment>Made in Designer</comment>\n"
                           " <class>TestForm</class>\n"
                           " <widget class=\"QDialog\" name=\"Form1\">\n"
                           "  <property name=\"geometry\"><rect><x>12</x><y>34</y>"
                           "<width>200</width><height>100</height></rect></property>\n"
                           "  <property name=\"windowTitle\"><string notr=\"true\">Test</string>"
                           "</property>\n"
                           "  <widget class=\"platform::PageControl\" name=\"Pages\">\n"
                           "   <property name=\"currentIndex\"><number>1</number></property>\n"
                           "   <widget class=\"QWidget\" name=\"first\">\n"
                           "    <attribute name=\"title\"><string>First</string></attribute>\n"
                           "   </widget>\n"
                           "   <widget class=\"QWidget\" name=\"second\">\n"
                           "    <attribute name=\"title\"><string>Second</string></attribute>\n"
                           "    <widget class=\"platform::Label\" name=\"caption\">\n"
                           "     <property name=\"fontPixelSize\" stdset=\"0\"><number>20</number>"
                           "</property>\n"
                           "     <property name=\"textColor\"><color alpha=\"128\"><red>10</red>"
                           "<green>20</green><blue>30</blue></color></property>\n"
                           "     <property name=\"font\"><font><italic>true</italic>"
                           "<strikeout>true</strikeout></font></property>\n"
                           "     <property name=\"text\"><string comment=\"a caption\">&amp;Name"
                           "</string></property>\n"
                           "     <property name=\"buddy\"><cstring>field</cstring></property>\n"
                           "    </widget>\n"
                           "    <widget class=\"platform::FileNameEdit\" name=\"field\"/>\n"
                           "   </widget>\n"
                           "  </widget>\n"
                           "  <widget class=\"platform::BitButton\" name=\"button\">\n"
                           "   <property name=\"kind\"><enum>platform::BitButton::Close</enum>"
                           "</property>\n"
                           "  </widget>\n"
                           "  <zorder>button</zorder>\n"
                           "  <zorder>Pages</zorder>\n"
                           " </widget>\n"
                           " <layoutdefault spacing=\"6\" margin=\"11\"/>\n"
                           " <customwidgets>\n"
                           "  <customwidget><class>platform::Label</class><extends>QLabel</extends>"
                           "<header>label.h</header></customwidget>\n"
                           " </customwidgets>\n"
                           " <resources/>\n"
                           " <connections/>\n"
                           "</ui>\n";
    platform::Form form;
    // An empty string means success. Checked first, as the lookups below mean little after a
    // description that was read in part.
    QCOMPARE(read(&form, xml), QString());
    QCOMPARE(form.windowTitle(), QStringLiteral("Test"));
    // The window's size; where it stands is its own to choose.
    QCOMPARE(form.size(), QSize(200, 100));
    // findChild searches all levels below the form and gives null for a missing name or a control
    // of another type, hence the check before the pointer is used.
    auto *pages = form.findChild<QTabWidget *>(QStringLiteral("Pages"));
    QVERIFY(pages);
    QCOMPARE(pages->count(), 2);
    QCOMPARE(pages->tabText(0), QStringLiteral("First"));
    // The description gives currentIndex 1 before either page, when a tab widget has nothing to
    // select, and the first page added becomes current. The index must therefore still hold once
    // both pages are in: applied too early and forgotten, it would leave 0.
    QCOMPARE(pages->currentIndex(), 1);
    auto *caption = form.findChild<platform::Label *>(QStringLiteral("caption"));
    QVERIFY(caption);
    // The font value comes after this size and names just italic and strikeout, so it must change
    // those two and leave the 20 pixels alone.
    QCOMPARE(caption->fontPixelSize(), 20);
    // Red, green and blue are elements of the value while the opacity is its alpha attribute; 128
    // is about half opaque, and a reader that ignored the attribute would give 255.
    QCOMPARE(caption->textColor(), QColor(10, 20, 30, 128));
    QVERIFY(caption->font().italic());
    QVERIFY(caption->font().strikeOut());
    // A font field the description does not name keeps its setting.
    QVERIFY(!caption->font().underline());
    // The caption comes before the field it names, so the name cannot be resolved at the moment it
    // is read; it has to wait until the later controls exist.
    QCOMPARE(caption->buddy(), form.findChild<QWidget *>(QStringLiteral("field")));
    auto *button = form.findChild<platform::BitButton *>(QStringLiteral("button"));
    QVERIFY(button);
    // The key is written without the enum's own name, platform::BitButton::Close, and must still
    // find Kind::Close.
    QCOMPARE(button->kind(), platform::BitButton::Kind::Close);
    // Raised last, the page control lies above the button.
    QCOMPARE(form.children().indexOf(pages), form.children().size() - 1);
}

// The order Tab walks in is the description's, not the order its controls were made in.
void FormReaderTest::tabStopsSetTheOrder()
{
    // The %1 is a plain marker for replace(), as QByteArray has no arg(). The replacement is made
    // in a copy, so the pattern still holds its marker for the next name.
    const QByteArray field = "<widget class=\"platform::FileNameEdit\" name=\"%1\"/>\n";
    QByteArray fields;
    for (const char *name : { "first", "second", "third" })
        fields += QByteArray(field).replace("%1", name);
    platform::Form form;
    // The controls are made first, second, third, and the tab stops list first, third, second: the
    // two orders differ, so the walk tells which one was followed.
    QCOMPARE(read(&form,
                 description(fields,
                     "<tabstops><tabstop>first</tabstop><tabstop>third</tabstop>"
                     "<tabstop>second</tabstop></tabstops>\n")),
        QString());
    form.show();
    // Keyboard focus needs an active window; without this wait focusWidget() could be null in the
    // loop below.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto *first = form.findChild<QWidget *>(QStringLiteral("first"));
    QVERIFY(first);
    first->setFocus(Qt::TabFocusReason);
    QStringList walked;
    for (int i = 0; i < 3; ++i) {
        // The key goes to whichever control has the focus now, and the name is noted after the
        // move, so the starting control is not in the list until the walk comes back to it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    // The third Tab wraps round to the start, which also shows that no other control is a stop. In
    // the order of making, the walk would read second, third, first.
    QCOMPARE(walked, QStringList({ "third", "second", "first" }));
}

// Each row pairs a description with the whole message it must give, line number included. A new
// row must count its lines from those description() puts in front.
void FormReaderTest::whatTheReaderDoesNotKnowFails_data()
{
    QTest::addColumn<QByteArray>("xml");
    // Qt Test stores a bare literal as a QString, which suits this column; the xml column needs a
    // QByteArray, so rows that do not use description() wrap their literal in one.
    QTest::addColumn<QString>("error");

    // Left open on purpose: each row adds its content and the end tag itself, or leaves the tag
    // out to get a broken file.
    const QByteArray label = "<widget class=\"platform::Label\" name=\"label\">\n";
    // A description whose one label has the property given, its value as written.
    const auto labelProperty = [&label](const char *name, const QByteArray &value) {
        return description(
            label + "<property name=\"" + name + "\">" + value + "</property>\n</widget>\n");
    };
    QTest::newRow("unknown class") << description("<widget class=\"QSlider\" name=\"slider\"/>\n")
                                   << "line 4: widget 'slider' of unknown class QSlider";
    QTest::newRow("window of another class")
        << QByteArray(
               "<ui version=\"4.0\">\n<widget class=\"QMainWindow\" name=\"Form1\"/>\n</ui>\n")
        << "line 2: the window, a platform::Form, is no QMainWindow";
    QTest::newRow("unknown property")
        << labelProperty("colour", "<string>red</string>")
        << "line 5: property 'colour' of widget 'label' (platform::Label): no such property";
    QTest::newRow("unknown kind of value") << labelProperty("text", "<pixmap>a.png</pixmap>")
                                           << "line 5: 'text' has a value of unknown kind <pixmap>";
    // QVariant could turn the number 3 into the text "3"; the reader must refuse it all the same,
    // as the kind of element has to suit the property's type.
    QTest::newRow("value of another kind")
        << labelProperty("text", "<number>3</number>")
        << "line 5: property 'text' of widget 'label' (platform::Label): a <number> of '3' is "
           "not a QString";
    QTest::newRow("bad enum key")
        << description("<widget class=\"platform::PageControl\" name=\"Pages\">\n"
                       "<property name=\"tabPosition\"><enum>QTabWidget::Sideways</enum>"
                       "</property>\n</widget>\n")
        << "line 5: property 'tabPosition' of widget 'Pages' (platform::PageControl): a <enum> of "
           "'QTabWidget::Sideways' is not a QTabWidget::TabPosition";
    QTest::newRow("geometry of three numbers")
        << labelProperty("geometry", "<rect><x>1</x><y>2</y><width>3</width></rect>")
        << "line 5: 'geometry': a <rect> is x, y, width, height, and lacks <height>";
    QTest::newRow("geometry that is no number")
        << labelProperty(
               "geometry", "<rect><x>1</x><y>2</y><width>3</width><height>tall</height></rect>")
        << "line 5: 'geometry': <height> is not a whole number";
    QTest::newRow("unknown element")
        << description("<layout class=\"QVBoxLayout\" name=\"layout\"/>\n")
        << "line 4: unknown element <layout> in widget 'Form1' (platform::Form)";
    QTest::newRow("truncated file")
        << description(label).left(description(label).indexOf("</widget>"))
        << "line 5: not a well-formed description: Premature end of document.";
    QTest::newRow("tab stop naming no control") << description(label + "</widget>\n",
        "<tabstops>\n<tabstop>label</tabstop>\n<tabstop>nowhere</tabstop>\n</tabstops>\n")
                                                << "line 9: a tab stop names no control: 'nowhere'";
    QTest::newRow("no <ui>") << QByteArray("<?xml version=\"1.0\"?>\n<form/>\n")
                             << "line 2: <form> where <ui> was expected";
    QTest::newRow("no window") << QByteArray("<ui version=\"4.0\">\n</ui>\n")
                               << "line 2: no <widget> in the description";
    QTest::newRow("a second window")
        << description({}, "<widget class=\"QDialog\" name=\"Form2\"/>\n")
        << "line 5: a second top-level <widget>";
    QTest::newRow("unknown element beside the window")
        << description({}, "<bogus/>\n") << "line 5: unknown element <bogus>";
    QTest::newRow("stacking order naming no control")
        << description("<zorder>nowhere</zorder>\n")
        << "line 5: <zorder> of widget 'Form1' (platform::Form) names no control: 'nowhere'";
    const QByteArray pages = "<widget class=\"platform::PageControl\" name=\"Pages\">\n"
                             "<widget class=\"QWidget\" name=\"page\">\n";
    QTest::newRow("title of a control that is no page")
        << description(label
               + "<attribute name=\"title\"><string>T</string></attribute>\n"
                 "</widget>\n")
        << "line 5: attribute 'title' of widget 'label' (platform::Label): only the pages of a "
           "tab widget have one, their title";
    QTest::newRow("attribute of a page other than its title")
        << description(pages
               + "<attribute name=\"icon\"><string>T</string></attribute>\n"
                 "</widget>\n</widget>\n")
        << "line 6: attribute 'icon' of widget 'page' (QWidget): only the pages of a tab widget "
           "have one, their title";
    QTest::newRow("title that is no string")
        << description(pages
               + "<attribute name=\"title\"><number>3</number></attribute>\n"
                 "</widget>\n</widget>\n")
        << "line 6: the title of widget 'page' (QWidget) is a <number>, not a <string>";
    QTest::newRow("buddy of a control that is no label")
        << description("<widget class=\"platform::FileNameEdit\" name=\"field\">\n"
                       "<property name=\"buddy\"><cstring>field</cstring></property>\n"
                       "</widget>\n")
        << "line 5: property 'buddy' of widget 'field' (platform::FileNameEdit): only a label "
           "has a buddy";
    QTest::newRow("buddy that is a number")
        << labelProperty("buddy", "<number>3</number>")
        << "line 5: property 'buddy' of widget 'label' (platform::Label): a <number> names no "
           "control";
    // QWidget has a width property but no setter for it, which is a different error from a
    // property that does not exist.
    QTest::newRow("property that cannot be set")
        << labelProperty("width", "<number>3</number>")
        << "line 5: property 'width' of widget 'label' (platform::Label): the property cannot "
           "be set";
    QTest::newRow("truth value that is neither") << labelProperty("enabled", "<bool>maybe</bool>")
                                                 << "line 5: 'enabled' is neither true nor false";
    QTest::newRow("property without a value")
        << labelProperty("text", "") << "line 5: 'text' has no value";
    QTest::newRow("property with two values")
        << labelProperty("text", "<string>a</string><string>b</string>")
        << "line 5: 'text' has more than one value";
    // This rectangle also lacks y, width and height, yet the stray element is what gets reported:
    // it is refused when met, before missing parts are counted.
    QTest::newRow("rectangle with a stray number")
        << labelProperty("geometry", "<rect><x>1</x><depth>2</depth></rect>")
        << "line 5: 'geometry': <depth> has no place in a <rect>";
    // A colour part goes up to 255, so 300 is a whole number and still refused.
    QTest::newRow("colour out of range")
        << labelProperty("textColor", "<color><red>300</red><green>0</green><blue>0</blue></color>")
        << "line 5: 'textColor' is not a colour";
    QTest::newRow("enum for a text")
        << labelProperty("text", "<enum>Qt::AlignLeft</enum>")
        << "line 5: property 'text' of widget 'label' (platform::Label): a <enum> of "
           "'Qt::AlignLeft' is not a QString";
    QTest::newRow("colour without blue")
        << labelProperty("textColor", "<color><red>1</red><green>2</green></color>")
        << "line 5: 'textColor': a <color> is red, green, blue, and lacks <blue>";
    QTest::newRow("colour whose opacity is no number") << labelProperty(
        "textColor", "<color alpha=\"half\"><red>1</red><green>2</green><blue>3</blue></color>")
                                                       << "line 5: 'textColor' is not a colour";
    QTest::newRow("unknown font field")
        << labelProperty("font", "<font><wobbly>true</wobbly></font>")
        << "line 5: 'font': unknown font field <wobbly>";
    QTest::newRow("font field that is neither true nor false") << labelProperty("font",
        "<font><bold>maybe</bold></font>") << "line 5: 'font': <bold> is neither true nor false";
    QTest::newRow("point size that is no number")
        << labelProperty("font", "<font><pointsize>big</pointsize></font>")
        << "line 5: 'font': the point size is no positive number";
    QTest::newRow("point size of 0")
        << labelProperty("font", "<font><pointsize>0</pointsize></font>")
        << "line 5: 'font': the point size is no positive number";
    // The second <x> gets the same message as an element that does not belong, so a repeated part
    // neither replaces the first nor is skipped.
    QTest::newRow("rectangle with x twice") << labelProperty("geometry",
        "<rect><x>1</x><x>2</x></rect>") << "line 5: 'geometry': <x> has no place in a <rect>";
    QTest::newRow("more after the description")
        << description({}) + "<extra/>\n"
        << "line 6: not a well-formed description: Extra content at end of document.";
    QTest::newRow("unknown element among the tab stops") << description({},
        "<tabstops>\n<bogus/>\n</tabstops>\n") << "line 6: unknown element <bogus> in <tabstops>";
    // West is a valid key for this property, unlike the key in the "bad enum key" row, so what is
    // refused here is the <set> element around it.
    QTest::newRow("set where an enum is")
        << description("<widget class=\"platform::PageControl\" name=\"Pages\">\n"
                       "<property name=\"tabPosition\"><set>QTabWidget::West</set>"
                       "</property>\n</widget>\n")
        << "line 5: property 'tabPosition' of widget 'Pages' (platform::PageControl): a <set> of "
           "'QTabWidget::West' is not a QTabWidget::TabPosition";
    QTest::newRow("buddy naming no control")
        << labelProperty("buddy", "<cstring>nowhere</cstring>")
        << "line 5: the buddy of widget 'label' (platform::Label) names no control: 'nowhere'";
}

void FormReaderTest::whatTheReaderDoesNotKnowFails()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, error);
    platform::Form form;
    // The whole text is compared, so a right message with a wrong line fails, and so does a
    // description accepted by mistake, as its empty result matches no row.
    QCOMPARE(read(&form, xml), error);
}

QTEST_MAIN(FormReaderTest)
#include "tst_formreader.moc"
