#pragma once

// The ports through which request and response handling reaches the screens.
//
// Response handlers never call a screen directly: each screen that the handling needs is
// represented here by a small abstract interface holding exactly what the handling reads or
// calls on it, in plain types. The screens' controllers (src/ui) implement these; model tests
// use small fakes. A null pointer in `Views` means "that screen is not shown".

#include <QString>

#include <functional>

// Message boxes and the non-blocking input/confirmation dialogs.
class Dialogs
{
public:
    virtual ~Dialogs() = default;
    // A modal-looking message box that does not block the caller.
    virtual void showMessage(const QString &text) = 0;
};

class LoginView
{
public:
    virtual ~LoginView() = default;
    virtual void showLogin() = 0;
    virtual void hideLogin() = 0;
    // Empties the password field after a successful login.
    virtual void clearPassword() = 0;
};

class StatusView
{
public:
    virtual ~StatusView() = default;
    virtual void showStatus() = 0;
    virtual void closeStatus() = 0;
    // Opens the screen after a login: first page and main tab selected, tab change handled.
    virtual void selectFirstTabs() = 0;
    virtual QString siteNameLabel() const = 0;
    virtual void setSiteNameLabel(const QString &text) = 0;
};

class SettingsView
{
public:
    virtual ~SettingsView() = default;
    virtual bool isShown() const = 0;
    // Re-reads the e-mail and SMS details shown in the account rows.
    virtual void refreshAccountDetails() = 0;
    // Slides the tab control back to the tab shown before the password page.
    virtual void returnToPreviousTab() = 0;
};

struct Views
{
    Dialogs *dialogs = nullptr;
    LoginView *login = nullptr;
    StatusView *status = nullptr;
    SettingsView *settings = nullptr;
};
