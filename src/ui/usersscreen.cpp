/*
 * Runs the users screen as two levels, the list and one user's page in its place. Opening asks the
 * service for the users; the answers arrive as signals, which redraw the list only while the
 * screen is on show and may return the operator to it. PrintUsers() just rebuilds the rows, while
 * printUsers() handles a list answer and also settles the refused state and the page shown.
 */
#include "ui/usersscreen.h"

#include "api/handler.h"
#include "api/lookup.h"
#include "api/session.h"
#include "api/sync.h"
#include "api/users.h"
#include "core/debuglog.h"
#include "lang/language.h"
#include "ui/userpage.h"

UsersScreen::UsersScreen(Handler &handler, UserPage &userPage, QObject *parent)
    : ScreenController(handler, 480, 800, parent)
    , m_userPage(userPage)
{
    // What the answers about users changed, redrawn while the screen is on show.
    connect(&handler.users(), &UserRecords::listed, this, [this] {
        if (isShown())
            printUsers();
    });
    connect(&handler.users(), &UserRecords::addedOrDeleted, this, [this] {
        if (isShown())
            showUsersAddedOrDeleted();
    });
    connect(&handler.users(), &UserRecords::userChanged, this, [this] {
        if (isShown())
            showChangedUser();
    });
    // The list is rebuilt before the page gives way to it, so it shows what was changed on the
    // page.
    connect(&userPage, &UserPage::left, this, [this] {
        PrintUsers();
        setUserPageShown(false);
    });
    connect(&h, &Handler::exchangeEnded, this, &UsersScreen::exchangeEnded);
    // What the empty list says follows the language.
    connect(Language::notifier(), &LanguageNotifier::changed, this,
            &ScreenController::textsChanged);
}

QString UsersScreen::emptyListText() const
{
    return langText(m_listRefused ? "LANG_USERS_NOT_ALLOWED" : "LANG_GETTING_LIST");
}

bool UsersScreen::addUserVisible() const
{
    return HasRight(h, QStringLiteral("CUSTOMER_ADMIN"));
}

void UsersScreen::exchangeEnded(bool answered, const QString &failure, int command)
{
    // Only a list request that failed with a 403 counts as a refusal; after other failures the
    // empty list keeps its waiting text. The flag holds until open() or the next list answer
    // clears it.
    if (answered || command != CMD_GET_USERS || !failure.contains(QLatin1String("403 Forbidden")))
        return;
    DebugLog(QStringLiteral("Users list refused"));
    m_listRefused = true;
    emit textsChanged();
}

void UsersScreen::open()
{
    m_listRefused = false;
    emit textsChanged();
    // The rights may have changed with a new login.
    emit rightsChanged();
    // The page's delete and menu buttons depend on the operator's rights too, so their bindings
    // must be read again.
    emit m_userPage.userShownChanged();
    GetUsers(h);
    if (HasRight(h, QStringLiteral("CUSTOMER_ADMIN")))
        GetAllCustomerSites(h);
    // Done before show(), so the screen comes up on the list even if it was closed with a user's
    // page open.
    backToList();
    show();
}

void UsersScreen::setUserPageShown(bool shown)
{
    if (m_userPageShown == shown)
        return;
    m_userPageShown = shown;
    emit userPageShownChanged();
}

void UsersScreen::backToList()
{
    // Closing a drawer can send the user it changed, so this comes before the page is hidden.
    m_userPage.closeOverlays();
    setUserPageShown(false);
}

void UsersScreen::PrintUsers()
{
    DebugLog(QStringLiteral("PrintUsers()"));
    const ListUpdate update(m_users);
    m_users.clear();
    const QString sites = langText("LANG_USER_SITES") + QStringLiteral(": ");
    for (const auto &user : h.users()) {
        UserRow row;
        row.name = user->Username;
        row.email = user->Email;
        row.sms = user->SMS;
        row.siteCount = static_cast<int>(user->Sites.count());
        row.sitesText = sites + QString::number(row.siteCount);
        m_users.append(std::move(row));
    }
}

// A new user being composed has an empty name, so a list answer leaves that page open.
void UsersScreen::printUsers()
{
    if (m_listRefused) {
        m_listRefused = false;
        emit textsChanged();
    }
    PrintUsers();
    // The list answer no longer holds the user whose page is shown: back to the list.
    if (m_userPageShown && !m_userPage.userName().isEmpty() && !m_userPage.currentUser())
        backToList();
}

void UsersScreen::showUsersAddedOrDeleted()
{
    PrintUsers();
    if (m_userPageShown)
        backToList();
}

// Unlike an addition or deletion, a change keeps the page open and refreshes it in place.
void UsersScreen::showChangedUser()
{
    if (m_userPageShown)
        m_userPage.showChangedUser();
    PrintUsers();
}

bool UsersScreen::handleKey(int key)
{
    if (key != Qt::Key_Back && key != Qt::Key_F12)
        return false;
    m_userPage.closeOverlays();
    if (m_userPageShown)
        m_userPage.handleBackKey();
    else
        close();
    return true;
}

void UsersScreen::close()
{
    m_userPage.closeOverlays();
    hide();
}

void UsersScreen::addUser()
{
    if (!addUserVisible())
        return;
    DebugLog(QStringLiteral("Click NEW"));
    setUserPageShown(true);
    m_userPage.composeNewUser();
}

void UsersScreen::openUser(const QString &name)
{
    DebugLog(QStringLiteral("Click list. userName: ") + name);
    // The pointer is used at once and not stored, because the next list answer replaces the
    // records.
    const User *user = FindUser(h, name);
    if (!user)
        return;
    m_userPage.showUser(*user);
    setUserPageShown(true);
}
