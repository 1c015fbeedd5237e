// SPDX-License-Identifier: MIT
// Reads a window description, a Qt Designer form (":/FORMDATA/<class name>"), into an existing
// window: the controls made by class name, their properties set through Qt's property system,
// buddies and tab order applied last, as Designer means them. Anything it does not know is an
// error, never skipped.

#pragma once

#include <QString>

class QIODevice;
class QWidget;

namespace platform {

// Reads the description in device into form. Returns an error text naming the line, the
// element and the property where it applies; empty when the whole description was applied.
QString readForm(QWidget *form, QIODevice *device);

// Reads the description registered for className into form. Returns an error text, empty when
// the whole description was applied.
QString loadForm(QWidget *form, const QString &className);

} // namespace platform
