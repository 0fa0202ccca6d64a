#pragma once

// Finding the items of the real QML in the GUI tests.

#include <QQuickItem>
#include <QString>

// The first item of that object name in the item tree below `item` (itself included), or null.
inline QQuickItem *itemNamed(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = itemNamed(child, name))
            return found;
    }
    return nullptr;
}
