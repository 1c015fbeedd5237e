// SPDX-License-Identifier: MIT

#include "label.h"

#include <QMouseEvent>

namespace platform {

Label::Label(QWidget *parent)
    : QLabel(parent)
{ }

void Label::setFontPixelSize(int pixels)
{
    fontPixelSize_ = pixels;
    applyFontPixelSize();
}

QColor Label::textColor() const
{
    return palette().color(QPalette::WindowText);
}

void Label::setTextColor(const QColor &color)
{
    QPalette coloured = palette();
    coloured.setColor(QPalette::WindowText, color);
    setPalette(coloured);
}

void Label::setAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    fitText();
}

void Label::setText(const QString &text)
{
    QLabel::setText(text);
    fitText();
}

void Label::fitText()
{
    // Until it is polished, just before it is first shown, the label's font and style are not
    // settled; measuring the text before then would only be thrown away, at a real cost.
    if (autoSize_ && testAttribute(Qt::WA_WState_Polished))
        resize(sizeHint());
}

void Label::applyFontPixelSize()
{
    if (fontPixelSize_ <= 0 || font().pixelSize() == fontPixelSize_)
        return;
    QFont sized = font();
    sized.setPixelSize(fontPixelSize_);
    setFont(sized);
}

bool Label::event(QEvent *event)
{
    // Polished once all of the description's properties are set, just before the first show;
    // the base class marks the label polished.
    const bool handled = QLabel::event(event);
    if (event->type() == QEvent::Polish)
        fitText();
    return handled;
}

void Label::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    // A font set after the size (by the description or the style) keeps the size in pixels.
    if (event->type() == QEvent::FontChange) {
        applyFontPixelSize();
        fitText();
    }
}

void Label::mousePressEvent(QMouseEvent *event)
{
    // Accepted, so that the release comes back to this label.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click)
        emit clicked();
}

void Label::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The release that follows belongs to the double-click, not to a click of its own.
    pressed_ = false;
    event->accept();
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

} // namespace platform
