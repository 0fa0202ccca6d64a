#include "ui/passwordaccessibility.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QCoreApplication>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPointer>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

// TextInput's echo modes: only Normal shows what was typed.
constexpr int NormalEcho = 0;

bool isTextInput(QObject *object)
{
    return object->inherits("QQuickTextInput");
}

bool hidesItsText(QObject *field)
{
    return field->property("echoMode").toInt() != NormalEcho;
}

class PasswordFieldAccessible : public QAccessibleObject
{
public:
    explicit PasswordFieldAccessible(QQuickItem *field)
        : QAccessibleObject(field)
    {}

    QWindow *window() const override { return field() ? field()->window() : nullptr; }

    // The nearest enclosing item that assistive tools see, or the window when there is none.
    QAccessibleInterface *parent() const override
    {
        QQuickItem *item = field();
        if (!item)
            return nullptr;
        QQuickWindow *window = item->window();
        QQuickItem *content = window ? window->contentItem() : nullptr;
        for (QQuickItem *up = item->parentItem(); up && up != content; up = up->parentItem()) {
            if (QAccessibleInterface *seen = QAccessible::queryAccessibleInterface(up))
                return seen;
        }
        return window ? QAccessible::queryAccessibleInterface(window) : nullptr;
    }
    // The field's own decorations (an icon, the placeholder) say nothing a tool needs.
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    // Only the field's name: never its text, nor anything derived from it.
    QString text(QAccessible::Text t) const override
    {
        QQuickItem *item = field();
        if (!item || t != QAccessible::Name)
            return {};
        const QString named =
            QQmlProperty(item, QStringLiteral("Accessible.name"), qmlContext(item))
                .read()
                .toString();
        return named.isEmpty() ? item->property("placeholderText").toString() : named;
    }
    void setText(QAccessible::Text, const QString &) override {}

    QAccessible::Role role() const override { return QAccessible::EditableText; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.passwordEdit = true;
        s.editable = true;
        QQuickItem *item = field();
        if (!item) {
            s.invalid = true;
            return s;
        }
        s.readOnly = item->property("readOnly").toBool();
        s.disabled = !item->isEnabled();
        s.focusable = item->isEnabled();
        s.focused = item->hasActiveFocus();
        s.invisible = !item->isVisible();
        return s;
    }

    QRect rect() const override
    {
        QQuickItem *item = field();
        if (!item || !item->window())
            return {};
        const QRectF inScene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        return QRect(item->window()->mapToGlobal(inScene.topLeft().toPoint()),
                     inScene.size().toSize());
    }

private:
    QQuickItem *field() const { return static_cast<QQuickItem *>(object()); }
};

// Qt keeps the first interface made for an object. A field's interface is often made while its
// QML is still being set up (its accessible name arrives before its echo mode), and some fields
// bind their echo mode, so when the echo mode changes this drops the interface made for the old
// one, and the next question makes the right one.
class EchoModeWatcher : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void watch(QObject *field)
    {
        const QMetaObject *meta = field->metaObject();
        const QMetaMethod changed =
            meta->property(meta->indexOfProperty("echoMode")).notifySignal();
        static const QMetaMethod forget =
            staticMetaObject.method(staticMetaObject.indexOfSlot("forgetInterface()"));
        if (changed.isValid())
            connect(field, changed, this, forget, Qt::UniqueConnection);
    }

private slots:
    void forgetInterface()
    {
        if (QAccessibleInterface *old = QAccessible::queryAccessibleInterface(sender()))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
    }
};

QPointer<EchoModeWatcher> echoModeWatcher;

QAccessibleInterface *passwordFieldFactory(const QString &, QObject *object)
{
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item || !isTextInput(item))
        return nullptr;
    if (echoModeWatcher)
        echoModeWatcher->watch(item);
    return hidesItsText(item) ? new PasswordFieldAccessible(item) : nullptr;
}

} // namespace

void installPasswordAccessibility()
{
    if (!echoModeWatcher)
        echoModeWatcher = new EchoModeWatcher(QCoreApplication::instance());
    // The newest factory is asked first, before Qt Quick's.
    QAccessible::removeFactory(passwordFieldFactory);
    QAccessible::installFactory(passwordFieldFactory);
}

#include "passwordaccessibility.moc"
