#pragma once

// One user's page of the users screen, with three tabs (contact details, rights, sites), the
// menu that adds or removes, drawers to grant rights and sites, a removal mode with check
// boxes to take them away, and the deletion of the user. An existing user's record is changed
// in place and sent at once; a new user is collected in a scratch record and sent on saving.
//
// Every list answer replaces all user records, so the page never holds on to one: it looks the
// shown user up again by name whenever it needs the record. The users screen opens the page and
// is told when the operator leaves it.

#include "model/userrecords.h"
#include "status/listrowmodel.h"
#include "ui/qmlsingleton.h"
#include "ui/userrightlistmodel.h"
#include "ui/usersitelistmodel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class Handler;

class UserPage : public QObject, public QmlSingleton<UserPage>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(Tab tab READ tab WRITE selectTab NOTIFY tabChanged)
    Q_PROPERTY(QString title READ title NOTIFY userShownChanged)
    Q_PROPERTY(bool deleteVisible READ deleteVisible NOTIFY userShownChanged)
    Q_PROPERTY(bool menuButtonVisible READ menuButtonVisible NOTIFY userShownChanged)
    Q_PROPERTY(bool saveBarVisible READ saveBarVisible NOTIFY userShownChanged)
    Q_PROPERTY(bool rightsRemovalMode READ rightsRemovalMode NOTIFY removalModeChanged)
    Q_PROPERTY(bool sitesRemovalMode READ sitesRemovalMode NOTIFY removalModeChanged)
    Q_PROPERTY(Overlay openOverlay READ openOverlay NOTIFY openOverlayChanged)
    Q_PROPERTY(QString addItemText READ addItemText NOTIFY openOverlayChanged)
    Q_PROPERTY(QString removeItemText READ removeItemText NOTIFY openOverlayChanged)

    Q_PROPERTY(ListRowModel *contactRows READ contactRows CONSTANT)
    Q_PROPERTY(UserRightListModel *rights READ rights CONSTANT)
    Q_PROPERTY(UserSiteListModel *sites READ sites CONSTANT)
    Q_PROPERTY(UserSiteListModel *grantableSites READ grantableSites CONSTANT)
    Q_PROPERTY(UserRightListModel *grantableRights READ grantableRights CONSTANT)

public:
    enum Tab { InfoTab, RightsTab, SitesTab };
    Q_ENUM(Tab)
    // What is open over the page: nothing, the add/remove menu, or one of the drawers.
    enum Overlay { NoOverlay, EditMenu, SitesDrawer, RightsDrawer };
    Q_ENUM(Overlay)
    // The contact rows, in the order shown.
    enum ContactRow { NameRow = 1, EmailRow = 2, SmsRow = 3 };

    explicit UserPage(Handler &handler, QObject *parent = nullptr);

    Tab tab() const { return m_tab; }
    QString title() const { return m_title; }
    // Deleting and editing are offered only to an administrator: the service refuses them to
    // anybody else.
    bool deleteVisible() const { return m_deleteVisible && mayAdminister(); }
    bool menuButtonVisible() const { return m_menuButtonVisible && mayAdminister(); }
    bool saveBarVisible() const;
    bool rightsRemovalMode() const { return m_rightsRemoval; }
    bool sitesRemovalMode() const { return m_sitesRemoval; }
    Overlay openOverlay() const { return m_overlay; }
    QString addItemText() const { return m_addItemText; }
    QString removeItemText() const { return m_removeItemText; }
    ListRowModel *contactRows() { return &m_contact; }
    UserRightListModel *rights() { return &m_rights; }
    UserSiteListModel *sites() { return &m_sites; }
    UserSiteListModel *grantableSites() { return &m_grantableSites; }
    UserRightListModel *grantableRights() { return &m_grantableRights; }

    // The user whose page is shown; empty while a new user is composed.
    const QString &userName() const { return m_userName; }
    // The scratch record of a user being created; its name is empty when none is.
    const User &newUser() const { return m_newUser; }

    // What the users screen calls: an existing user shown, or a new one started (its name
    // asked at once).
    void showUser(const User &user);
    void composeNewUser();
    // The shown user's record changed: its contact rows follow.
    void showChangedUser();
    // The shown existing user, looked up again, or null when the list no longer holds it.
    User *currentUser() const;

    // The back key on this page: a removal mode ends, or else the page is left.
    void handleBackKey();
    Q_INVOKABLE void goBack();
    Q_INVOKABLE void deleteUser();
    Q_INVOKABLE void saveNewUser();
    void selectTab(Tab tab);
    Q_INVOKABLE void showInfoTab();
    Q_INVOKABLE void showRightsTab();
    Q_INVOKABLE void showSitesTab();
    Q_INVOKABLE void editContactRow(int row);
    Q_INVOKABLE void openEditMenu();
    // The menu closed, by a choice, a click outside it or Escape.
    Q_INVOKABLE void editMenuClosed();
    Q_INVOKABLE void addFromMenu();
    Q_INVOKABLE void startRemovalFromMenu();
    Q_INVOKABLE void openSitesDrawer();
    Q_INVOKABLE void closeSitesDrawer();
    // Sites are named by their ids; an id the list no longer shows does nothing.
    Q_INVOKABLE void grantSite(int siteId);
    Q_INVOKABLE void openRightsDrawer();
    Q_INVOKABLE void closeRightsDrawer();
    // Rights are named by their codes; a code the list no longer shows does nothing.
    Q_INVOKABLE void grantRight(const QString &key);
    Q_INVOKABLE void toggleRight(const QString &key);
    Q_INVOKABLE void setRightChecked(const QString &key, bool checked);
    Q_INVOKABLE void toggleSite(int siteId);
    Q_INVOKABLE void setSiteChecked(int siteId, bool checked);
    Q_INVOKABLE void removeCheckedRights();
    Q_INVOKABLE void cancelRightsRemoval();
    Q_INVOKABLE void removeCheckedSites();
    Q_INVOKABLE void cancelSitesRemoval();
    // Closes what is open over the page; a drawer that closes sends the user it changed.
    void closeOverlays();

    void PrintSites(const QString &name, UserSiteListModel &target, bool allSites);
    void PrintRights(const QString &name);

signals:
    void tabChanged();
    void userShownChanged();
    void removalModeChanged();
    void openOverlayChanged();
    // The operator left the page for the list.
    void left();

private:
    bool mayAdminister() const;
    // The record the rights and sites tabs work on: the shown user, or the scratch record.
    User *workingUser();
    void clearNewUser();
    void setTab(Tab tab);
    void setOverlay(Overlay overlay);
    void setContactRows(const QString &nameText, const QString &name, const QString &email,
                        const QString &sms);
    void setContactDetail(int row, const QString &detail);
    void printGrantableRights();
    void inputDone(bool ok, const QStringList &values);
    // Removal mode of the rights (false) or the sites tab (true).
    void setRemovalMode(bool sites, bool on, bool rebuild);
    void removeChecked(bool sites);
    // Sends the shown existing user: the record as confirmed, with the contact details the
    // operator typed on this page in place of the confirmed ones.
    void sendShownUser();

    Handler &h;
    ListRowModel m_contact;
    UserRightListModel m_rights;
    UserSiteListModel m_sites;
    UserSiteListModel m_grantableSites;
    UserRightListModel m_grantableRights;
    QString m_userName;
    User m_newUser{QString()};
    // The contact row being edited.
    int m_editedRow = 0;
    // The site ids or right names checked for removal.
    QStringList m_removalSelection;
    Tab m_tab = InfoTab;
    QString m_title;
    bool m_deleteVisible = false;
    bool m_menuButtonVisible = false;
    bool m_rightsRemoval = false;
    bool m_sitesRemoval = false;
    Overlay m_overlay = NoOverlay;
    QString m_addItemText;
    QString m_removeItemText;
    // The shown user's e-mail address and SMS number as typed since the page opened.
    ContactEdits m_typedContact;
};
