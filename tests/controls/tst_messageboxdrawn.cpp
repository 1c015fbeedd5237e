// SPDX-License-Identifier: MIT
// The message box as a player reads it: shown on a real X server under openbox, photographed
// from the screen (the root window's pixels, as a screenshot takes them) and read back by
// an OCR engine, tesseract. The expected words are the caption and the text the box was given;
// whether they can be read, whole, comes from the window manager's drawing of the title bar and
// from the OCR's reading, not from any width this code computes. Openbox shortens a caption that
// does not fit with "...", and a text cut at the box's edge loses its end: both read wrong.

#include "launchmessages.h"
#include "messagebox.h"
#include "startup.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {

// How many characters the OCR may misread where all else is read: a caption that the window
// manager shortens, or a text cut at the box's edge, loses more.
constexpr int misreadsAllowed = 1;

// The text with its white space dropped, as a box may wrap its lines anywhere, in lower case,
// as OCR can take a small letter for a capital, and with the typographic quotes that OCR reads
// straight quotes as made straight again.
QString comparable(QString text)
{
    text = text.toLower();
    text.remove(QRegularExpression(QStringLiteral("\\s+")));
    text.replace(QChar(0x2018), QLatin1Char('\'')).replace(QChar(0x2019), QLatin1Char('\''));
    text.replace(QChar(0x201c), QLatin1Char('"')).replace(QChar(0x201d), QLatin1Char('"'));
    return text;
}

// The fewest edits that make the expected text a part of the read one (an edit distance in
// which the read text's beginning and end cost nothing).
int editsToFind(const QString &expected, const QString &read)
{
    QList<int> previous(read.size() + 1, 0);
    QList<int> current(read.size() + 1);
    for (qsizetype i = 1; i <= expected.size(); ++i) {
        current[0] = int(i);
        for (qsizetype j = 1; j <= read.size(); ++j) {
            const int substitution = previous[j - 1] + (expected[i - 1] == read[j - 1] ? 0 : 1);
            current[j] = std::min({ substitution, previous[j] + 1, current[j - 1] + 1 });
        }
        std::swap(previous, current);
    }
    return *std::min_element(previous.cbegin(), previous.cend());
}

// The part of the screen given, once two shots a moment apart are the same: the window manager
// draws the frame after the box has mapped.
QImage settledShot(QScreen *screen, const QRect &area)
{
    QImage shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    for (int tries = 0; tries < 50; ++tries) {
        QTest::qWait(100);
        const QImage next
            = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
        if (next == shot)
            return shot;
        shot = next;
    }
    return shot;
}

enum class Layout { Line, Block };

// What tesseract reads in the image, enlarged as it reads small screen text best; at each of
// three sizes, as its slips differ from one size to another, where a cut text reads cut at all.
QStringList ocr(const QImage &image, Layout layout, const QString &folder)
{
    const QString file = folder + QStringLiteral("/shot.png");
    // Told whether to look for one line (a title bar) or a block of lines (a box's text).
    const QString pageSegmentation
        = layout == Layout::Line ? QStringLiteral("7") : QStringLiteral("6");
    QStringList readings;
    for (const int times : { 2, 3, 4 }) {
        if (!image.scaled(image.size() * times, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                 .save(file)) {
            qWarning("could not write %s", qPrintable(file));
            return {};
        }
        QProcess tesseract;
        tesseract.start(QStringLiteral("tesseract"),
            { file, QStringLiteral("stdout"), QStringLiteral("--psm"), pageSegmentation });
        if (!tesseract.waitForFinished(60000) || tesseract.exitStatus() != QProcess::NormalExit
            || tesseract.exitCode() != 0) {
            qWarning("tesseract failed: %s %s", qPrintable(tesseract.errorString()),
                tesseract.readAllStandardError().constData());
            return {};
        }
        readings.append(QString::fromUtf8(tesseract.readAllStandardOutput()));
    }
    return readings;
}

// Whether one of the readings holds the whole expected text, but for a misread.
bool readWhole(const QString &expected, const QStringList &readings)
{
    int fewest = int(expected.size());
    for (const QString &reading : readings)
        fewest = std::min(fewest, editsToFind(comparable(expected), comparable(reading)));
    if (fewest > misreadsAllowed)
        qWarning("%d characters read wrong at best of \"%s\" in:\n%s", fewest, qPrintable(expected),
            qPrintable(readings.join(QStringLiteral("\n---\n"))));
    return fewest <= misreadsAllowed;
}

// Whether the window manager has told the window its frame's size.
// Asked of the platform's window each time: the widget keeps the frame it last knew.
bool isFramed(const QWidget &window)
{
    return window.windowHandle() && window.windowHandle()->frameMargins().top() > 0;
}

} // namespace

class MessageBoxDrawnTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readsWhole_data();
    void readsWhole();

private:
    QString launcherCaption_;
};

void MessageBoxDrawnTest::initTestCase()
{
    prepareApplication();
    launcherCaption_ = QGuiApplication::applicationDisplayName();
    QVERIFY(!launcherCaption_.isEmpty());
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the X server and window manager that tests/harness/x-session gives");
    // The window manager starts beside the test: a window it frames as it opens says it runs.
    bool framed = false;
    for (int tries = 0; tries < 20 && !framed; ++tries) {
        QWidget probe;
        probe.resize(100, 100);
        probe.show();
        framed = QTest::qWaitFor([&] { return isFramed(probe); }, 1000);
    }
    QVERIFY2(framed, "no window manager frames the windows");
}

void MessageBoxDrawnTest::readsWhole_data()
{
    QTest::addColumn<QString>("caption"); // empty for the launcher's own
    QTest::addColumn<QString>("text");

    platform::ProgramEnd wineFailed;
    wineFailed.kind = platform::ProgramEnd::Kind::WineLoadFailed;
    // Markup in a path is shown as the characters it is made of.
    wineFailed.file = "/home/player/games/a <b>second</b> copy of the game/with a folder below it/"
                      "AndAFolderWhoseLongNameHasNoSpacesAtAll/Jazz2.exe";

    QTest::newRow("the launcher's caption over a short text")
        << QString() << failedStartMessage(platform::StartResult::Failed);
    QTest::newRow("a caption much longer than its text")
        << QStringLiteral("Skeldrum v1.2.3, built from a checkout with a rather long name")
        << failedStartMessage(platform::StartResult::Failed);
    QTest::newRow("a text of many lines")
        << QString() << failedStartMessage(platform::StartResult::Wine32Missing);
    QTest::newRow("a command with a long path") << QString() << loadFailureMessage(wineFailed);
}

void MessageBoxDrawnTest::readsWhole()
{
    QFETCH(QString, caption);
    QFETCH(QString, text);
    if (caption.isEmpty())
        caption = launcherCaption_;
    QGuiApplication::setApplicationDisplayName(caption);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    platform::MessageBox box(platform::MessageKind::Error, text, platform::MessageButtons::Ok);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTRY_VERIFY(isFramed(box));
    QScreen *screen = box.screen();
    QVERIFY(screen);
    const QRect frame = box.windowHandle()->frameGeometry();
    QVERIFY2(screen->geometry().contains(frame), "the box is not all on the screen");

    const QImage shot = settledShot(screen, frame);
    const int titleHeight = box.geometry().top() - frame.top();
    const QStringList title
        = ocr(shot.copy(0, 0, shot.width(), titleHeight), Layout::Line, folder.path());
    const QStringList body
        = ocr(shot.copy(0, titleHeight, shot.width(), shot.height() - titleHeight), Layout::Block,
            folder.path());
    box.close();

    QVERIFY2(readWhole(caption, title), "the title bar does not show the whole caption");
    QString shownText = text;
    shownText.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QVERIFY2(readWhole(shownText, body), "the box does not show its whole text");
}

QTEST_MAIN(MessageBoxDrawnTest)
#include "tst_messageboxdrawn.moc"
