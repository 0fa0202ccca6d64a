#pragma once

// The ports through which request and response handling reaches the screens.
//
// Response handlers never call a screen directly: each screen that the handling needs is
// represented here by a small abstract interface holding exactly what the handling reads or
// calls on it, in plain types. The screens' controllers (src/ui) implement these; model tests
// use small fakes. A null pointer in `Views` means "that screen is not shown".

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// One field of an input dialog: its prompt, the text it starts with, and whether what is typed
// stays hidden.
struct InputQueryField
{
    QString prompt;
    QString value;
    bool password = false;
};

// Message boxes, the input and confirmation dialogs, the file chooser and opening a link. None
// of them blocks: each returns at once, and the answer arrives later through its callback, on
// the user interface thread. A callback may run after the screen that asked was hidden, so it
// looks its records up again instead of holding on to them.
class Dialogs
{
public:
    // ok: the dialog closed with OK; values: the fields' texts in their order (also on cancel).
    using InputQueryDone = std::function<void(bool ok, const QStringList &values)>;
    // yes: the user answered Yes; closing the dialog in any other way counts as No.
    using ConfirmDone = std::function<void(bool yes)>;
    // path: the chosen file, or empty when the user cancelled.
    using FileChosen = std::function<void(const QString &path)>;

    virtual ~Dialogs() = default;
    // A modal-looking message box that does not block the caller.
    virtual void showMessage(const QString &text) = 0;
    virtual void inputQuery(const QString &caption, const QList<InputQueryField> &fields,
                            InputQueryDone done) = 0;
    // A question with the buttons Yes and No.
    virtual void confirm(const QString &text, ConfirmDone done) = 0;
    // nameFilters as "Description (*.ext *.ext2)"; empty offers every file.
    virtual void chooseFile(const QString &caption, const QStringList &nameFilters,
                            FileChosen done) = 0;
    // Hands a web or mail link to the program the system opens it with; neither waits for it
    // nor reports a failure.
    virtual void openUrl(const QString &url) = 0;
};

// The sites screen: the list of every site the client knows, and one site's details on a page
// of its own. The answers about a site's texts, a new site and a deleted one tell it what to
// redraw; it reads the sites from the handler itself.
class SitesView
{
public:
    virtual ~SitesView() = default;
    virtual bool isShown() const = 0;
    // Rebuilds the list of sites from the model.
    virtual void printSites() = 0;
    // Refills the details page from the site it shows, when that site still exists, then
    // rebuilds the list.
    virtual void refreshSiteDetails() = 0;
    // Rebuilds the list and, when the details page is showing, returns to the list.
    virtual void showSiteList() = 0;
    // A new site was saved: the details page offers the menu of its addresses again.
    virtual void showAdrEditButton() = 0;
};

class SettingsView
{
public:
    virtual ~SettingsView() = default;
    virtual bool isShown() const = 0;
    // Re-reads the e-mail and SMS details shown in the account rows.
    virtual void refreshAccountDetails() = 0;
    // Re-reads the selected site's name, description and location shown in the site rows.
    virtual void refreshSiteDetails() = 0;
    // Slides the tab control back to the tab shown before the password page.
    virtual void returnToPreviousTab() = 0;
};

// The alarm settings screen: the notification rules of the selected site, as a list of actions
// and the details of one. The answers about actions and receivers tell it which action to show
// and ask it to rebuild its lists; the screen reads the rules from the site record itself.
class AlarmSettingsView
{
public:
    virtual ~AlarmSettingsView() = default;
    virtual bool isShown() const = 0;
    // The row tag of what is being edited: "ACTION:" and an action id, or "ADD_ACTION".
    virtual void setObjectTag(const QString &tag) = 0;
    // The id of the action whose details are shown; empty while none is.
    virtual QString currentActionId() const = 0;
    virtual void setCurrentActionId(const QString &actionId) = 0;
    // Rebuild a list from the site record.
    virtual void printActionList() = 0;
    virtual void printActionDetails(const QString &actionId) = 0;
};

// The users screen: the customer's users, and one user's details on a page of its own. The
// answers about users ask it to rebuild; it reads the users from the handler itself.
class UsersView
{
public:
    virtual ~UsersView() = default;
    virtual bool isShown() const = 0;
    // Rebuilds the list of users.
    virtual void printUsers() = 0;
    // A user was created or deleted: rebuild the list and return from a user's page to it.
    virtual void usersChanged() = 0;
    // A user was changed: refresh the shown user's details and rebuild the list.
    virtual void userChanged() = 0;
};

// `screen` when it is attached and shown, else null: the handling rebuilds only what is shown.
template<class View> View *WhenShown(View *screen)
{
    return screen && screen->isShown() ? screen : nullptr;
}

struct Views
{
    Dialogs *dialogs = nullptr;
    SettingsView *settings = nullptr;
    SitesView *sites = nullptr;
    AlarmSettingsView *alarmSettings = nullptr;
    UsersView *users = nullptr;
};
