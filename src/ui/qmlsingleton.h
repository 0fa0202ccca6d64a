#pragma once

// The controllers are made by main() before the QML engine exists, with the handler they work
// on; QML reaches each one as a singleton through its static create(), which hands out that
// same object and keeps its ownership in C++.

#include <QJSEngine>

template<typename T> T *existingSingleton(T *instance)
{
    Q_ASSERT_X(instance, "existingSingleton", "the controller must exist before QML asks for it");
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}
