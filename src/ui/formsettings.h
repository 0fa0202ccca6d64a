#pragma once

// The settings screen: the selected site's details, the user's own account and the language.
// Until it is built the window only says that it comes in a later version.

#include "ui/pendingform.h"

#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class TFormSettings : public PendingForm
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit TFormSettings(OrvaneHandlerClass &handler, QObject *parent = nullptr);
    ~TFormSettings() override;
    static TFormSettings *create(QQmlEngine *, QJSEngine *);
};
