#pragma once

// The users screen: the customer's users, and one user's page (UserPage) shown in place of the
// list. The screen follows what the answers about users change while it is on show: a list
// answer that no longer holds the shown user, or a user created or deleted, returns to the list.

#include "ui/qmlsingleton.h"
#include "ui/screencontroller.h"
#include "ui/userlistmodel.h"

#include <QtQml/qqmlregistration.h>

class UserPage;

class UsersScreen : public ScreenController, public QmlSingleton<UsersScreen>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(bool userPageShown READ userPageShown NOTIFY userPageShownChanged)
    Q_PROPERTY(bool addUserVisible READ addUserVisible NOTIFY rightsChanged)
    Q_PROPERTY(UserListModel *users READ users CONSTANT)

    // What the empty user list says: that it is on its way, or that the service refused it.
    Q_PROPERTY(QString emptyListText READ emptyListText NOTIFY textsChanged)

public:
    UsersScreen(Handler &handler, UserPage &userPage, QObject *parent = nullptr);

    QString caption() const override { return langText("LANG_USERS_CAPTION"); }
    bool userPageShown() const { return m_userPageShown; }
    // Adding is offered only to an administrator: the service refuses it to anybody else.
    bool addUserVisible() const;
    UserListModel *users() { return &m_users; }
    QString emptyListText() const;

    // What the settings screen does to open it: the users asked for (and, for an
    // administrator, every site of the customer), the list shown.
    void open();

    // Back, F12: closes what is open over the user's page and goes back a step.
    Q_INVOKABLE bool handleKey(int key);
    Q_INVOKABLE void close();
    Q_INVOKABLE void addUser();
    // Opens the user of that name; nothing when the list no longer holds one.
    Q_INVOKABLE void openUser(const QString &name);

    void PrintUsers();
    // Rebuilds the list of users.
    void printUsers();
    // A user was created or deleted: rebuild the list and return from a user's page to it.
    void showUsersAddedOrDeleted();
    // A user was changed: refresh the shown user's details and rebuild the list.
    void showChangedUser();

signals:
    void userPageShownChanged();
    void rightsChanged();

private:
    // An exchange ended: a list request the service refused is said in place of the list.
    void exchangeEnded(bool answered, const QString &failure, int command);
    void setUserPageShown(bool shown);
    void backToList();

    UserPage &m_userPage;
    UserListModel m_users;
    bool m_userPageShown = false;
    // The service refused to list the users (403) since the screen last asked.
    bool m_listRefused = false;
};
