// SPDX-License-Identifier: MIT
// A text label sized to its text, whose clicks and double-clicks can be its action. A colour it
// is given is kept only where it reads against its background (WCAG's 4.5:1). An action is
// reached without a mouse through a screen reader's "Press" or the context menu (Form).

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
    // What the label's action is: nothing, or what a click or a double-click on it does.
    Q_PROPERTY(Activation activation READ activation WRITE setActivation)
    // The action's name, as a menu shows it and a screen reader says it.
    Q_PROPERTY(QString actionText READ actionText WRITE setActionText)

public:
    enum class Activation {
        None, // a click is only a click
        Click, // a click is the label's action
        DoubleClick, // a double-click is the label's action
    };
    Q_ENUM(Activation)

    explicit Label(QWidget *parent = nullptr);

    int fontPixelSize() const { return fontPixelSize_; }
    void setFontPixelSize(int pixels);
    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor &color);

    // Changing the text goes through here, so that the label can fit it.
    void setText(const QString &text);

    Activation activation() const { return activation_; }
    void setActivation(Activation activation) { activation_ = activation; }
    QString actionText() const { return actionText_; }
    void setActionText(const QString &text) { actionText_ = text; }

    // Does what the click or double-click of the label's activation does.
    void activate();

    // Shows a menu of the actions of the labels given that have one, a popup of the window at
    // the point of the screen; chosen, an action is done once the menu has closed. False when
    // none has one.
    static bool showActions(const QList<Label *> &labels, const QPoint &at, QWidget *window);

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
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void applyFontPixelSize();
    void applyTextColor();
    void fitText();

    QColor textColor_; // invalid: the palette's own

    int fontPixelSize_ = 0;
    bool pressed_ = false;
    Activation activation_ = Activation::None;
    QString actionText_;
};

} // namespace platform
