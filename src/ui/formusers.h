#pragma once

// The users screen: the customer's users with their rights and sites.
// Until it is built the window only says that it comes in a later version.

#include "ui/pendingform.h"

#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class TFormUsers : public PendingForm
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit TFormUsers(OrvaneHandlerClass &handler, QObject *parent = nullptr);
    ~TFormUsers() override;
    static TFormUsers *create(QQmlEngine *, QJSEngine *);
};
