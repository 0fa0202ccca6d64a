#pragma once

// The controllers are made by the program (ClientScreens) before the QML engine exists, with
// the handler they work on; QML reaches each one as a singleton through its static create(),
// which hands out that same object and keeps its ownership in C++.
//
//   class SitesScreen : public ScreenController, public QmlSingleton<SitesScreen>
//   {
//       Q_OBJECT
//       QML_ELEMENT
//       QML_SINGLETON
//       ...
//
// A controller made this way has no default constructor: QML would make a second one of its
// own with it instead of asking create() for this one.

#include <QJSEngine>

class QQmlEngine;

template<typename T> class QmlSingleton
{
public:
    // The controller that exists, for QML; there must be one.
    static T *create(QQmlEngine *, QJSEngine *)
    {
        Q_ASSERT_X(slot(), "QmlSingleton::create",
                   "the controller must exist before QML asks for it");
        // Made whole by now, so it can be taken as the controller it is.
        T *instance = static_cast<T *>(slot());
        QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
        return instance;
    }

protected:
    // While this part is made, the controller around it is not yet: it is kept as this part.
    QmlSingleton() { slot() = this; }
    ~QmlSingleton()
    {
        if (slot() == this)
            slot() = nullptr;
    }
    QmlSingleton(const QmlSingleton &) = delete;
    QmlSingleton &operator=(const QmlSingleton &) = delete;

private:
    // The one controller of that kind, the one made last while several exist (as in tests).
    static QmlSingleton *&slot()
    {
        static QmlSingleton *instance = nullptr;
        return instance;
    }
};
