#pragma once

// The screens shown as pages of the program's one window, in the order they were shown: the
// screen shown last is the page on top. A screen that hides leaves the stack from wherever it
// is in it, and the page below it is on top again. The window's title is the top page's.

#include "ui/qmlsingleton.h"

#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QtQml/qqmlregistration.h>

class ScreenController;
class QQmlEngine;
class QJSEngine;

class ScreenStack : public QObject, public QmlSingleton<ScreenStack>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The pages, the one on top last; QML reads them only.
    Q_PROPERTY(QQmlListProperty<ScreenController> pages READ pages NOTIFY pagesChanged)
    Q_PROPERTY(ScreenController *top READ top NOTIFY pagesChanged)

public:
    // No default constructor: QML would make a stack of its own with it instead of asking
    // create() for this one.
    explicit ScreenStack(QObject *parent);

    // A screen that is a page of the window. Screens that are already shown go on the stack
    // in the order they are added.
    void add(ScreenController &screen);

    QQmlListProperty<ScreenController> pages();
    // The page on top, or null while no screen is shown.
    ScreenController *top() const { return m_pages.isEmpty() ? nullptr : m_pages.last(); }

    // The operator closed the window: the program ends.
    Q_INVOKABLE void closeWindow();

signals:
    void pagesChanged();
    void quitRequested();

private:
    void screenShownOrHidden(ScreenController *screen);

    QList<ScreenController *> m_pages;
};
