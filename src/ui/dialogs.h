#pragma once

// The dialogs every screen and the response handling use: message boxes, input queries, Yes/No
// questions and the file chooser, all without blocking, and opening a link with the system's
// program for it. Requests wait in a queue and the view (Dialogs.qml) shows the oldest one in a
// small window of its own; the answer goes to the callback of that request, after the request
// has left the queue, so that a callback may ask the next question at once.

#include "api/views.h"
#include "ui/qmlsingleton.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

#include <deque>

class QQmlEngine;
class QJSEngine;
class QUrl;

class DialogsController : public QObject, public Dialogs, public QmlSingleton<DialogsController>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(Kind kind READ kind NOTIFY currentChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY currentChanged)
    Q_PROPERTY(QString text READ text NOTIFY currentChanged)
    // The fields of an input query: [{prompt, value, password}].
    Q_PROPERTY(QVariantList fields READ fields NOTIFY currentChanged)
    Q_PROPERTY(QStringList nameFilters READ nameFilters NOTIFY currentChanged)
    Q_PROPERTY(int pending READ pending NOTIFY pendingChanged)
    // The screen window the operator works in. The dialog windows are transient for it, so that
    // they are mapped on a real display (a window declared inside an item that is in no window
    // is never shown), a window manager keeps them above it, and they are centred over it.
    Q_PROPERTY(QWindow *ownerWindow READ ownerWindow NOTIFY ownerWindowChanged)

public:
    enum Kind { None, Message, Input, Confirm, File };
    Q_ENUM(Kind)

    // No default constructor on purpose: QML would make a second controller of its own with it
    // instead of asking create() for this one.
    explicit DialogsController(QObject *parent);

    // Dialogs
    void showMessage(const QString &text) override;
    void inputQuery(const QString &caption, const QList<InputQueryField> &fields,
                    InputQueryDone done) override;
    void confirm(const QString &text, ConfirmDone done) override;
    void chooseFile(const QString &caption, const QStringList &nameFilters,
                    FileChosen done) override;
    void openUrl(const QString &url) override;

    // The dialog on show: the oldest one asked for.
    Kind kind() const;
    QString caption() const;
    QString text() const;
    QVariantList fields() const;
    QStringList nameFilters() const;
    // How many dialogs wait, the one on show included.
    int pending() const { return int(m_queue.size()); }
    QWindow *ownerWindow() const { return m_owner; }

    // The view's events. A field's text as the user types it.
    Q_INVOKABLE void setFieldValue(int index, const QString &value);
    // OK of a message or an input query, Yes of a question (Enter does the same).
    Q_INVOKABLE void accept();
    // Cancel, No, Esc or the window closed.
    Q_INVOKABLE void reject();
    // The file chooser closed with a file.
    Q_INVOKABLE void acceptFile(const QUrl &file);

signals:
    // Another dialog is on show (or none is).
    void currentChanged();
    void pendingChanged();
    void ownerWindowChanged();

private:
    struct Request
    {
        Kind kind = None;
        QString caption;
        QString text;
        QList<InputQueryField> fields;
        QStringList nameFilters;
        InputQueryDone inputDone;
        ConfirmDone confirmDone;
        FileChosen fileDone;
    };

    void enqueue(Request request);
    // Takes the dialog on show off the queue, lets the view show the next one and hands back
    // the request so that its callback can be run.
    Request takeCurrent();
    static void finish(Request &request, bool ok, const QString &path);
    // A window that got the keyboard: remembered as the owner unless it is a dialog's own.
    void windowFocused(QWindow *window);
    // Before a dialog shows: the owner is the last screen window that had the keyboard while it
    // is still on show, else the first screen window on show.
    void settleOwner();
    void setOwner(QWindow *window);

    std::deque<Request> m_queue;
    QPointer<QWindow> m_owner;
};
