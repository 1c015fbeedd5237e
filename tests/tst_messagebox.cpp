// SPDX-License-Identifier: MIT
// The application's message box: what each way of closing it answers, and how it looks.

#include "messagebox.h"
#include "modalboxes.h"
#include "startup.h"

#include <QScreen>
#include <QTest>

using platform::MessageButtons;
using platform::MessageKind;
using platform::MessageResult;

// Opens real message boxes through platform::showMessage() and checks the answer it returns and
// the box's appearance, row by row. Each test function gets its rows from the function of the same
// name ending in _data, so column names and types must match the QFETCH lines. showMessage()
// returns only once its box is closed, so a ModalBoxes with the answer is built first; what it
// recorded in shown is read afterwards. The enums are declared as metatypes because Qt Test stores
// column values by type.
Q_DECLARE_METATYPE(MessageButtons)
Q_DECLARE_METATYPE(MessageKind)
Q_DECLARE_METATYPE(MessageResult)

class MessageBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { prepareApplication(); }
    void answers_data();
    void answers();
    void looks_data();
    void looks();
};

void MessageBoxTest::answers_data()
{
    QTest::addColumn<MessageButtons>("buttons");
    // The number is a position in the list ways of answers(), so the two must keep the same order.
    QTest::addColumn<int>("way"); // 0 the Yes or OK button, 1 No, 2 Escape, 3 Enter, 4 close box
    QTest::addColumn<MessageResult>("result");

    QTest::newRow("Yes button") << MessageButtons::YesNo << 0 << MessageResult::Yes;
    QTest::newRow("No button") << MessageButtons::YesNo << 1 << MessageResult::No;
    QTest::newRow("Escape on Yes/No") << MessageButtons::YesNo << 2 << MessageResult::No;
    QTest::newRow("Enter on Yes/No: the first button")
        << MessageButtons::YesNo << 3 << MessageResult::Yes;
    // The close box is told apart from Escape: on the same two buttons Escape answers No, the
    // close box Cancel.
    QTest::newRow("close box on Yes/No") << MessageButtons::YesNo << 4 << MessageResult::Cancel;
    QTest::newRow("OK button") << MessageButtons::Ok << 0 << MessageResult::Ok;
    QTest::newRow("Escape on OK") << MessageButtons::Ok << 2 << MessageResult::Ok;
    QTest::newRow("Enter on OK") << MessageButtons::Ok << 3 << MessageResult::Ok;
    QTest::newRow("close box on OK") << MessageButtons::Ok << 4 << MessageResult::Cancel;
}

void MessageBoxTest::answers()
{
    QFETCH(MessageButtons, buttons);
    QFETCH(int, way);
    QFETCH(MessageResult, result);

    // The whole list is built for each row, though one entry is used. Entry 0 follows the buttons
    // of the row; entry 1 needs a No button, so no row with OK alone asks for it.
    const QList<ModalBoxes::Answer> ways {
        ModalBoxes::click(buttons == MessageButtons::YesNo ? QMessageBox::Yes : QMessageBox::Ok),
        ModalBoxes::click(QMessageBox::No),
        ModalBoxes::key(Qt::Key_Escape),
        [](QMessageBox *box) {
            // Enter goes to the button that has the focus.
            QTest::keyClick(
                QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Return);
        },
        ModalBoxes::closeBox(),
    };
    ModalBoxes boxes({ ways.at(way) });
    QCOMPARE(platform::showMessage(MessageKind::Information, QStringLiteral("?"), buttons), result);
    // Exactly one box: a second one would mean that the answer did not end the exchange.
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

    ModalBoxes boxes({ ModalBoxes::closeBox() });
    // The doubled carriage return must survive as an empty line, giving four lines: "first", "",
    // "third" and "fourth".
    platform::showMessage(kind, QStringLiteral("first\r\rthird\rfourth"), buttons);
    QCOMPARE(boxes.shown.size(), 1);
    const ShownBox &box = boxes.shown.first();
    QCOMPARE(box.caption, QStringLiteral("Skeldrum v1.0"));
    QCOMPARE(box.icon, icon);
    QCOMPARE(box.buttons, buttonTexts);
    QCOMPARE(box.defaultButton, buttonTexts.first());
    QCOMPARE(box.focusedButton, buttonTexts.first());
    QCOMPARE(box.modality, Qt::ApplicationModal);
    // The message keeps its carriage returns as passed in; the text on display has line feeds in
    // their place.
    QCOMPARE(box.message, QStringLiteral("first\r\rthird\rfourth"));
    QCOMPARE(
        box.shownText.split(QLatin1Char('\n')), (QStringList { "first", "", "third", "fourth" }));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // One pixel of slack, as QRect::center() works in whole numbers: 100 pixels from 0 have their
    // centre at 49, half of 99 rounded down.
    QVERIFY(qAbs(box.geometry.center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(box.geometry.center().y() - screen.center().y()) <= 1);
}

QTEST_MAIN(MessageBoxTest)
#include "tst_messagebox.moc"
