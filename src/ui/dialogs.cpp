#include "ui/dialogs.h"

#include "api/handler.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>
#include <QVariantMap>
#include <QWindow>

namespace {

// The windows of the dialogs themselves (Dialogs.qml), which never own a dialog.
bool isDialogWindow(const QWindow *window)
{
    const QString name = window->objectName();
    return name == QLatin1String("dialogBox") || name == QLatin1String("fileChooserWindow");
}
} // namespace

DialogsController::DialogsController(QObject *parent)
    : QObject(parent)
{
    if (qGuiApp) {
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
                &DialogsController::windowFocused);
    }
}

void DialogsController::windowFocused(QWindow *window)
{
    if (window && !isDialogWindow(window))
        setOwner(window);
}

void DialogsController::settleOwner()
{
    if (m_owner && m_owner->isVisible())
        return;
    if (!qGuiApp)
        return;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && !isDialogWindow(window)) {
            setOwner(window);
            return;
        }
    }
}

void DialogsController::setOwner(QWindow *window)
{
    if (m_owner == window)
        return;
    m_owner = window;
    emit ownerWindowChanged();
}

void DialogsController::showMessage(const QString &text)
{
    Request r;
    r.kind = Message;
    r.text = text;
    enqueue(std::move(r));
}

void DialogsController::inputQuery(const QString &caption, const QList<InputQueryField> &fields,
                                   InputQueryDone done)
{
    Request r;
    r.kind = Input;
    r.caption = caption;
    r.fields = fields;
    r.inputDone = std::move(done);
    enqueue(std::move(r));
}

void DialogsController::confirm(const QString &text, ConfirmDone done)
{
    Request r;
    r.kind = Confirm;
    r.text = text;
    r.confirmDone = std::move(done);
    enqueue(std::move(r));
}

void DialogsController::chooseFile(const QString &caption, const QStringList &nameFilters,
                                   FileChosen done)
{
    Request r;
    r.kind = File;
    r.caption = caption;
    r.nameFilters = nameFilters;
    r.fileDone = std::move(done);
    enqueue(std::move(r));
}

void DialogsController::openUrl(const QString &url)
{
    QDesktopServices::openUrl(QUrl(url));
}

void DialogsController::enqueue(Request request)
{
    m_queue.push_back(std::move(request));
    // A dialog already on show stays until it is answered: what the user is typing there is
    // left alone, and only the count of waiting dialogs changes.
    if (m_queue.size() == 1) {
        settleOwner();
        emit currentChanged();
    }
    emit pendingChanged();
}

DialogsController::Kind DialogsController::kind() const
{
    return m_queue.empty() ? None : m_queue.front().kind;
}

QString DialogsController::caption() const
{
    return m_queue.empty() ? QString() : m_queue.front().caption;
}

QString DialogsController::text() const
{
    return m_queue.empty() ? QString() : m_queue.front().text;
}

QVariantList DialogsController::fields() const
{
    QVariantList list;
    if (m_queue.empty())
        return list;
    for (const InputQueryField &f : m_queue.front().fields) {
        list.append(QVariantMap{{QStringLiteral("prompt"), f.prompt},
                                {QStringLiteral("value"), f.value},
                                {QStringLiteral("password"), f.password}});
    }
    return list;
}

QStringList DialogsController::nameFilters() const
{
    return m_queue.empty() ? QStringList() : m_queue.front().nameFilters;
}

void DialogsController::setFieldValue(int index, const QString &value)
{
    // Only the fields of the input query on show can be typed into; the view's list of fields
    // is not rebuilt for a keystroke, so no change signal here.
    if (m_queue.empty() || m_queue.front().kind != Input)
        return;
    // A reference, not a copy: the typed text has to land in the queued request, because finish
    // reads the values from there.
    QList<InputQueryField> &fields = m_queue.front().fields;
    if (index >= 0 && index < fields.size())
        fields[index].value = value;
}

DialogsController::Request DialogsController::takeCurrent()
{
    Request r = std::move(m_queue.front());
    m_queue.pop_front();
    if (!m_queue.empty())
        settleOwner();
    emit currentChanged();
    emit pendingChanged();
    return r;
}

void DialogsController::finish(Request &r, bool ok, const QString &path)
{
    switch (r.kind) {
    case Input:
        if (r.inputDone) {
            // The values are passed in field order even when the query was cancelled, so the
            // callback has to look at ok first.
            QStringList values;
            for (const InputQueryField &f : std::as_const(r.fields))
                values.append(f.value);
            r.inputDone(ok, values);
        }
        break;
    case Confirm:
        if (r.confirmDone)
            r.confirmDone(ok);
        break;
    case File:
        // A cancelled choice reaches the callback as an empty path, as there is no separate flag.
        if (r.fileDone)
            r.fileDone(ok ? path : QString());
        break;
    case Message:
    case None:
        break;
    }
}

void DialogsController::accept()
{
    // A file request cannot be accepted without a path, so it stays in the queue until acceptFile
    // or reject.
    if (m_queue.empty() || m_queue.front().kind == File)
        return;
    Request r = takeCurrent();
    finish(r, true, QString());
}

void DialogsController::reject()
{
    if (m_queue.empty())
        return;
    Request r = takeCurrent();
    finish(r, false, QString());
}

void DialogsController::acceptFile(const QUrl &file)
{
    if (m_queue.empty() || m_queue.front().kind != File)
        return;
    Request r = takeCurrent();
    const QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
    finish(r, !path.isEmpty(), path);
}
