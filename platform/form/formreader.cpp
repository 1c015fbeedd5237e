// SPDX-License-Identifier: MIT

#include "formreader.h"

#include "bitbutton.h"
#include "filenameedit.h"
#include "label.h"
#include "pagecontrol.h"
#include "radiobutton.h"

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QIODevice>
#include <QList>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QRect>
#include <QSize>
#include <QTabWidget>
#include <QVariant>
#include <QXmlStreamReader>

#include <optional>

namespace platform {

namespace {

// The classes a description may name for the controls inside the window.
QWidget *createControl(QStringView className, QWidget *parent)
{
    // The name must match in full, namespace included. The new control belongs to its parent, so a
    // description that fails half way leaves nothing for the reader to delete.
    if (className == u"QWidget")
        return new QWidget(parent);
    if (className == u"platform::FileNameEdit")
        return new FileNameEdit(parent);
    if (className == u"platform::BitButton")
        return new BitButton(parent);
    if (className == u"platform::RadioButton")
        return new RadioButton(parent);
    if (className == u"platform::Label")
        return new Label(parent);
    if (className == u"platform::PageControl")
        return new PageControl(parent);
    // Null makes readWidget report the class as unknown.
    return nullptr;
}

// What Designer writes beside the window that changes nothing in it.
bool isAcceptedTopLevelElement(QStringView name)
{
    for (const char16_t *accepted : { u"author", u"comment", u"exportmacro", u"resources",
             u"connections", u"customwidgets", u"designerdata", u"slots", u"layoutdefault",
             u"layoutfunction", u"pixmapfunction", u"includes" }) {
        if (name == accepted)
            return true;
    }
    return false;
}

// A name as the description writes it, "Scope::Key", without its scope.
QString withoutScope(QStringView name)
{
    // "Qt::AlignLeft" has its last colon at 3, so the text from 4 on, "AlignLeft", is kept.
    // Without a colon the index is -1, and the whole name is kept from 0.
    return name.mid(name.lastIndexOf(u':') + 1).trimmed().toString();
}

// The types between which toPropertyType lets a number be converted. Bool is not among them, so a
// <number> cannot set a truth value.
bool isNumeric(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Reads one description into one window, by recursive descent over a forward-only XML stream. On
// success a read method leaves the stream at the end tag of the element it was called for, so that
// its caller's loop goes on with the next sibling; on failure it has recorded a message and
// returns false, and each caller gives up in turn. References to other controls are only collected
// on the way and resolved at the end.
class FormReader
{
public:
    FormReader(QWidget *form, QIODevice *device)
        : form_(form)
        , xml_(device)
    { }
    // Runs on failure as well as success, so an early return from read() cannot leave the
    // application with the window's font.
    ~FormReader()
    {
        if (fontLent_)
            QApplication::setFont(applicationFont_);
    }
    // A copy would give the application's font back a second time, when its own life ended.
    FormReader(const FormReader &) = delete;
    FormReader &operator=(const FormReader &) = delete;

    QString read();

private:
    // A reference to a control by name, resolved once every control exists.
    struct NamedControl
    {
        // Kept as text, since the control may not exist yet when the reference is read; the line
        // is kept for a message given long after the stream has passed it.
        QString name;
        qint64 line = 0;
        QLabel *label = nullptr; // the label whose buddy it is, for a buddy
    };

    bool readUi();
    bool readWidget(QWidget *parent);
    bool readProperty(QWidget *widget, bool isWindow, std::optional<int> *currentIndex);
    bool readAttribute(QWidget *widget, QString *title);
    bool readValue(QVariant *value);
    bool readNumbers(const QList<QStringView> &names, QList<int> *numbers);
    bool readFont(QFont *font);
    bool readTabStops();
    bool toPropertyType(const QMetaProperty &property, QVariant *value);
    bool resolveNames();
    // A control lays its text out in the application's font while it is being built, before
    // it takes the window's own: with the window's font in its place for the while, no font is
    // loaded that the window never shows. Called as the first control is built, once the
    // window's properties, its font among them, are set; the destructor gives the application
    // its own font back, for the windows and message boxes that set none.
    void lendFormFontToApplication();

    // Records the message and returns false, so that a caller can write "return fail(...)". A
    // negative line stands for the reader's current one.
    bool fail(const QString &message, qint64 line = -1);
    // Fails with the reader's own error where the XML is not well formed.
    bool failIfMalformed();
    QString describe(const QWidget *widget) const;
    int readInteger(bool *ok);
    bool readBoolean(bool *ok);

    QWidget *form_;
    QXmlStreamReader xml_;
    // Empty as long as nothing has failed.
    QString error_;
    bool windowRead_ = false;
    bool fontLent_ = false;
    // Holds the application's own font only once fontLent_ is set.
    QFont applicationFont_;
    QString property_; // the property being read, for messages
    QString valueKind_; // the element of the value being read: "rect", "string", ...
    QList<NamedControl> buddies_;
    QList<NamedControl> tabStops_;
};

// Returns an empty string on success, else the first error. Names are resolved last, when the
// whole tree of controls is built and the XML is known to be well formed.
QString FormReader::read()
{
    if (!readUi())
        return error_;
    // Nothing but space may follow the description.
    while (!xml_.atEnd())
        xml_.readNext();
    // The loop above stops at the end of the document or at an error, so this check catches faults
    // after the closing </ui> too.
    if (failIfMalformed() || !resolveNames())
        return error_;
    return {};
}

bool FormReader::fail(const QString &message, qint64 line)
{
    // The first failure is the most precise, so a later one, met while the callers unwind, does
    // not replace it.
    if (error_.isEmpty())
        error_
            = QStringLiteral("line %1: %2").arg(line < 0 ? xml_.lineNumber() : line).arg(message);
    return false;
}

// Returns true when there is an error, the reverse of the read methods, which is why they end in
// "return !failIfMalformed()". readNextStartElement() gives false both at an end tag and at an
// error; only this check tells the two apart, so it follows each loop built on that call.
bool FormReader::failIfMalformed()
{
    if (!xml_.hasError())
        return false;
    fail(QStringLiteral("not a well-formed description: %1").arg(xml_.errorString()));
    return true;
}

QString FormReader::describe(const QWidget *widget) const
{
    return QStringLiteral("widget '%1' (%2)")
        .arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()));
}

bool FormReader::readUi()
{
    // No start element at all means either broken XML or a document without a root; the reader's
    // own error is preferred where it has one.
    if (!xml_.readNextStartElement()) {
        if (!failIfMalformed())
            fail(QStringLiteral("no <ui> element"));
        return false;
    }
    if (xml_.name() != u"ui")
        return fail(QStringLiteral("<%1> where <ui> was expected").arg(xml_.name()));
    while (xml_.readNextStartElement()) {
        const QStringView name = xml_.name();
        if (name == u"widget") {
            // A second window would be applied to the same form on top of the first.
            if (windowRead_)
                return fail(QStringLiteral("a second top-level <widget>"));
            windowRead_ = true;
            if (!readWidget(nullptr))
                return false;
        } else if (name == u"tabstops") {
            // The tab stops may stand before or after the widget, as they are only noted here.
            if (!readTabStops())
                return false;
        } else if (name == u"class" || isAcceptedTopLevelElement(name)) {
            // Moves past the element with everything inside it; otherwise the loop would take its
            // children for children of <ui>.
            xml_.skipCurrentElement();
        } else {
            return fail(QStringLiteral("unknown element <%1>").arg(name));
        }
    }
    if (failIfMalformed())
        return false;
    // An empty <ui> is well formed, yet would leave the window bare without a word.
    if (!windowRead_)
        return fail(QStringLiteral("no <widget> in the description"));
    return true;
}

// Called with no parent for the window itself, which exists already, and with one for each control
// inside it, which is created here. It calls itself for nested widgets, so a control's children
// are complete before the control itself is finished.
bool FormReader::readWidget(QWidget *parent)
{
    const QString className = xml_.attributes().value(QLatin1String("class")).toString();
    const QString name = xml_.attributes().value(QLatin1String("name")).toString();
    QWidget *widget = nullptr;
    if (!parent) {
        // The description's top-level widget is the window being built.
        if (!form_->inherits(className.toLatin1().constData()))
            return fail(QStringLiteral("the window, a %1, is no %2")
                            .arg(QString::fromLatin1(form_->metaObject()->className()), className));
        widget = form_;
    } else {
        // Done once, at the first control at any depth. The window's font property therefore has
        // to stand before its first child widget to be the one lent.
        if (!fontLent_)
            lendFormFontToApplication();
        widget = createControl(className, parent);
        if (!widget)
            return fail(QStringLiteral("widget '%1' of unknown class %2").arg(name, className));
    }
    // Set before anything else is read, as messages name the widget by it, and <zorder>, buddies
    // and tab stops find the control through it.
    widget->setObjectName(name);

    // These three are gathered while the children are read and applied after the loop. The title
    // is this widget's own, for when it is a page; the index is for when it is a tab widget.
    QString title;
    std::optional<int> currentIndex;
    QStringList raised;
    while (xml_.readNextStartElement()) {
        const QStringView element = xml_.name();
        bool read = true;
        if (element == u"property")
            read = readProperty(widget, !parent, &currentIndex);
        else if (element == u"attribute")
            read = readAttribute(widget, &title);
        else if (element == u"widget")
            read = readWidget(widget);
        else if (element == u"zorder")
            raised.append(xml_.readElementText());
        else
            return fail(
                QStringLiteral("unknown element <%1> in %2").arg(element, describe(widget)));
        // The call that failed has already recorded why.
        if (!read)
            return false;
    }
    if (failIfMalformed())
        return false;

    // Designer's stacking order: each named child raised above those before it.
    for (const QString &childName : std::as_const(raised)) {
        // Looks among the descendants read just now, so the names can be resolved only after the
        // loop.
        QWidget *child = widget->findChild<QWidget *>(childName);
        if (!child)
            return fail(QStringLiteral("<zorder> of %1 names no control: '%2'")
                            .arg(describe(widget), childName));
        // raise() puts the control on top of its siblings, so for the order a, b, c it is c that
        // ends on top.
        child->raise();
    }
    // A page is added to its tab widget once it holds its controls, and the page shown is
    // chosen once every page is there.
    if (auto *tabs = qobject_cast<QTabWidget *>(parent))
        tabs->addTab(widget, title);
    // Set by readProperty for a QTabWidget only, which is what makes the static cast valid. The
    // pages were added by the nested calls above; an index set before them would have had no page
    // to select.
    if (currentIndex)
        static_cast<QTabWidget *>(widget)->setCurrentIndex(*currentIndex);
    return true;
}

// The page is still a direct child of the tab widget here, because addTab(), which moves it into
// the widget's inner stack, comes only after its attributes are read. The test on the parent
// depends on that order.
bool FormReader::readAttribute(QWidget *widget, QString *title)
{
    property_ = xml_.attributes().value(QLatin1String("name")).toString();
    if (property_ != u"title" || !qobject_cast<QTabWidget *>(widget->parentWidget()))
        return fail(QStringLiteral("attribute '%1' of %2: only the pages of a tab widget have "
                                   "one, their title")
                        .arg(property_, describe(widget)));
    QVariant value;
    if (!readValue(&value))
        return false;
    if (value.metaType() != QMetaType::fromType<QString>())
        return fail(QStringLiteral("the title of %1 is a <%2>, not a <string>")
                        .arg(describe(widget), valueKind_));
    *title = value.toString();
    return true;
}

// Reads the value first, then decides what to do with it: note a buddy for later, keep a tab index
// for readWidget, resize the window, or write the property through Qt's meta-object system. A
// value is not written unless its kind suits the property's type.
bool FormReader::readProperty(QWidget *widget, bool isWindow, std::optional<int> *currentIndex)
{
    // Taken before the value is read, since by the time a message is needed the stream stands at
    // the end of the property.
    const qint64 line = xml_.lineNumber();
    property_ = xml_.attributes().value(QLatin1String("name")).toString();
    QVariant value;
    if (!readValue(&value))
        return false;
    const auto failHere = [&](const QString &why) {
        return fail(
            QStringLiteral("property '%1' of %2: %3").arg(property_, describe(widget), why), line);
    };

    // A label's buddy names another control, which may come later in the description.
    if (property_ == u"buddy") {
        // Checked ahead of the property lookup, because QLabel offers its buddy through setBuddy()
        // and not as a property.
        auto *label = qobject_cast<QLabel *>(widget);
        if (!label)
            return failHere(QStringLiteral("only a label has a buddy"));
        if (valueKind_ != u"cstring" && valueKind_ != u"string")
            return failHere(QStringLiteral("a <%1> names no control").arg(valueKind_));
        // The label is held by plain pointer; it belongs to the window, which outlives the reader.
        buddies_.append({ value.toString(), line, label });
        return true;
    }

    const QMetaObject *meta = widget->metaObject();
    // Negative for a name the class does not declare. Refusing it here matters, as setting it by
    // name would quietly create a dynamic property and hide a misspelling.
    const int index = meta->indexOfProperty(property_.toLatin1().constData());
    if (index < 0)
        return failHere(QStringLiteral("no such property"));
    const QMetaProperty property = meta->property(index);
    if (!property.isWritable())
        return failHere(QStringLiteral("the property cannot be set"));
    // Comes before the two special cases below, so that they can count on a real rectangle and a
    // real whole number.
    if (!toPropertyType(property, &value))
        return failHere(QStringLiteral("a <%1> of '%2' is not a %3")
                            .arg(valueKind_, value.toString(),
                                QString::fromLatin1(property.metaType().name())));

    // The window's place on the screen is its own to choose: only the size is applied.
    if (isWindow && property_ == u"geometry") {
        // A geometry of 10, 20, 400, 300 gives a window of 400 by 300, and the 10 and 20 are
        // dropped.
        widget->resize(value.toRect().size());
        return true;
    }
    // The page shown is chosen once the pages are there.
    if (property_ == u"currentIndex" && qobject_cast<QTabWidget *>(widget)) {
        *currentIndex = value.toInt();
        return true;
    }
    if (!property.write(widget, value))
        return failHere(QStringLiteral("the value was refused"));
    return true;
}

// Converts the value in place to the property's type, or returns false without a message, leaving
// the caller to report it. The rules are stricter than QVariant's own: a <string> of "12" does not
// set a number, although QVariant could convert it.
bool FormReader::toPropertyType(const QMetaProperty &property, QVariant *value)
{
    if (property.isEnumType()) {
        // Enums and sets by their key names, each with or without its scope.
        const QMetaEnum enumeration = property.enumerator();
        // A flag property takes only a <set>, and a plain enum only an <enum>.
        if (valueKind_ != (enumeration.isFlag() ? u"set" : u"enum"))
            return false;
        QStringList keys;
        // "Qt::AlignLeft|Qt::AlignTop" becomes the keys AlignLeft and AlignTop, which
        // keysToValue() below combines as 0x01 | 0x20 = 0x21.
        for (const QString &key : value->toString().split(QLatin1Char('|')))
            keys.append(withoutScope(key));
        bool ok = false;
        const int number = enumeration.isFlag()
            ? enumeration.keysToValue(keys.join(QLatin1Char('|')).toLatin1().constData(), &ok)
            : enumeration.keyToValue(keys.join(QString()).toLatin1().constData(), &ok);
        // An unknown key is an error, not a zero value.
        if (!ok)
            return false;
        // The number is turned into the property's own enum type, so that the variant carries the
        // type the property declares.
        QVariant converted(number);
        if (!converted.convert(property.metaType()))
            return false;
        *value = converted;
        return true;
    }
    // Both kinds are held as text, so without this test they would pass the next one and be
    // written into a string property.
    if (valueKind_ == u"enum" || valueKind_ == u"set")
        return false;
    if (value->metaType() == property.metaType())
        return true;
    // Lets a <number>, read as an int, set a property of type double, for example: 5 becomes 5.0.
    if (isNumeric(value->metaType()) && isNumeric(property.metaType()))
        return value->convert(property.metaType());
    // Designer writes a name for a byte-array property as a <cstring>.
    if (valueKind_ == u"cstring" && property.metaType() == QMetaType::fromType<QByteArray>()) {
        *value = value->toString().toUtf8();
        return true;
    }
    return false;
}

// Consumes the element up to its end tag. Space around the number is allowed; "1.5", an empty
// element or a number too large for an int sets ok to false and gives 0.
int FormReader::readInteger(bool *ok)
{
    const QString text = xml_.readElementText();
    return text.trimmed().toInt(ok);
}

// Designer writes a truth value as "true" or "false", and nothing else.
bool FormReader::readBoolean(bool *ok)
{
    const QString text = xml_.readElementText().trimmed();
    *ok = text == u"true" || text == u"false";
    // Also false when the text is neither word, so the result means something only if ok is true.
    return text == u"true";
}

// Called at the start tag of a property or attribute, it leaves the stream at that element's end
// tag. The result is typed by the value's element alone; whether the type suits the property is
// for toPropertyType to say.
bool FormReader::readValue(QVariant *value)
{
    if (!xml_.readNextStartElement()) {
        if (!failIfMalformed())
            fail(QStringLiteral("'%1' has no value").arg(property_));
        return false;
    }
    // Stays set after the return, as callers use it to tell apart kinds that give the same type,
    // and to word their messages.
    valueKind_ = xml_.name().toString();
    const qint64 line = xml_.lineNumber();
    // All four are held as a QString, and from here on only valueKind_ tells them apart.
    if (valueKind_ == u"string" || valueKind_ == u"cstring" || valueKind_ == u"enum"
        || valueKind_ == u"set") {
        *value = xml_.readElementText();
    } else if (valueKind_ == u"number") {
        bool ok = false;
        const int number = readInteger(&ok);
        if (!ok)
            return fail(QStringLiteral("'%1' is not a whole number").arg(property_), line);
        *value = number;
    } else if (valueKind_ == u"bool") {
        bool ok = false;
        const bool truth = readBoolean(&ok);
        if (!ok)
            return fail(QStringLiteral("'%1' is neither true nor false").arg(property_), line);
        *value = truth;
    } else if (valueKind_ == u"rect") {
        QList<int> numbers;
        // The numbers come back in the order of the names given, whatever their order in the
        // description, so the indexes below are fixed.
        if (!readNumbers({ u"x", u"y", u"width", u"height" }, &numbers))
            return false;
        *value = QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
    } else if (valueKind_ == u"size") {
        QList<int> numbers;
        if (!readNumbers({ u"width", u"height" }, &numbers))
            return false;
        *value = QSize(numbers[0], numbers[1]);
    } else if (valueKind_ == u"color") {
        // An attribute of the <color> tag itself, so it is fetched before readNumbers moves on to
        // the child elements. Without it the colour is opaque, 255.
        const QStringView alphaText = xml_.attributes().value(QLatin1String("alpha"));
        bool alphaOk = true;
        const int alpha = alphaText.isEmpty() ? 255 : alphaText.toInt(&alphaOk);
        QList<int> numbers;
        if (!readNumbers({ u"red", u"green", u"blue" }, &numbers))
            return false;
        // QColor is invalid when a component lies outside 0 to 255, so a red of 256 is reported
        // below and not clipped.
        const QColor color(numbers[0], numbers[1], numbers[2], alpha);
        if (!alphaOk || !color.isValid())
            return fail(QStringLiteral("'%1' is not a colour").arg(property_), line);
        *value = color;
    } else if (valueKind_ == u"font") {
        QFont font;
        if (!readFont(&font))
            return false;
        *value = font;
    } else {
        return fail(
            QStringLiteral("'%1' has a value of unknown kind <%2>").arg(property_, valueKind_),
            line);
    }
    // Reading an element's text can fail inside the reader and still return a string; this one
    // check covers all the kinds above.
    if (failIfMalformed())
        return false;
    // One value a property: the property's element ends here.
    if (xml_.readNextStartElement())
        return fail(QStringLiteral("'%1' has more than one value").arg(property_));
    // False from the call above may mean the end of the property or broken XML, hence the last
    // check.
    return !failIfMalformed();
}

// Reads child elements that each hold a whole number. Each name must appear exactly once, in any
// order, and nothing else may appear; on success the list holds one number per name.
bool FormReader::readNumbers(const QList<QStringView> &names, QList<int> *numbers)
{
    const qint64 line = xml_.lineNumber();
    // An empty optional marks a number not yet seen, which a plain 0 could not, as 0 is a valid
    // coordinate.
    QList<std::optional<int>> found(names.size());
    while (xml_.readNextStartElement()) {
        const qsizetype index = names.indexOf(xml_.name());
        // Refuses both a name not in the list and one that has already been read.
        if (index < 0 || found[index])
            return fail(QStringLiteral("'%1': <%2> has no place in a <%3>")
                            .arg(property_, xml_.name(), valueKind_));
        bool ok = false;
        found[index] = readInteger(&ok);
        // The message takes the name from the list, since the reader has moved past the element's
        // start tag.
        if (!ok)
            return fail(
                QStringLiteral("'%1': <%2> is not a whole number").arg(property_, names[index]));
    }
    if (failIfMalformed())
        return false;
    numbers->clear();
    for (qsizetype i = 0; i < names.size(); ++i) {
        // A <rect> with x, y and width alone stops at the fourth name: it "is x, y, width, height,
        // and lacks <height>", reported at the line noted on entry.
        if (!found[i]) {
            QStringList expected;
            for (const QStringView name : names)
                expected.append(name.toString());
            return fail(
                QStringLiteral("'%1': a <%2> is %3, and lacks <%4>")
                    .arg(property_, valueKind_, expected.join(QStringLiteral(", ")), names[i]),
                line);
        }
        numbers->append(*found[i]);
    }
    return true;
}

bool FormReader::readFont(QFont *font)
{
    // Only what the description gives is set, so that the rest comes from the parent's font.
    while (xml_.readNextStartElement()) {
        const QStringView field = xml_.name();
        if (field == u"family") {
            font->setFamily(xml_.readElementText());
            continue;
        }
        if (field == u"pointsize") {
            bool ok = false;
            const int size = readInteger(&ok);
            // QFont ignores a size of zero or less, so it is refused here, where the line can
            // still be told.
            if (!ok || size <= 0)
                return fail(
                    QStringLiteral("'%1': the point size is no positive number").arg(property_));
            font->setPointSize(size);
            continue;
        }
        // The four truth-valued fields differ only in the setter they call. Choosing it first lets
        // one piece of code read and check the value for all of them.
        void (QFont::*setter)(bool) = nullptr;
        if (field == u"bold")
            setter = &QFont::setBold;
        else if (field == u"italic")
            setter = &QFont::setItalic;
        else if (field == u"underline")
            setter = &QFont::setUnderline;
        else if (field == u"strikeout")
            setter = &QFont::setStrikeOut;
        else
            return fail(QStringLiteral("'%1': unknown font field <%2>").arg(property_, field));
        bool ok = false;
        const bool truth = readBoolean(&ok);
        if (!ok)
            return fail(
                QStringLiteral("'%1': <%2> is neither true nor false").arg(property_, field));
        (font->*setter)(truth);
    }
    return !failIfMalformed();
}

// Keeps the order of the elements, as that order is the tab order. Whether the names exist is
// checked in resolveNames.
bool FormReader::readTabStops()
{
    while (xml_.readNextStartElement()) {
        if (xml_.name() != u"tabstop")
            return fail(QStringLiteral("unknown element <%1> in <tabstops>").arg(xml_.name()));
        // Noted before the text is read, which may carry the reader to a later line.
        const qint64 line = xml_.lineNumber();
        tabStops_.append({ xml_.readElementText().trimmed(), line });
    }
    return !failIfMalformed();
}

// Runs once, after the whole description has been read, so a reference may point forward as well
// as back. The first name without a control ends the work with a message at the line where it was
// written.
bool FormReader::resolveNames()
{
    const auto find = [this](const NamedControl &reference) {
        // findChild() takes a null name to match any child, so an empty one is answered with null
        // here and reported like a missing control.
        return reference.name.isEmpty() ? nullptr : form_->findChild<QWidget *>(reference.name);
    };
    for (const NamedControl &buddy : std::as_const(buddies_)) {
        QWidget *control = find(buddy);
        if (!control)
            return fail(QStringLiteral("the buddy of %1 names no control: '%2'")
                            .arg(describe(buddy.label), buddy.name),
                buddy.line);
        // From here on the label's access key gives the focus to that control.
        buddy.label->setBuddy(control);
    }
    QWidget *previous = nullptr;
    for (const NamedControl &stop : std::as_const(tabStops_)) {
        QWidget *control = find(stop);
        if (!control)
            return fail(
                QStringLiteral("a tab stop names no control: '%1'").arg(stop.name), stop.line);
        // Stops A, B and C give the calls (A, B) and (B, C). setTabOrder() places the second
        // control after the first, so the pairs must be made from the front of the chain on; the
        // first stop has none before it.
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
    return true;
}

// The application's font is saved before it is replaced, and the flag keeps readWidget from
// calling this again, which would save the lent font as the application's own.
void FormReader::lendFormFontToApplication()
{
    fontLent_ = true;
    applicationFont_ = QApplication::font();
    QApplication::setFont(form_->font());
}

} // namespace

// Returns an empty string on success, else the error with its line. The reader lives only for this
// call, so the application has its own font back on return. After a failure the form keeps the
// controls built so far; nothing is undone.
QString readForm(QWidget *form, QIODevice *device)
{
    FormReader reader(form, device);
    return reader.read();
}

// Reads the description from the Qt resources compiled into the program, under the class name
// given. An empty string means success.
QString loadForm(QWidget *form, const QString &className)
{
    QFile description(QStringLiteral(":/FORMDATA/") + className);
    if (!description.open(QIODevice::ReadOnly))
        return QStringLiteral("no window description for %1: %2")
            .arg(className, description.errorString());
    // The messages nest: the class is named here, while the line and the cause come from the
    // reader.
    const QString error = readForm(form, &description);
    if (!error.isEmpty())
        return QStringLiteral("cannot load the window description of %1: %2").arg(className, error);
    return {};
}

} // namespace platform
