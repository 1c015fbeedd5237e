// SPDX-License-Identifier: MIT
// Finds the controls of a window read from its description (formreader.h) by name, collecting
// the names of those missing or of another kind, so that all of them are reported at once.

#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace platform {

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
    QString error() const
    {
        if (missing_.isEmpty())
            return {};
        return QStringLiteral("controls missing from the window: ")
            + missing_.join(QLatin1String(", "));
    }

private:
    QWidget *form_;
    QStringList missing_;
};

} // namespace platform
