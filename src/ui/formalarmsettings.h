#pragma once

// The alarm settings screen: the notification rules of the selected site.
// Until it is built the window only says that it comes in a later version.

#include "ui/pendingform.h"

#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class TFormAlarmSettings : public PendingForm
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit TFormAlarmSettings(OrvaneHandlerClass &handler, QObject *parent = nullptr);
    ~TFormAlarmSettings() override;
    static TFormAlarmSettings *create(QQmlEngine *, QJSEngine *);
};
