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

class QQmlEngine;

class ClientScreens
{
public:
    // The login screen loads the user's settings, which may log in at once.
    ClientScreens(OrvaneHandlerClass &handler, const QString &applicationTitle);
    // The handler no longer reaches the screens.
    ~ClientScreens();
    ClientScreens(const ClientScreens &) = delete;
    ClientScreens &operator=(const ClientScreens &) = delete;

    // Loads the windows' QML (each window's content loads when it is first shown) and shows
    // the login screen. False, with the engine's messages logged, when the QML cannot load.
    bool load(QQmlEngine &engine);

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
};
