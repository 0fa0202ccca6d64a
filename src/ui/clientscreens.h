#pragma once

// Every screen of the client, made in the order the program starts them and wired to the
// handler and to each other. The program and the GUI tests make the same set.

#include "ui/aboutscreen.h"
#include "ui/addressimportscreen.h"
#include "ui/addresspage.h"
#include "ui/addressremovalscreen.h"
#include "ui/alarmrulepage.h"
#include "ui/alarmrulesscreen.h"
#include "ui/chartpage.h"
#include "ui/dialogs.h"
#include "ui/forgottenpasswordscreen.h"
#include "ui/loginscreen.h"
#include "ui/screenstack.h"
#include "ui/settingsscreen.h"
#include "ui/sitedrawer.h"
#include "ui/sitesscreen.h"
#include "ui/statusscreen.h"
#include "ui/userpage.h"
#include "ui/usersscreen.h"
#include "ui/windowplacement.h"

class QQmlEngine;
class QQuickWindow;

// The status screen's pages and drawer hand over to each other: the lists open the address
// page, the address page the log or the chart, the drawer chooses the site the lists show, and
// the back key leaves the page on top. The program and the tests wire them alike.
void wireStatusPages(StatusScreen &status, SiteDrawer &drawer, AddressPage &address,
                     ChartPage &chart);

class ClientScreens
{
public:
    // The login screen loads the user's settings, which may log in at once.
    ClientScreens(Handler &handler, const QString &applicationTitle);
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

    Handler &handler;
    DialogsController dialogs;
    LoginScreen login;
    StatusScreen status;
    SiteDrawer siteDrawer;
    AddressPage addressPage;
    ChartPage chartPage;
    AboutScreen about;
    ForgottenPasswordScreen getPassword;
    AlarmRulePage alarmRule;
    AlarmRulesScreen alarmSettings;
    SettingsScreen settings;
    AddressImportScreen addressImport;
    AddressRemovalScreen addressRemove;
    SitesScreen sites;
    UserPage user;
    UsersScreen users;
    // The screens that are pages of the window, in the order they were shown.
    ScreenStack pages;
    WindowPlacement placement;

private:
    QQuickWindow *m_window = nullptr;
};
