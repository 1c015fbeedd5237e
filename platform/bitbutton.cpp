// SPDX-License-Identifier: MIT

#include "bitbutton.h"

#include <QStyle>

namespace platform {

// Gives a push button a stock glyph and, for one kind, a closing action: setKind() stores the kind
// and swaps the icon, while the click handler connected once here reads the stored kind at each
// click.
BitButton::BitButton(QWidget *parent)
    : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, [this] {
        if (kind_ == Kind::Close)
            window()->close();
    });
}

void BitButton::setKind(Kind kind)
{
    kind_ = kind;
    switch (kind) {
    case Kind::Custom:
        // The empty icon removes a glyph left by an earlier kind.
        setIcon(QIcon());
        break;
    case Kind::OK:
        setIcon(style()->standardIcon(QStyle::SP_DialogOkButton, nullptr, this));
        break;
    case Kind::Close:
        setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton, nullptr, this));
        break;
    }
}

} // namespace platform
