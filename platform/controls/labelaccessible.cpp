// SPDX-License-Identifier: MIT

#include "labelaccessible.h"

#include "label.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace platform {

namespace {

// A label as assistive technology sees it: as Qt's own, a piece of static text named by its text
// that labels its buddy, and with the action to press it when it has one. Its action is looked up
// at each question, as the description sets it after the label is made.
class LabelAccessible : public QAccessibleWidget
{
public:
    explicit LabelAccessible(Label *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    { }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && label()->accessibleName().isEmpty())
            return label()->text();
        return QAccessibleWidget::text(kind);
    }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override
    {
        auto related = QAccessibleWidget::relations(match);
        if (match & QAccessible::Labelled) {
            if (QWidget *buddy = label()->buddy())
                related.append(
                    { QAccessible::queryAccessibleInterface(buddy), QAccessible::Labelled });
        }
        return related;
    }

    QStringList actionNames() const override
    {
        if (label()->activation() == Label::Activation::None)
            return QAccessibleWidget::actionNames();
        return QStringList { pressAction() } + QAccessibleWidget::actionNames();
    }

    QString localizedActionDescription(const QString &action) const override
    {
        if (action == pressAction())
            return label()->actionText();
        return QAccessibleWidget::localizedActionDescription(action);
    }

    void doAction(const QString &action) override
    {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // From the event loop, as a click comes: the action's boxes are modal, and a screen
        // reader waits for its call to return.
        QMetaObject::invokeMethod(label(), &Label::activate, Qt::QueuedConnection);
    }

private:
    Label *label() const { return static_cast<Label *>(widget()); }
};

QAccessibleInterface *createLabelAccessible(const QString &className, QObject *object)
{
    auto *label = qobject_cast<Label *>(object);
    if (className != QLatin1String("platform::Label") || !label)
        return nullptr;
    return new LabelAccessible(label);
}

} // namespace

void installLabelAccessibleFactory()
{
    QAccessible::installFactory(createLabelAccessible);
}

} // namespace platform
