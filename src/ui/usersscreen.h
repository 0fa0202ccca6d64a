#pragma once

// The users screen: the customer's users on page 0; one user on page 1 with three tabs (contact
// details, rights, sites), drawers to grant rights and sites, a removal mode with check boxes
// to take them away, and the deletion of the user. An existing user's record is changed in
// place and sent at once; a new user is collected in a scratch record and sent on saving.
//
// Every list answer replaces all user records, so the screen never holds on to one: it looks
// the shown user up again by name whenever it needs the record.

#include "model/userrecords.h"
#include "status/listrowmodel.h"
#include "ui/qmlsingleton.h"
#include "ui/screencontroller.h"

#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class UsersScreen : public ScreenController, public QmlSingleton<UsersScreen>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int tabControlMainIndex READ tabControlMainIndex NOTIFY pagesChanged)
    Q_PROPERTY(int tabControlDetailsIndex READ tabControlDetailsIndex WRITE selectDetailsTab NOTIFY
                   pagesChanged)
    Q_PROPERTY(QString labelEditUser READ labelEditUser NOTIFY userShownChanged)
    Q_PROPERTY(
        bool speedButtonAddUserVisible READ speedButtonAddUserVisible NOTIFY userShownChanged)
    Q_PROPERTY(bool speedButtonDeleteVisible READ speedButtonDeleteVisible NOTIFY userShownChanged)
    Q_PROPERTY(bool speedButtonEditVisible READ speedButtonEditVisible NOTIFY userShownChanged)
    Q_PROPERTY(bool toolBarDownVisible READ toolBarDownVisible NOTIFY userShownChanged)
    Q_PROPERTY(bool rightsRemovalMode READ rightsRemovalMode NOTIFY removalModeChanged)
    Q_PROPERTY(bool sitesRemovalMode READ sitesRemovalMode NOTIFY removalModeChanged)
    Q_PROPERTY(bool mvAddMenuOpen READ mvAddMenuOpen NOTIFY overlaysChanged)
    Q_PROPERTY(bool mvAddSitesOpen READ mvAddSitesOpen NOTIFY overlaysChanged)
    Q_PROPERTY(bool mvAddRightsOpen READ mvAddRightsOpen NOTIFY overlaysChanged)
    Q_PROPERTY(QString liAddItemText READ liAddItemText NOTIFY overlaysChanged)
    Q_PROPERTY(QString liRemoveItemText READ liRemoveItemText NOTIFY overlaysChanged)

    Q_PROPERTY(ListRowModel *lvUserList READ lvUserList CONSTANT)
    Q_PROPERTY(ListRowModel *lbUserDetail READ lbUserDetail CONSTANT)
    Q_PROPERTY(ListRowModel *lvRights READ lvRights CONSTANT)
    Q_PROPERTY(ListRowModel *lvSiteList READ lvSiteList CONSTANT)
    Q_PROPERTY(ListRowModel *lvAddSiteList READ lvAddSiteList CONSTANT)
    Q_PROPERTY(ListRowModel *lvAddRights READ lvAddRights CONSTANT)

    // What the empty user list says: that it is on its way, or that the service refused it.
    Q_PROPERTY(QString emptyListText READ emptyListText NOTIFY textsChanged)

public:
    explicit UsersScreen(Handler &handler, QObject *parent = nullptr);

    QString caption() const override { return langText("LANG_USERS_CAPTION"); }
    int tabControlMainIndex() const { return m_page; }
    int tabControlDetailsIndex() const { return m_tab; }
    QString labelEditUser() const { return m_title; }
    // Adding, removing and editing are offered only to an administrator: the service refuses
    // them to anybody else.
    bool speedButtonAddUserVisible() const { return mayAdminister(); }
    bool speedButtonDeleteVisible() const { return m_deleteVisible && mayAdminister(); }
    bool speedButtonEditVisible() const { return m_editVisible && mayAdminister(); }
    bool toolBarDownVisible() const;
    bool rightsRemovalMode() const { return m_rightsRemoval; }
    bool sitesRemovalMode() const { return m_sitesRemoval; }
    bool mvAddMenuOpen() const { return m_menuOpen; }
    bool mvAddSitesOpen() const { return m_sitesDrawerOpen; }
    bool mvAddRightsOpen() const { return m_rightsDrawerOpen; }
    QString liAddItemText() const { return m_addItemText; }
    QString liRemoveItemText() const { return m_removeItemText; }
    ListRowModel *lvUserList() { return &m_users; }
    ListRowModel *lbUserDetail() { return &m_info; }
    ListRowModel *lvRights() { return &m_rights; }
    ListRowModel *lvSiteList() { return &m_sites; }
    ListRowModel *lvAddSiteList() { return &m_addSites; }
    ListRowModel *lvAddRights() { return &m_addRights; }
    QString emptyListText() const;

    // What the settings screen does to open it: the users asked for (and, for an
    // administrator, every site of the customer), page 0, the screen shown.
    void open();

    // Event handlers.
    Q_INVOKABLE bool FormKeyUp(int key);
    Q_INVOKABLE void MainBackButtonClick();
    Q_INVOKABLE void SpeedButtonAddUserClick();
    Q_INVOKABLE void lvUserListItemClick(int row);
    Q_INVOKABLE void SpeedButtonBackClick();
    Q_INVOKABLE void SpeedButtonDeleteClick();
    Q_INVOKABLE void SpeedButtonSaveNewUserClick();
    // A tab chosen by the operator: runs that tab's click handler.
    void selectDetailsTab(int tab);
    Q_INVOKABLE void tabInfoClick();
    Q_INVOKABLE void tabRightsClick();
    Q_INVOKABLE void tabSitesClick();
    Q_INVOKABLE void lbUserDetailItemClick(int row);
    Q_INVOKABLE void mvAddMenuStartShowing();
    Q_INVOKABLE void liAddItemClick();
    Q_INVOKABLE void liRemoveItemClick();
    Q_INVOKABLE void mvAddSitesStartShowing();
    Q_INVOKABLE void mvAddSitesStartHiding();
    Q_INVOKABLE void lvAddSiteListItemClick(int row);
    Q_INVOKABLE void mvAddRightsStartShowing();
    Q_INVOKABLE void mvAddRightsStartHiding();
    Q_INVOKABLE void lvAddRightsItemClick(int row);
    Q_INVOKABLE void lvRightsItemClick(int row);
    Q_INVOKABLE void lvSiteListItemClick(int row);
    Q_INVOKABLE void lvSiteListButtonChange(int row, bool checked);
    Q_INVOKABLE void sbDelRightsClick();
    Q_INVOKABLE void sbDelRightsCancelClick();
    Q_INVOKABLE void sbDelSitesClick();
    Q_INVOKABLE void sbDelSitesCancelClick();
    // The menu closed, by a choice, a click outside it or Escape.
    Q_INVOKABLE void mvAddMenuClosed();

    // The screen's operations.
    void PrintUsers();
    void PrintSites(const QString &name, ListRowModel &target, bool allSites);
    void PrintRights(const QString &name);

    // Rebuilds the list of users.
    void printUsers();
    // A user was created or deleted: rebuild the list and return from a user's page to it.
    void showUsersAddedOrDeleted();
    // A user was changed: refresh the shown user's details and rebuild the list.
    void showChangedUser();

    // The user whose page is shown; empty while a new user is composed.
    QString CurrentUserName;
    // The scratch record of a user being created; its name is empty when none is.
    User NewUser{QString()};
    // The info row being edited: 1 name, 2 e-mail address, 3 SMS number.
    int EditField = 0;
    // The site ids or right names checked for removal.
    QStringList DeleteSelection;

signals:
    void pagesChanged();
    void userShownChanged();
    void removalModeChanged();
    void overlaysChanged();

private:
    bool mayAdminister() const;
    // An exchange ended: a list request the service refused is said in place of the list.
    void exchangeEnded(bool answered, const QString &failure, int command);
    // The shown existing user, looked up again, or null when the list no longer holds it.
    User *currentUser() const;
    // The record the rights and sites tabs work on: the shown user, or the scratch record.
    User *workingUser();
    void clearNewUser();
    void setPage(int page);
    void setTab(int tab);
    void setInfoRows(const QString &nameText, const QString &name, const QString &email,
                     const QString &sms);
    void setInfoDetail(int tag, const QString &detail);
    void inputDone(bool ok, const QStringList &values);
    // Removal mode of the rights (false) or the sites tab (true).
    void setRemovalMode(bool sites, bool on, bool rebuild);
    void removeChecked(bool sites);
    void closeOverlays();
    void backToList();
    // Sends the shown existing user: the record as confirmed, with the contact details the
    // operator typed on this page in place of the confirmed ones.
    void sendShownUser();

    ListRowModel m_users;
    ListRowModel m_info;
    ListRowModel m_rights;
    ListRowModel m_sites;
    ListRowModel m_addSites;
    ListRowModel m_addRights;
    int m_page = 0;
    int m_tab = 0;
    QString m_title;
    bool m_deleteVisible = false;
    bool m_editVisible = false;
    bool m_rightsRemoval = false;
    bool m_sitesRemoval = false;
    bool m_menuOpen = false;
    bool m_sitesDrawerOpen = false;
    bool m_rightsDrawerOpen = false;
    QString m_addItemText;
    QString m_removeItemText;
    // The service refused to list the users (403) since the screen last asked.
    bool m_listRefused = false;
    // The shown user's e-mail address and SMS number as typed since the page opened.
    ContactEdits m_typedContact;
};
