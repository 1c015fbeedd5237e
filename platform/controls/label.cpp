// SPDX-License-Identifier: MIT

#include "label.h"

#include "contrast.h"
#include "labelaccessible.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

namespace platform {

Label::Label(QWidget *parent)
    : QLabel(parent)
{
    static const bool factoryInstalled = [] {
        installLabelAccessibleFactory();
        return true;
    }();
    Q_UNUSED(factoryInstalled)
}

void Label::activate()
{
    switch (activation_) {
    case Activation::None:
        break;
    case Activation::Click:
        emit clicked();
        break;
    case Activation::DoubleClick:
        emit doubleClicked();
        break;
    }
}

bool Label::showActions(const QList<Label *> &labels, const QPoint &at, QWidget *window)
{
    // A popup of the window, as a desktop (Wayland's among them) places it next to its window.
    QMenu menu(window);
    QPointer<Label> chosen;
    for (Label *label : labels) {
        if (label->activation() == Activation::None)
            continue;
        QAction *action = menu.addAction(label->actionText());
        connect(action, &QAction::triggered, label, [&chosen, label] { chosen = label; });
    }
    if (menu.isEmpty())
        return false;
    menu.exec(at);
    // Once the menu is gone, so that the boxes of the action stand alone.
    if (chosen)
        chosen->activate();
    return true;
}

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
    const QColor themed = inherited.color(QPalette::WindowText);
    // A colour that is the theme's own is shown whatever its contrast, so the rule is not
    // worked out for it: that would bring in the maths library's power tables at start.
    const QColor shown = textColor_ == themed || contrastRatio(textColor_, background) >= readable
        ? textColor_
        : themed;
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

void Label::contextMenuEvent(QContextMenuEvent *event)
{
    if (showActions({ this }, event->globalPos(), window()))
        event->accept();
    else
        QLabel::contextMenuEvent(event);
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
