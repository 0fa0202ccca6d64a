/*
 * Lets QML reach the alarm settings form that C++ constructed: the constructor stores it in a
 * file-local pointer, and create looks there.
 */
#include "ui/formalarmsettings.h"

#include "ui/qmlsingleton.h"

namespace {
TFormAlarmSettings *s_instance = nullptr;
}

TFormAlarmSettings::TFormAlarmSettings(OrvaneHandlerClass &handler, QObject *parent)
    : PendingForm(handler, QStringLiteral("LANG_ALARMSETTINGS_CAPTION"), 648, 480, parent)
{
    s_instance = this;
}

TFormAlarmSettings::~TFormAlarmSettings()
{
    // An older form destroyed late must not unregister its successor.
    if (s_instance == this)
        s_instance = nullptr;
}

TFormAlarmSettings *TFormAlarmSettings::create(QQmlEngine *, QJSEngine *)
{
    return existingSingleton(s_instance);
}
