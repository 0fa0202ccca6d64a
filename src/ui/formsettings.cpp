/*
 * Ties the settings form to QML: the constructor records the object in a file-local pointer, and
 * create returns what existingSingleton makes of it.
 */
#include "ui/formsettings.h"

#include "ui/qmlsingleton.h"

namespace {
TFormSettings *s_instance = nullptr;
}

TFormSettings::TFormSettings(OrvaneHandlerClass &handler, QObject *parent)
    : PendingForm(handler, QStringLiteral("LANG_SETTINGS_CAPTION"), 648, 480, parent)
{
    s_instance = this;
}

TFormSettings::~TFormSettings()
{
    // Leaves the pointer alone when another instance holds it.
    if (s_instance == this)
        s_instance = nullptr;
}

TFormSettings *TFormSettings::create(QQmlEngine *, QJSEngine *)
{
    return existingSingleton(s_instance);
}
