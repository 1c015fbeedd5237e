// SPDX-License-Identifier: MIT
// A push button of a stock kind, which brings the style's glyph and, for some kinds, an action.

#pragma once

#include <QPushButton>

namespace platform {

class BitButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(Kind kind READ kind WRITE setKind)

public:
    enum class Kind {
        Custom, // no glyph, no action of its own
        OK, // the stock OK glyph
        Close, // the stock close glyph; a click closes the button's window
    };
    Q_ENUM(Kind)

    explicit BitButton(QWidget *parent = nullptr);

    Kind kind() const { return kind_; }
    void setKind(Kind kind);

private:
    Kind kind_ = Kind::Custom;
};

} // namespace platform
