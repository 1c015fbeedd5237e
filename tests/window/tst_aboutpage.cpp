// SPDX-License-Identifier: MIT
// The About page's two exchanges of message boxes, driven through the real window.

#include "caption.h"
#include "label.h"
#include "modalboxes.h"
#include "mouse.h"
#include "unit1.h"
#include "windowfixture.h"

#include <QTabWidget>
#include <QTest>

namespace {

// A box with no icon, or with the question icon, comes out as "other", so a wrong icon fails the
// comparison as a readable word.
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
        // Works on a copy, since the boxes are const. A raw carriage return would be invisible in
        // a failure message or overwrite its line.
        QString message = box.message;
        message.replace(QLatin1Char('\r'), QLatin1String("<CR>"));
        // The four values go in with one call, so a percent sign in a message is not taken for a
        // place marker. A box with two buttons ends in "| Yes,No".
        lines.append(QStringLiteral("%1 | %2 | %3 | %4")
                         .arg(box.caption, iconName(box.icon), message, box.buttons.join(',')));
    }
    return lines;
}

// The expected lines, written exactly as describe() formats a box: a change to its separators or
// icon words must be made here too.
const QString question = QStringLiteral(
    LAUNCHER_CAPTION " | information | This program made in Hungary.<CR><CR>Do you like this small "
                     "program? | Yes,No");
const QString smile = QStringLiteral(LAUNCHER_CAPTION " | information | :-] | OK");
const QString secret
    = QStringLiteral(LAUNCHER_CAPTION " | information | A secret message for the future:<CR>"
                                      "4A617A7A5F4A61636B7261626269745F464F5245564552 | OK");
const QString frown = QStringLiteral(LAUNCHER_CAPTION " | warning | :-[ | OK");
const QString contact = QStringLiteral(LAUNCHER_CAPTION
    " | information | Some question?<CR>Write for me.<CR>Sorry for my bad English. "
    "| OK");

} // namespace

// Each test clicks labels of the fixture's window while a ModalBoxes object records the boxes that
// appear, then compares the record with the lines above.
class AboutPageTest : public WindowFixture
{
    Q_OBJECT

private slots:
    // Hides the fixture's slot of the same name, so the window is built only because the body
    // calls the base version.
    void init();

    void doubleClickOnHeadingAsks_data();
    void doubleClickOnHeadingAsks();
    void clickOnHowToShowsContactOncePerClick();
    void doubleClickOnHowToShowsContactOnce();
    void otherClicksShowNothing();
    void boxesShowTheirLines();
};

void AboutPageTest::init()
{
    WindowFixture::init();
    // A failed check in the fixture returns only from the fixture's own function; without this
    // test the next line could use a window that was never built.
    if (QTest::currentTestFailed())
        return;
    // The tests click the page's labels without switching to it first, so it has to be the page a
    // fresh window shows.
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
    // Unlike Escape, which counts as No and brings the frown, the close box ends the exchange
    // after the question.
    QTest::newRow("close box: nothing further")
        << BoxAnswer::closeBox() << QStringList { question };
}

void AboutPageTest::doubleClickOnHeadingAsks()
{
    QFETCH(BoxAnswer, answer);
    QFETCH(QStringList, sequence);

    // Twice, as each double-click starts the exchange anew.
    for (int round = 0; round < 2; ++round) {
        // Made anew in each round, so that the record starts empty; one shared by both rounds
        // would hold six boxes after the second Yes.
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
        // Leaves time for a surplus box, which would make the list longer than one and fail the
        // comparison.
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
    // One record spans all four gestures, so a box from any of them makes the final list
    // non-empty.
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
    // Waits until all three boxes are recorded, and leaves the test if they are not, so the
    // indexes 0 and 2 below exist.
    QTRY_COMPARE(boxes.shown.size(), 3);
    // Two line breaks in a row give the empty middle entry.
    QCOMPARE(boxes.shown.at(0).shownText.split(QLatin1Char('\n')),
        (QStringList { "This program made in Hungary.", "", "Do you like this small program?" }));
    QCOMPARE(boxes.shown.at(2).shownText.split(QLatin1Char('\n')),
        (QStringList { "A secret message for the future:",
            "4A617A7A5F4A61636B7261626269745F464F5245564552" }));
}

QTEST_MAIN(AboutPageTest)
#include "tst_aboutpage.moc"
