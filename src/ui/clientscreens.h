#pragma once

// Every screen of the client, made in the order the program starts them and wired to the
// handler and to each other. The program and the GUI tests make the same set.

#include "ui/dialogs.h"
#include "ui/formabout.h"
#include "ui/formaddressimport.h"
#include "ui/formaddressremove.h"
#include "ui/formalarmsettings.h"
#include "ui/formgetpassword.h"
#include "ui/formlogin.h"
#include "ui/formsettings.h"
#include "ui/formsites.h"
#include "ui/formstatus.h"
#include "ui/formusers.h"
#include "ui/screenstack.h"
#include "ui/windowplacement.h"

class QQmlEngine;
class QQuickWindow;

class ClientScreens
{
public:
    // The login screen loads the user's settings, which may log in at once.
    ClientScreens(OrvaneHandlerClass &handler, const QString &applicationTitle);
    // The handler no longer reaches the screens.
    ~ClientScreens();
    ClientScreens(const ClientScreens &) = delete;
    ClientScreens &operator=(const ClientScreens &) = delete;

    // Loads the window's QML (each page loads when its screen is first shown), places the
    // window where the operator left it and shows the login screen. False, with the engine's
    // messages logged, when the QML cannot load.
    bool load(QQmlEngine &engine);

    // The window, once loaded.
    QQuickWindow *window() const { return m_window; }

    OrvaneHandlerClass &handler;
    DialogsController dialogs;
    TFormLogin login;
    TFormStatus status;
    TFormAbout about;
    TFormGetPassword getPassword;
    TFormAlarmSettings alarmSettings;
    TFormSettings settings;
    TFormAddressImport addressImport;
    TFormAddressRemove addressRemove;
    TFormSites sites;
    TFormUsers users;
    // The screens that are pages of the window, in the order they were shown.
    ScreenStack pages;
    WindowPlacement placement;

private:
    QQuickWindow *m_window = nullptr;
};
