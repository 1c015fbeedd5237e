// SPDX-License-Identifier: MIT
// A text label that reports mouse clicks and double-clicks, and whose font size can be given
// in pixels by the window description. It sizes itself to its text, so that the text shows
// whole in the user's fonts; the description gives its top-left corner.
//
// A text colour the description gives is kept where it reads against the background the label
// stands on (a contrast of 4.5:1 at least, as WCAG asks of text); where it does not, on a dark
// desktop for black text, the palette's own text colour is shown instead.

#pragma once

#include <QLabel>

namespace platform {

class Label : public QLabel
{
    Q_OBJECT
    // Character height in pixels; 0 keeps the size of the label's font.
    Q_PROPERTY(int fontPixelSize READ fontPixelSize WRITE setFontPixelSize)
    // The colour asked for; the one shown is the palette's WindowText.
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    // Declared again so that text set by name, as the window description does, is fitted too.
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit Label(QWidget *parent = nullptr);

    int fontPixelSize() const { return fontPixelSize_; }
    void setFontPixelSize(int pixels);
    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor &color);

    // Changing the text goes through here, so that the label can fit it.
    void setText(const QString &text);

signals:
    // A press and release of the left button inside the label, except the second click of a
    // double-click, which is reported as doubleClicked() instead.
    void clicked();
    void doubleClicked();

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void applyFontPixelSize();
    void applyTextColor();
    void fitText();

    QColor textColor_; // invalid: the palette's own

    int fontPixelSize_ = 0;
    bool pressed_ = false;
};

} // namespace platform
