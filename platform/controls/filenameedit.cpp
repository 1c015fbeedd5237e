// SPDX-License-Identifier: MIT

#include "filenameedit.h"

#include <QDir>
#include <QDropEvent>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QToolButton>

#include <limits>

namespace platform {

namespace {

// The filter as the file dialog takes it, "Description (pattern)" for each pair.
QStringList dialogNameFilters(const QString &filter)
{
    const QStringList items = filter.split(QLatin1Char('|'));
    QStringList nameFilters;
    for (qsizetype i = 0; i + 1 < items.size(); i += 2) {
        QString patterns = items.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
#ifndef Q_OS_WIN
        // "*.*" means every file on Windows, but only names with a dot elsewhere.
        if (patterns == QLatin1String("*.*"))
            patterns = QStringLiteral("*");
#endif
        nameFilters.append(QStringLiteral("%1 (%2)").arg(items.at(i), patterns));
    }
    return nameFilters;
}

} // namespace

FileNameEdit::FileNameEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // A path is kept whole however long it is: a pasted one is never cut short without a word.
    setMaxLength(std::numeric_limits<int>::max());
    if (!parent)
        return;
    browseButton_ = new QToolButton(parent);
    browseButton_->setText(QStringLiteral("..."));
    browseButton_->setToolTip(tr("Browse"));
    browseButton_->setAccessibleName(tr("Browse"));
    // Reached by the mouse, or by the field's keys, as the field is the tab stop.
    browseButton_->setFocusPolicy(Qt::NoFocus);
    setAccessibleDescription(tr("Press Alt+Down or F4 to browse"));
    connect(browseButton_, &QToolButton::clicked, this, &FileNameEdit::browse);
    placeBrowseButton();
}

FileNameEdit::~FileNameEdit()
{
    delete browseButton_;
}

void FileNameEdit::setFilter(const QString &filter)
{
    filter_ = filter;
    // A screen reader reads the button out by its name, which says what it browses for; its
    // text alone, "...", would be read as dots.
    if (!browseButton_)
        return;
    const QString firstDescription = filter.section(QLatin1Char('|'), 0, 0);
    browseButton_->setAccessibleName(
        firstDescription.isEmpty() ? tr("Browse") : tr("Browse for %1").arg(firstDescription));
}

void FileNameEdit::setBrowseButtonWidth(int width)
{
    browseButtonWidth_ = width;
    placeBrowseButton();
}

bool FileNameEdit::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        placeBrowseButton();
        break;
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (browseButton_)
            browseButton_->setVisible(event->type() == QEvent::ShowToParent);
        break;
    case QEvent::EnabledChange:
        if (browseButton_)
            browseButton_->setEnabled(isEnabled());
        break;
    default:
        break;
    }
    return QLineEdit::event(event);
}

void FileNameEdit::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool browseKey = (event->key() == Qt::Key_Down && modifiers == Qt::AltModifier)
        || (event->key() == Qt::Key_F4 && modifiers == Qt::NoModifier);
    if (browseKey && browseButton_ && browseButton_->isEnabled()) {
        event->accept();
        browseButton_->click();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

bool FileNameEdit::acceptPlaces(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile()) {
        event->ignore();
        return false;
    }
    // A copy, never a move: the file manager must leave the file where it is. A drag that
    // offers only to move it (Shift held in a file manager) is refused, as a file manager that
    // is told it was moved removes the file.
    if (event->possibleActions() & Qt::CopyAction) {
        event->setDropAction(Qt::CopyAction);
    } else if (event->possibleActions() & Qt::LinkAction) {
        event->setDropAction(Qt::LinkAction);
    } else {
        event->ignore();
        return false;
    }
    event->accept();
    return true;
}

void FileNameEdit::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        acceptPlaces(event);
    else
        QLineEdit::dragEnterEvent(event);
}

void FileNameEdit::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasUrls())
        acceptPlaces(event);
    else
        QLineEdit::dragMoveEvent(event);
}

void FileNameEdit::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasUrls()) {
        QLineEdit::dropEvent(event);
        return;
    }
    if (!acceptPlaces(event))
        return;
    // As if typed over the whole field: it can be undone, and the field says it was edited.
    selectAll();
    insert(QDir::toNativeSeparators(event->mimeData()->urls().constFirst().toLocalFile()));
}

void FileNameEdit::placeBrowseButton()
{
    if (browseButton_)
        browseButton_->setGeometry(geometry().right() + 1, y(), browseButtonWidth_, height());
}

void FileNameEdit::browse()
{
    QFileDialog dialog(window());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The chosen file need not exist, as with a plain open dialog without further options.
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList nameFilters = dialogNameFilters(filter_);
    if (!nameFilters.isEmpty()) {
        dialog.setNameFilters(nameFilters);
        dialog.selectNameFilter(nameFilters.constFirst());
    }
    if (!text().isEmpty())
        dialog.selectFile(text());

    if (dialog.exec() != QDialog::Accepted)
        return;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.constFirst().isEmpty())
        return;

    const QFileInfo file(chosen.constFirst());
    setText(QDir::toNativeSeparators(file.absoluteFilePath()));
    // The system's open dialog leaves the process in the chosen file's folder, and programs
    // are started in the current folder; do the same here. A folder that cannot be entered leaves
    // the current one in place, which is all the system dialog would do either.
    if (!QDir::setCurrent(file.absolutePath()))
        return;
}

} // namespace platform
