// SPDX-License-Identifier: MIT

#include "stockglyphs.h"

#include <QImageReader>

namespace platform {

QImage stockGlyphImage(const char *name, int size)
{
    const QString file
        = QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-%1-%2.png")
              .arg(QLatin1String(name))
              .arg(size);
    // Read as the PNG it is: left to guess, Qt would load every image-format plugin on the
    // system to ask each whether the file is theirs.
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace platform
