// SPDX-License-Identifier: MIT
// A single-line file-name field with a browse button directly to its right.
//
// The field's own geometry is that of the text field; the browse button, as high as the field
// and browseButtonWidth wide, sits beside it in the same parent and follows it.
//
// A confirmed browse also makes the chosen file's folder the process's current folder, as the
// Windows open dialog does; a program started afterwards starts there.
//
// The browse button takes no focus, as the field is the tab stop: Alt+Down or F4 in the field
// presses it, as on Windows for a field with a button, and the field's accessible description
// says so.
//
// A file dropped on the field from a file manager (or Explorer) becomes its text, as the local
// path, as if it had been typed, and as a copy; a drop of anything else that names places (a web
// address, several files), or one that may only move the file, is refused, and plain text is
// inserted as text.

#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

namespace platform {

class FileNameEdit : public QLineEdit
{
    Q_OBJECT
    // The browse dialog's filter: description and pattern pairs, every item separated from the
    // next by a vertical bar, as in "Text files|*.txt|All files|*.*".
    Q_PROPERTY(QString filter READ filter WRITE setFilter)
    Q_PROPERTY(int browseButtonWidth READ browseButtonWidth WRITE setBrowseButtonWidth)

public:
    explicit FileNameEdit(QWidget *parent = nullptr);
    ~FileNameEdit() override;

    QString filter() const { return filter_; }
    void setFilter(const QString &filter);
    int browseButtonWidth() const { return browseButtonWidth_; }
    void setBrowseButtonWidth(int width);

    QToolButton *browseButton() const { return browseButton_; }

    // Opens the file dialog; accepting puts the chosen file's full path in the field and moves
    // the process's current folder to that file's folder.
    void browse();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void placeBrowseButton();
    // Takes a drag of places: true when it carries one local file, which then is what a drop
    // puts in the field; false when it carries places of another kind, or several.
    static bool acceptPlaces(QDropEvent *event);

    QString filter_;
    int browseButtonWidth_ = 23;
    QPointer<QToolButton> browseButton_;
};

} // namespace platform
