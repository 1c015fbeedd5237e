// SPDX-License-Identifier: MIT
// Reads a window description, a Qt Designer form, into an existing window. A program's own
// descriptions are resources, ":/FORMDATA/<class name>".
//
// The description's top-level widget is the window itself; every widget inside it is made by
// class name from the controls of this folder (and plain QWidget for pages), and its
// properties are set through Qt's property system, by the property's own type: enums and sets
// by their key names. Page titles go to the tab widget that holds the pages, label buddies and
// the tab order are applied once every control exists, as Designer means them.
//
// Anything the reader does not know is an error, never skipped: an unknown element, class or
// property, a value of a kind the property does not take or that does not convert, a name that
// names no control, and XML that is not well formed. Elements that Designer writes and that
// change nothing here (resources, connections, custom widget declarations, ...) are accepted.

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
