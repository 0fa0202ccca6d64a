#pragma once

// The address removal screen: chosen addresses taken out of a site.
// Until it is built the window only says that it comes in a later version.

#include "ui/pendingform.h"

#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class TFormAddressRemove : public PendingForm
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit TFormAddressRemove(OrvaneHandlerClass &handler, QObject *parent = nullptr);
    ~TFormAddressRemove() override;
    static TFormAddressRemove *create(QQmlEngine *, QJSEngine *);
};
