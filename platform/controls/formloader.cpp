// SPDX-License-Identifier: MIT

#include "formloader.h"

#include "bitbutton.h"
#include "filenameedit.h"
#include "label.h"
#include "pagecontrol.h"
#include "radiobutton.h"

#include <QApplication>
#include <QFile>
#include <QUiLoader>

namespace platform {

namespace {

class FormBuilder : public QUiLoader
{
public:
    explicit FormBuilder(QWidget *form)
        : form_(form)
    { }

    QWidget *createWidget(const QString &className, QWidget *parent, const QString &name) override
    {
        const bool isWindow = !parent && !rootGiven_;
        if (!isWindow && !fontLent_)
            lendFormFontToApplication();
        QWidget *widget = nullptr;
        if (isWindow) {
            // The description's top-level widget is the window being built.
            rootGiven_ = true;
            if (!form_->inherits(className.toLatin1().constData()))
                return nullptr;
            widget = form_;
        } else if (className == QLatin1String("platform::FileNameEdit")) {
            widget = new FileNameEdit(parent);
        } else if (className == QLatin1String("platform::BitButton")) {
            widget = new BitButton(parent);
        } else if (className == QLatin1String("platform::RadioButton")) {
            widget = new RadioButton(parent);
        } else if (className == QLatin1String("platform::Label")) {
            widget = new Label(parent);
        } else if (className == QLatin1String("platform::PageControl")) {
            widget = new PageControl(parent);
        } else {
            return QUiLoader::createWidget(className, parent, name);
        }
        widget->setObjectName(name);
        return widget;
    }

    ~FormBuilder() override
    {
        if (fontLent_)
            QApplication::setFont(applicationFont_);
    }

private:
    // A control lays its text out in the application's font while it is being built, before
    // it takes the window's own: with the window's font in its place for the while, no font
    // is loaded that the window never shows. The window's properties, its font among them,
    // are set before its first control is built. The application's own font comes back once
    // the window is built, for the windows and message boxes that set none.
    void lendFormFontToApplication()
    {
        fontLent_ = true;
        applicationFont_ = QApplication::font();
        QApplication::setFont(form_->font());
    }

    QWidget *form_;
    bool rootGiven_ = false;
    bool fontLent_ = false;
    QFont applicationFont_;
};

} // namespace

QString loadForm(QWidget *form, const QString &className)
{
    QFile description(QStringLiteral(":/FORMDATA/") + className);
    if (!description.open(QIODevice::ReadOnly))
        return QStringLiteral("no window description for %1: %2")
            .arg(className, description.errorString());

    // The loader's constructor looks for Qt Designer plugins under every library path, which
    // costs time and memory at start-up; none is needed, so let it find none.
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    FormBuilder builder(form);
    QCoreApplication::setLibraryPaths(libraryPaths);

    if (builder.load(&description) != form)
        return QStringLiteral("cannot load the window description of %1: %2")
            .arg(className, builder.errorString());
    return {};
}

QString ControlFinder::error() const
{
    if (missing_.isEmpty())
        return {};
    return QStringLiteral("controls missing from the window: ")
        + missing_.join(QLatin1String(", "));
}

} // namespace platform
