#pragma once

// The sites screen: the customer's sites, created, changed and deleted.
// Until it is built the window only says that it comes in a later version.

#include "ui/pendingform.h"

#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class TFormSites : public PendingForm
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit TFormSites(OrvaneHandlerClass &handler, QObject *parent = nullptr);
    ~TFormSites() override;
    static TFormSites *create(QQmlEngine *, QJSEngine *);
};
