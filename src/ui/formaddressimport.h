#pragma once

// The address import screen: addresses from an installation's export file into a site.
// Until it is built the window only says that it comes in a later version.

#include "ui/pendingform.h"

#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class TFormAddressImport : public PendingForm
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit TFormAddressImport(OrvaneHandlerClass &handler, QObject *parent = nullptr);
    ~TFormAddressImport() override;
    static TFormAddressImport *create(QQmlEngine *, QJSEngine *);
};
