// SPDX-License-Identifier: MIT

#include "bitbutton.h"

#include "stockglyphs.h"

#include <QIcon>
#include <QPixmap>
#include <QStyle>

namespace platform {

namespace {

// The style's own glyph for a stock button. With a desktop icon theme the style takes it from
// the theme. Without one, Qt falls back to "hicolor", which holds no stock glyphs, and finds
// that out only after reading the theme's whole index and trying thousands of file names; the
// style then draws its built-in glyph, which is taken directly here.
QIcon stockGlyph(QStyle::StandardPixmap glyph, const char *builtInName, const QWidget *button)
{
    const QString theme = QIcon::themeName();
    if (theme.isEmpty() || theme == QLatin1String("hicolor")) {
        QIcon builtIn;
        for (const int size : { 16, 32 }) { // for normal and doubled pixel densities
            const QImage image = stockGlyphImage(builtInName, size);
            if (!image.isNull())
                builtIn.addPixmap(QPixmap::fromImage(image));
        }
        if (!builtIn.isNull())
            return builtIn;
    }
    return button->style()->standardIcon(glyph, nullptr, button);
}

} // namespace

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
        setIcon(QIcon());
        break;
    case Kind::OK:
        setIcon(stockGlyph(QStyle::SP_DialogOkButton, "ok", this));
        break;
    case Kind::Close:
        setIcon(stockGlyph(QStyle::SP_DialogCloseButton, "close", this));
        break;
    }
}

} // namespace platform
