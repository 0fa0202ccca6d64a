/*
 * Makes the constructed sites form available to QML by way of a file-local pointer, set in the
 * constructor and read in create.
 */
#include "ui/formsites.h"

#include "ui/qmlsingleton.h"

namespace {
TFormSites *s_instance = nullptr;
}

TFormSites::TFormSites(OrvaneHandlerClass &handler, QObject *parent)
    : PendingForm(handler, QStringLiteral("LANG_SITE_CAPTION"), 648, 480, parent)
{
    s_instance = this;
}

TFormSites::~TFormSites()
{
    // Only the form that is registered may clear the registration.
    if (s_instance == this)
        s_instance = nullptr;
}

TFormSites *TFormSites::create(QQmlEngine *, QJSEngine *)
{
    return existingSingleton(s_instance);
}
