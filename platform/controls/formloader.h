// SPDX-License-Identifier: MIT
// Windows built from their descriptions.
//
// A window description is a Qt Designer form registered as the resource
// ":/FORMDATA/<class name>". Loading it into an existing window gives that window the
// description's properties and creates every control in it as a child, with the controls of
// this folder (file-name edits, stock buttons, radio buttons, labels) standing in for the
// Qt classes they extend.

#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace platform {

// Loads the description registered for className into form. Returns an error text, empty
// when the whole description was applied.
QString loadForm(QWidget *form, const QString &className);

// Finds the controls of a loaded window by name, collecting the names of those missing or of
// another kind.
class ControlFinder
{
public:
    explicit ControlFinder(QWidget *form)
        : form_(form)
    { }

    template <typename Control>
    void find(Control *&field, const char *name)
    {
        field = form_->findChild<Control *>(QLatin1String(name));
        if (!field)
            missing_.append(QLatin1String(name));
    }

    // Empty when every control was found.
    QString error() const;

private:
    QWidget *form_;
    QStringList missing_;
};

} // namespace platform
