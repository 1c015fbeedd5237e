// SPDX-License-Identifier: MIT
// The application's message box: what each way of closing it answers, and how it looks.

#include "caption.h"
#include "messagebox.h"
#include "modalboxes.h"
#include "startup.h"

#include <QTest>

using platform::MessageButtons;
using platform::MessageKind;
using platform::MessageResult;

// Each row opens one message box through showMessage and has it closed by a scripted BoxAnswer.
// The ModalBoxes object holds that answer and records what was shown, so it is set up before the
// call and read after it. One table checks the returned result for every way of closing, the other
// the icon, buttons, focus and text. The metatype declarations let the three enumerations travel
// through the test tables, from addColumn to QFETCH.
Q_DECLARE_METATYPE(MessageButtons)
Q_DECLARE_METATYPE(MessageKind)
Q_DECLARE_METATYPE(MessageResult)

class MessageBoxTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once, ahead of the first row of either test, so all rows share the
    // application as prepareApplication leaves it.
    void initTestCase() { prepareApplication(); }
    void answers_data();
    void answers();
    void looks_data();
    void looks();
};

void MessageBoxTest::answers_data()
{
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<BoxAnswer>("answer");
    QTest::addColumn<MessageResult>("result");

    const BoxAnswer escape = BoxAnswer::key(Qt::Key_Escape);
    const BoxAnswer enter = BoxAnswer::key(Qt::Key_Return); // to the focused button
    const BoxAnswer closeBox = BoxAnswer::closeBox();
    const auto yesNo = MessageButtons::YesNo;
    const auto ok = MessageButtons::Ok;
    QTest::newRow("Yes button") << yesNo << BoxAnswer::click(QMessageBox::Yes)
                                << MessageResult::Yes;
    QTest::newRow("No button") << yesNo << BoxAnswer::click(QMessageBox::No) << MessageResult::No;
    QTest::newRow("Escape on Yes/No") << yesNo << escape << MessageResult::No;
    QTest::newRow("Enter on Yes/No: the first button") << yesNo << enter << MessageResult::Yes;
    // Cancel belongs to neither set of buttons: in these rows it comes from the close box alone,
    // so a caller can tell that from Escape, which gives No here and Ok on a lone OK button.
    QTest::newRow("close box on Yes/No") << yesNo << closeBox << MessageResult::Cancel;
    QTest::newRow("OK button") << ok << BoxAnswer::click(QMessageBox::Ok) << MessageResult::Ok;
    QTest::newRow("Escape on OK") << ok << escape << MessageResult::Ok;
    QTest::newRow("Enter on OK") << ok << enter << MessageResult::Ok;
    QTest::newRow("close box on OK") << ok << closeBox << MessageResult::Cancel;
}

void MessageBoxTest::answers()
{
    QFETCH(MessageButtons, buttons);
    QFETCH(BoxAnswer, answer);
    QFETCH(MessageResult, result);

    // Made before showMessage, which returns only once the box has been answered; set up after it,
    // the answer would come too late.
    ModalBoxes boxes({ answer });
    QCOMPARE(platform::showMessage(MessageKind::Information, QStringLiteral("?"), buttons), result);
    QCOMPARE(boxes.shown.size(), 1);
}

void MessageBoxTest::looks_data()
{
    QTest::addColumn<MessageKind>("kind");
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QStringList>("buttonTexts");

    QTest::newRow("error") << MessageKind::Error << MessageButtons::Ok << QMessageBox::Critical
                           << QStringList { "OK" };
    QTest::newRow("information, Yes and No")
        << MessageKind::Information << MessageButtons::YesNo << QMessageBox::Information
        << QStringList { "Yes", "No" };
    QTest::newRow("warning") << MessageKind::Warning << MessageButtons::Ok << QMessageBox::Warning
                             << QStringList { "OK" };
}

void MessageBoxTest::looks()
{
    QFETCH(MessageKind, kind);
    QFETCH(MessageButtons, buttons);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QStringList, buttonTexts);

    // How the box closes does not matter here, so one answer serves every row and the result is
    // ignored.
    ModalBoxes boxes({ BoxAnswer::closeBox() });
    platform::showMessage(kind, QStringLiteral("first\r\rthird\rfourth"), buttons);
    QCOMPARE(boxes.shown.size(), 1);
    const ShownBox &box = boxes.shown.first();
    QCOMPARE(box.caption, QStringLiteral(LAUNCHER_CAPTION));
    QCOMPARE(box.icon, icon);
    QCOMPARE(box.buttons, buttonTexts);
    // The first button is both the default and the focused one, "Yes" for Yes and No, which is why
    // Enter answers Yes in the other table.
    QCOMPARE(box.defaultButton, buttonTexts.first());
    QCOMPARE(box.focusedButton, buttonTexts.first());
    QCOMPARE(box.message, QStringLiteral("first\r\rthird\rfourth"));
    // Each carriage return becomes one line break on screen, so the two in a row leave an empty
    // second line: four lines from three returns.
    QCOMPARE(
        box.shownText.split(QLatin1Char('\n')), (QStringList { "first", "", "third", "fourth" }));
}

QTEST_MAIN(MessageBoxTest)
#include "tst_messagebox.moc"
