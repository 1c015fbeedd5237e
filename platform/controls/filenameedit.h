// SPDX-License-Identifier: MIT
// A file-name field with a browse button to its right, in the same parent. A confirmed browse
// moves the current folder to the chosen file's, as Windows' open dialog does; Alt+Down or F4
// browses, as the button takes no focus; a file dropped from a file manager becomes the text.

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
