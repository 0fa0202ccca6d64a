/*
 * Records the users form in a file-local pointer on construction, so that create can answer QML
 * with it.
 */
#include "ui/formusers.h"

#include "ui/qmlsingleton.h"

namespace {
TFormUsers *s_instance = nullptr;
}

TFormUsers::TFormUsers(OrvaneHandlerClass &handler, QObject *parent)
    : PendingForm(handler, QStringLiteral("LANG_USERS_CAPTION"), 648, 480, parent)
{
    s_instance = this;
}

TFormUsers::~TFormUsers()
{
    // The pointer may already name a newer form, which must stay reachable.
    if (s_instance == this)
        s_instance = nullptr;
}

TFormUsers *TFormUsers::create(QQmlEngine *, QJSEngine *)
{
    return existingSingleton(s_instance);
}
