// SPDX-License-Identifier: MIT

#include "label.h"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white), as WCAG 2
// defines it.
double contrast(const QColor &one, const QColor &other)
{
    const auto luminance = [](const QColor &colour) {
        const auto linear = [](float channel) {
            return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        const QColor rgb = colour.toRgb();
        return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF())
            + 0.0722 * linear(rgb.blueF());
    };
    const double a = luminance(one);
    const double b = luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace

Label::Label(QWidget *parent)
    : QLabel(parent)
{ }

void Label::setFontPixelSize(int pixels)
{
    fontPixelSize_ = pixels;
    applyFontPixelSize();
}

void Label::setTextColor(const QColor &color)
{
    textColor_ = color;
    applyTextColor();
}

void Label::applyTextColor()
{
    if (!textColor_.isValid())
        return;
    // What the label would show without a colour of its own: its parent's palette, which the
    // desktop's theme sets, and the background the parent paints behind the label.
    const QWidget *under = parentWidget();
    const QPalette inherited = under ? under->palette() : QPalette();
    const QColor background = inherited.color(under ? under->backgroundRole() : QPalette::Window);
    constexpr double readable = 4.5;
    const QColor shown = contrast(textColor_, background) >= readable
        ? textColor_
        : inherited.color(QPalette::WindowText);
    QPalette coloured = palette();
    coloured.setColor(QPalette::WindowText, shown);
    setPalette(coloured);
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
    if (testAttribute(Qt::WA_WState_Polished))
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
    // The desktop's colours, or the label's place, changed: the colour asked for may read
    // there now, or no longer.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        applyTextColor();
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
