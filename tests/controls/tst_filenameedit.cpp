// SPDX-License-Identifier: MIT
// The file-name field on its own: its browse button beside it, the open dialog it shows, and the
// files dropped on it.

#include "filenameedit.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

class FileNameEditTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void browseButtonStaysBesideTheField();
    void browseDialog_data();
    void browseDialog();
    void browseKeysDoNothingWhileTheFieldIsDisabled();
    void longPathIsKeptWhole();
    void otherKeysWithAltDoNotBrowse();
    void dropping_data();
    void dropping();

private:
    int dialogsOpenedBy(const std::function<void()> &keys);
    std::unique_ptr<QWidget> page_;
    platform::FileNameEdit *edit_ = nullptr;
};

void FileNameEditTest::init()
{
    page_ = std::make_unique<QWidget>();
    page_->resize(240, 120);
    edit_ = new platform::FileNameEdit(page_.get());
    edit_->setGeometry(84, 44, 104, 23);
    page_->show();
    QVERIFY(QTest::qWaitForWindowActive(page_.get()));
}

void FileNameEditTest::cleanup()
{
    page_.reset();
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void FileNameEditTest::browseButtonStaysBesideTheField()
{
    QToolButton *browse = edit_->browseButton();
    QVERIFY(browse);
    QCOMPARE(browse->geometry(), QRect(188, 44, 23, 23));
    // It shows what it is for ("..."), not a blank face.
    QToolButton blank(page_.get());
    blank.setGeometry(browse->geometry());
    QVERIFY(browse->grab().toImage() != blank.grab().toImage());
    edit_->setGeometry(10, 60, 120, 30);
    edit_->setBrowseButtonWidth(24);
    QCOMPARE(browse->geometry(), QRect(130, 60, 24, 30));
    edit_->hide();
    QVERIFY(!browse->isVisible());
    edit_->show();
    QVERIFY(browse->isVisible());
    edit_->setEnabled(false);
    QVERIFY(!browse->isEnabled());
    // Read out by what it browses for, not as "...".
    edit_->setFilter(QStringLiteral("Jazz2 level file|*.j2l|All files|*.*"));
    QCOMPARE(QAccessible::queryAccessibleInterface(browse)->text(QAccessible::Name),
        QStringLiteral("Browse for Jazz2 level file"));
}

void FileNameEditTest::browseDialog_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("nameFilters");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QKeyCombination>("key"); // in the field; none for a click on the button

    // "*.*" is every file on Windows; elsewhere every file is "*".
#ifdef Q_OS_WIN
    const QString allFiles = QStringLiteral("All files (*.*)");
#else
    const QString allFiles = QStringLiteral("All files (*)");
#endif
    const QString program = QStringLiteral("Jazz2 exe file|jazz2.exe|All files|*.*");
    const QStringList programFilters { QStringLiteral("Jazz2 exe file (jazz2.exe)"), allFiles };
    const QKeyCombination click(Qt::Key_unknown);
    QTest::newRow("clicked, accepted") << program << programFilters << true << click;
    QTest::newRow("clicked, cancelled") << program << programFilters << false << click;
    QTest::newRow("Alt+Down, accepted")
        << program << programFilters << true << QKeyCombination(Qt::AltModifier, Qt::Key_Down);
    QTest::newRow("keypad Alt+Down, cancelled")
        << program << programFilters << false
        << QKeyCombination(Qt::AltModifier | Qt::KeypadModifier, Qt::Key_Down);
    QTest::newRow("F4, cancelled")
        << program << programFilters << false << QKeyCombination(Qt::Key_F4);
    // Patterns of one pair separated by semicolons, as the system's dialog takes them.
    QTest::newRow("several patterns, a pair each")
        << QStringLiteral("Levels|*.j2l;*.J2L|Episodes|*.j2e")
        << QStringList { QStringLiteral("Levels (*.j2l *.J2L)"),
               QStringLiteral("Episodes (*.j2e)") }
        << true << click;
}

void FileNameEditTest::browseDialog()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, nameFilters);
    QFETCH(bool, accept);
    QFETCH(QKeyCombination, key);

    QTemporaryDir games;
    QVERIFY(games.isValid());
    const QString before = QDir::currentPath();
    platform::FileNameEdit *edit = edit_;
    edit->setFilter(filter);
    const QString typed = games.filePath(QStringLiteral("typed by hand.j2l"));
    edit->setText(typed);
    const QString chosen = games.filePath(QStringLiteral("Game Folder/chosen file"));
    QVERIFY(QDir().mkpath(QFileInfo(chosen).absolutePath()));

    // What the dialog shows is written down and the dialog answered at once, and checked once
    // it has closed: a check that failed inside the dialog's event loop would leave it open.
    struct
    {
        bool seen = false;
        QStringList nameFilters;
        QString selectedNameFilter;
        QFileDialog::FileMode fileMode = QFileDialog::Directory;
        QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptSave;
        QString initialFile;
    } shown;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || shown.seen)
            return;
        shown = { true, dialog->nameFilters(), dialog->selectedNameFilter(), dialog->fileMode(),
            dialog->acceptMode(), dialog->selectedFiles().value(0) };
        // Typed into the dialog's name field and confirmed, as a player would.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (accept && name) {
            name->setText(chosen);
            QTest::keyClick(name, Qt::Key_Return);
        }
        if (dialog->isVisible())
            dialog->reject();
    });
    answer.start(5);
    if (key.key() == Qt::Key_unknown) {
        QTest::mouseClick(edit->browseButton(), Qt::LeftButton);
    } else {
        edit->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(edit, key.key(), key.keyboardModifiers());
    }
    answer.stop();

    QVERIFY(shown.seen);
    QCOMPARE(shown.nameFilters, nameFilters);
    QCOMPARE(shown.selectedNameFilter, nameFilters.first());
    QCOMPARE(shown.fileMode, QFileDialog::AnyFile);
    QCOMPARE(shown.acceptMode, QFileDialog::AcceptOpen);
    QCOMPARE(shown.initialFile, typed);
#ifdef Q_OS_WIN
    // Windows' own dialog opens there, which Qt cannot answer from inside the program; the
    // Windows download's test answers it through the X server under Wine.
    QDir::setCurrent(before);
    QSKIP("answered through the system's own dialog by launcher_under_wine");
#endif
    if (accept) {
        QCOMPARE(edit->text(), chosen);
        QCOMPARE(QDir::currentPath(), QFileInfo(chosen).absolutePath());
    } else {
        QCOMPARE(edit->text(), typed);
        QCOMPARE(QDir::currentPath(), before);
    }
    QDir::setCurrent(before);
}

void FileNameEditTest::dropping_data()
{
    QTest::addColumn<QByteArray>("uriList"); // as file managers send it; none when empty
    QTest::addColumn<QString>("plainText"); // the copy as plain text that many send too
    QTest::addColumn<Qt::DropActions>("offered");
    QTest::addColumn<QString>("before");
    QTest::addColumn<Qt::KeyboardModifiers>("held");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<Qt::DropAction>("taken"); // what the file manager is told was done

    const QString typed = QStringLiteral("C:\\Games\\old.exe");
    const QByteArray file = "file:///home/me/Jazz%202/jazz2.exe\r\n";
    const QString path = QDir::toNativeSeparators(QStringLiteral("/home/me/Jazz 2/jazz2.exe"));
    // A file manager offers to copy, move or link; with Shift held, it proposes to move, and
    // pcmanfm then offers to move only. Explorer proposes to move within one drive, and offers
    // the others too.
    const Qt::DropActions any = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    QTest::newRow("one file, as a URI list")
        << file << QString() << any << typed << none << true << path << Qt::CopyAction;
    QTest::newRow("one file, as a URI list and as text")
        << file << QString::fromLatin1(file.trimmed()) << any << typed << none << true << path
        << Qt::CopyAction;
    QTest::newRow("one file, a move proposed and a copy offered")
        << file << QString() << any << typed << shift << true << path << Qt::CopyAction;
    QTest::newRow("escapes, a space and letters beyond ASCII")
        << QByteArray("file:///tmp/J%C3%A1t%C3%A9k%20%2550/%E2%98%85.j2l\r\n") << QString() << any
        << QString() << none << true
        << QDir::toNativeSeparators(QString::fromUtf8("/tmp/J\u00e1t\u00e9k %50/\u2605.j2l"))
        << Qt::CopyAction;
    QTest::newRow("two files") << QByteArray("file:///home/me/a.j2l\r\nfile:///home/me/b.j2l\r\n")
                               << QStringLiteral("file:///home/me/a.j2l\nfile:///home/me/b.j2l")
                               << any << typed << none << false << typed << Qt::IgnoreAction;
    QTest::newRow("a web address") << QByteArray("https://example.org/jazz2.exe\r\n")
                                   << QStringLiteral("https://example.org/jazz2.exe") << any
                                   << typed << none << false << typed << Qt::IgnoreAction;
    QTest::newRow("one file, offered to move only")
        << file << QString() << Qt::DropActions(Qt::MoveAction) << typed << shift << false << typed
        << Qt::IgnoreAction;
    QTest::newRow("one file, offered to link only")
        << file << QString() << Qt::DropActions(Qt::LinkAction) << typed << none << true << path
        << Qt::LinkAction;
    QTest::newRow("plain text that is no address")
        << QByteArray() << QStringLiteral("castle.j2l") << any << QString() << none << true
        << QStringLiteral("castle.j2l") << Qt::CopyAction;
}

void FileNameEditTest::dropping()
{
    QFETCH(QByteArray, uriList);
    QFETCH(QString, plainText);
    QFETCH(Qt::DropActions, offered);
    QFETCH(QString, before);
    QFETCH(Qt::KeyboardModifiers, held);
    QFETCH(bool, accepted);
    QFETCH(QString, after);
    QFETCH(Qt::DropAction, taken);

    platform::FileNameEdit *field = edit_;
    field->setText(before);
    const QString folder = QDir::currentPath();

    QMimeData data;
    if (!uriList.isEmpty())
        data.setData(QStringLiteral("text/uri-list"), uriList);
    if (!plainText.isNull())
        data.setText(plainText);
    const QPoint at = field->rect().center();
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, held);
    QApplication::sendEvent(field, &enter);
    QCOMPARE(enter.isAccepted(), accepted);
    if (accepted) {
        QDragMoveEvent move(at, offered, &data, Qt::LeftButton, held);
        QApplication::sendEvent(field, &move);
        QVERIFY(move.isAccepted());
        QDropEvent drop(at, offered, &data, Qt::LeftButton, held);
        if (held & Qt::ShiftModifier)
            QCOMPARE(drop.proposedAction(), Qt::MoveAction);
        QApplication::sendEvent(field, &drop);
        QVERIFY(drop.isAccepted());
        // The file stays where the file manager has it.
        QCOMPARE(drop.dropAction(), taken);
    }
    QCOMPARE(field->text(), after);
    // Only a browse moves the current folder.
    QCOMPARE(QDir::currentPath(), folder);
}

// How many file dialogs the keys open, each answered at once.
int FileNameEditTest::dialogsOpenedBy(const std::function<void()> &keys)
{
    int opened = 0;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&opened] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            ++opened;
            dialog->reject();
        }
    });
    answer.start(5);
    edit_->setFocus(Qt::MouseFocusReason);
    keys();
    return opened;
}

void FileNameEditTest::otherKeysWithAltDoNotBrowse()
{
    // Alt is pressed first, as a keyboard sends it, for an access key or for Alt+Down alike.
    QCOMPARE(dialogsOpenedBy([this] {
        QTest::keyClick(edit_, Qt::Key_R, Qt::AltModifier);
        QTest::keyClick(edit_, Qt::Key_Up, Qt::AltModifier);
    }),
        0);
}

void FileNameEditTest::longPathIsKeptWhole()
{
    // Longer than a line edit keeps by default (32767), as a pasted path may be.
    const QString path = QStringLiteral("/home/me/") + QString(40000, QLatin1Char('a'));
    QApplication::clipboard()->setText(path);
    edit_->clear();
    edit_->setFocus(Qt::MouseFocusReason);
    QTest::keySequence(edit_, QKeySequence::Paste);
    QCOMPARE(edit_->text(), path);
}

void FileNameEditTest::browseKeysDoNothingWhileTheFieldIsDisabled()
{
    edit_->browseButton()->setEnabled(false);
    QCOMPARE(dialogsOpenedBy([this] {
        QTest::keyClick(edit_, Qt::Key_Down, Qt::AltModifier);
        QTest::keyClick(edit_, Qt::Key_F4);
    }),
        0);
}

QTEST_MAIN(FileNameEditTest)
#include "tst_filenameedit.moc"
