#include "ui/usersscreen.h"

#include "api/handler.h"
#include "api/lookup.h"
#include "api/session.h"
#include "api/sync.h"
#include "api/users.h"
#include "core/debuglog.h"
#include "core/text.h"
#include "lang/language.h"
#include "model/site.h"

#include <exception>

namespace {

constexpr quint32 Teal = 0xFF009688;
constexpr int UserRowHeight = 80;
constexpr int RightRowHeight = 60;
constexpr int SiteRowHeight = 80;

enum InfoRow { NameRow = 1, EmailRow = 2, SmsRow = 3 };
enum DetailsTab { InfoTab = 0, RightsTab = 1, SitesTab = 2 };

// A right as the rights lists show it: its text in the operator's language (the code itself
// for a right the language table does not know). The code travels in the row's tag, for
// adding, removing and the log.
ListRow rightRow(const QString &right)
{
    ListRow row;
    row.height = RightRowHeight;
    row.text = OrvaneTranslateText(right);
    row.name = row.text;
    row.rowTag = right;
    return row;
}

// Removes the first element equal to the text, letter case and all.
bool removeExactly(SortedTextSet &set, const QString &text)
{
    for (qsizetype i = 0; i < set.count(); ++i) {
        if (set.at(i) == text) {
            set.removeAt(i);
            return true;
        }
    }
    return false;
}

} // namespace

UsersScreen::UsersScreen(Handler &handler, QObject *parent)
    : ScreenController(handler, 480, 800, parent)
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
    setInfoRows(QString(), QString(), QString(), QString());
    connect(&h, &Handler::exchangeEnded, this, &UsersScreen::exchangeEnded);
    // What the empty list says follows the language.
    connect(Language::notifier(), &LanguageNotifier::changed, this,
            &ScreenController::textsChanged);
}

QString UsersScreen::emptyListText() const
{
    return langText(m_listRefused ? "LANG_USERS_NOT_ALLOWED" : "LANG_GETTING_LIST");
}

bool UsersScreen::toolBarDownVisible() const
{
    // The save bar belongs to the new user being composed, named or not (saving without a
    // name says what is missing), and gives way to the removal bars of the tab shown.
    const bool removal =
        (m_tab == RightsTab && m_rightsRemoval) || (m_tab == SitesTab && m_sitesRemoval);
    return CurrentUserName.isEmpty() && mayAdminister() && !removal;
}

bool UsersScreen::mayAdminister() const
{
    return HasRight(h, QStringLiteral("CUSTOMER_ADMIN"));
}

void UsersScreen::exchangeEnded(bool answered, const QString &failure, int command)
{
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
    emit userShownChanged();
    GetUsers(h);
    if (HasRight(h, QStringLiteral("CUSTOMER_ADMIN")))
        GetAllCustomerSites(h);
    closeOverlays();
    setPage(0);
    show();
}

User *UsersScreen::currentUser() const
{
    return CurrentUserName.isEmpty() ? nullptr : FindUser(h, CurrentUserName);
}

User *UsersScreen::workingUser()
{
    return CurrentUserName.isEmpty() ? &NewUser : currentUser();
}

void UsersScreen::clearNewUser()
{
    NewUser.Username.clear();
    NewUser.Email.clear();
    NewUser.SMS.clear();
    NewUser.Rights.clear();
    NewUser.Sites.clear();
}

void UsersScreen::setPage(int page)
{
    if (m_page == page)
        return;
    m_page = page;
    emit pagesChanged();
}

void UsersScreen::setTab(int tab)
{
    if (m_tab == tab)
        return;
    m_tab = tab;
    emit pagesChanged();
    emit userShownChanged(); // the save bar
}

void UsersScreen::setInfoRows(const QString &nameText, const QString &name, const QString &email,
                              const QString &sms)
{
    const ListUpdate update(m_info);
    m_info.clear();
    const QString rows[][3] = {
        {nameText, name, QStringLiteral("ic_person_black_48dp")},
        {langText("LANG_EMAIL_ADDRESS"), email, QStringLiteral("ic_email_black_48dp")},
        {langText("LANG_SMS"), sms, QStringLiteral("ic_sms_black_48dp")}};
    int tag = NameRow;
    for (const auto &[text, detail, picture] : rows) {
        ListRow row;
        row.tag = tag++;
        row.text = text;
        row.detail = detail;
        row.picture = picture;
        m_info.append(std::move(row));
    }
}

void UsersScreen::setInfoDetail(int tag, const QString &detail)
{
    const ListUpdate update(m_info);
    ListRow &row = m_info.editRow(tag - 1);
    row.detail = detail;
    if (tag == NameRow)
        row.text = detail;
}

void UsersScreen::PrintUsers()
{
    DebugLog(QStringLiteral("PrintUsers()"));
    const ListUpdate update(m_users);
    m_users.clear();
    const QString sites = langText("LANG_USER_SITES") + QStringLiteral(": ");
    for (const auto &user : h.users()) {
        ListRow row;
        row.height = UserRowHeight;
        row.text = user->Username;
        row.name = user->Username;
        row.nameStyle.Colour = Teal;
        row.nameStyle.FontSize = 18;
        row.detail1 = user->Email;
        row.detail2 = user->SMS;
        row.detail3 = sites + QString::number(user->Sites.count());
        m_users.append(std::move(row));
    }
}

void UsersScreen::PrintSites(const QString &name, ListRowModel &target, bool allSites)
{
    DebugLog(QStringLiteral("PrintSites(): ") + name);
    const ListUpdate update(target);
    target.clear();
    const User *record = name.isEmpty() ? &NewUser : FindUser(h, name);
    if (!record && !name.isEmpty())
        record = currentUser();

    std::vector<const Site *> sites;
    if (allSites) {
        for (const auto &site : h.sites())
            sites.push_back(site.get());
    } else if (record) {
        for (const QString &id : record->Sites.items()) {
            bool ok = false;
            const int siteId = id.toInt(&ok);
            if (const Site *site = ok ? FindSite(h, siteId) : nullptr)
                sites.push_back(site);
        }
    }
    if (sites.empty())
        DebugLog(QStringLiteral("No user found to print sites for"));
    const QString addresses = langText("LANG_SITE_NR_OF_ADDRESSES") + QStringLiteral(": ");
    for (const Site *site : sites) {
        ListRow row;
        row.height = SiteRowHeight;
        row.text = site->Name;
        row.detail = site->Location;
        row.tag = site->SiteID.toInt();
        row.rowTag = site->SiteID;
        DebugLog(QStringLiteral("print site. Name: ") + site->Name +
                 QStringLiteral(". Description: ") + site->Description +
                 QStringLiteral(". Location: ") + site->Location);
        row.name = site->Name;
        row.detail1 = site->Location;
        row.detail3 = site->Description;
        if (&target == &m_sites)
            row.detail2 = addresses + QString::number(site->AddressList.count());
        target.append(std::move(row));
    }
}

void UsersScreen::PrintRights(const QString &name)
{
    DebugLog(QStringLiteral("PrintRights(): ") + name);
    const ListUpdate update(m_rights);
    m_rights.clear();
    const User *record = name.isEmpty() ? &NewUser : currentUser();
    if (!record)
        return;
    for (const QString &right : record->Rights.items())
        m_rights.append(rightRow(right));
}

void UsersScreen::printUsers()
{
    if (m_listRefused) {
        m_listRefused = false;
        emit textsChanged();
    }
    PrintUsers();
    // The list answer no longer holds the user whose page is shown: back to the list.
    if (m_page == 1 && !CurrentUserName.isEmpty() && !currentUser())
        backToList();
}

void UsersScreen::showUsersAddedOrDeleted()
{
    PrintUsers();
    if (m_page == 1)
        backToList();
}

void UsersScreen::showChangedUser()
{
    if (m_page == 1) {
        if (const User *user = currentUser()) {
            setInfoDetail(NameRow, user->Username);
            setInfoDetail(EmailRow, user->Email);
            setInfoDetail(SmsRow, user->SMS);
        }
    }
    PrintUsers();
}

void UsersScreen::sendShownUser()
{
    const User *user = currentUser();
    if (!user)
        return;
    // A copy, so that a refused change leaves the list's record as it was.
    User sent = *user;
    sent.Email = m_typedContact.email(user->Email);
    sent.SMS = m_typedContact.sms(user->SMS);
    ConfigUser(h, CurrentUserName, sent);
}

void UsersScreen::backToList()
{
    closeOverlays();
    setPage(0);
}

void UsersScreen::closeOverlays()
{
    if (!m_menuOpen && !m_sitesDrawerOpen && !m_rightsDrawerOpen)
        return;
    // A drawer that closes sends the user it changed, as when the operator closes it.
    if (m_sitesDrawerOpen)
        mvAddSitesStartHiding();
    if (m_rightsDrawerOpen)
        mvAddRightsStartHiding();
    m_menuOpen = false;
    emit overlaysChanged();
}

void UsersScreen::mvAddMenuClosed()
{
    if (!m_menuOpen)
        return;
    m_menuOpen = false;
    emit overlaysChanged();
}

bool UsersScreen::FormKeyUp(int key)
{
    if (key != Qt::Key_Back && key != Qt::Key_F12)
        return false;
    closeOverlays();
    if (m_page == 0)
        MainBackButtonClick();
    else if (m_tab == RightsTab && m_rightsRemoval)
        setRemovalMode(false, false, true);
    else if (m_tab == SitesTab && m_sitesRemoval)
        setRemovalMode(true, false, true);
    else
        SpeedButtonBackClick();
    return true;
}

void UsersScreen::MainBackButtonClick()
{
    closeOverlays();
    hide();
}

void UsersScreen::SpeedButtonAddUserClick()
{
    if (!mayAdminister())
        return;
    DebugLog(QStringLiteral("Click NEW"));
    CurrentUserName.clear();
    clearNewUser();
    m_typedContact.clear();
    setInfoRows(langText("LANG_NAME"), QString(), QString(), QString());
    setRemovalMode(false, false, false);
    setRemovalMode(true, false, false);
    setTab(InfoTab);
    m_title = langText("LANG_NEW_USER");
    m_deleteVisible = false;
    m_editVisible = false;
    emit userShownChanged();
    setPage(1);
    EditField = NameRow;
    if (h.views().dialogs)
        h.views().dialogs->inputQuery(
            langText("LANG_NEW_NAME"), {{langText("LANG_NAME"), QString()}},
            [this](bool ok, const QStringList &values) { inputDone(ok, values); });
}

void UsersScreen::lvUserListItemClick(int row)
{
    if (row < 0 || row >= m_users.rowCount())
        return;
    const QString name = m_users.shownRow(row).text;
    DebugLog(QStringLiteral("Click list. userName: ") + name);
    setTab(InfoTab);
    const User *user = FindUser(h, name);
    if (!user)
        return;
    CurrentUserName = user->Username;
    clearNewUser();
    m_typedContact.clear();
    setInfoRows(user->Username, user->Username, user->Email, user->SMS);
    m_title = user->Username;
    m_deleteVisible = true;
    m_editVisible = false;
    emit userShownChanged();
    setRemovalMode(false, false, false);
    setRemovalMode(true, false, false);
    setPage(1);
}

void UsersScreen::SpeedButtonBackClick()
{
    closeOverlays();
    if (NewUser.Username.isEmpty()) {
        PrintUsers();
        setPage(0);
        return;
    }
    if (!h.views().dialogs)
        return;
    h.views().dialogs->confirm(langText("LANG_USERS_ABORT_NEW"), [this](bool yes) {
        if (!yes)
            return;
        PrintUsers();
        setPage(0);
    });
}

void UsersScreen::SpeedButtonDeleteClick()
{
    if (!h.views().dialogs || CurrentUserName.isEmpty() || !mayAdminister())
        return;
    const QString name = CurrentUserName;
    h.views().dialogs->confirm(langText("LANG_ASK_DELETE_USER"), [this, name](bool yes) {
        if (yes)
            DeleteUser(h, name);
    });
}

void UsersScreen::SpeedButtonSaveNewUserClick()
{
    if (!mayAdminister())
        return;
    if (NewUser.Username.isEmpty()) {
        h.ShowMessage(langText("LANG_USERS_ENTER_NAME"));
        return;
    }
    ConfigUser(h, CurrentUserName, NewUser);
}

void UsersScreen::selectDetailsTab(int tab)
{
    if (tab == InfoTab)
        tabInfoClick();
    else if (tab == RightsTab)
        tabRightsClick();
    else if (tab == SitesTab)
        tabSitesClick();
}

void UsersScreen::tabInfoClick()
{
    setTab(InfoTab);
    m_editVisible = false;
    emit userShownChanged();
}

void UsersScreen::tabRightsClick()
{
    setTab(RightsTab);
    m_editVisible = true;
    emit userShownChanged();
    setRemovalMode(false, false, false);
    PrintRights(CurrentUserName);
}

void UsersScreen::tabSitesClick()
{
    setTab(SitesTab);
    m_editVisible = true;
    emit userShownChanged();
    setRemovalMode(true, false, false);
    PrintSites(CurrentUserName, m_sites, false);
}

void UsersScreen::lbUserDetailItemClick(int row)
{
    if (row < 0 || row >= m_info.rowCount() || !h.views().dialogs || !mayAdminister())
        return;
    const ListRow &clicked = m_info.shownRow(row);
    EditField = clicked.tag;
    QString caption;
    QString prompt;
    QString value;
    switch (EditField) {
    case NameRow:
        // An existing user's name cannot be changed.
        if (!CurrentUserName.isEmpty())
            return;
        caption = langText("LANG_NEW_NAME");
        prompt = langText("LANG_NAME");
        value = clicked.text;
        break;
    case EmailRow:
        caption = prompt = langText("LANG_EMAIL_ADDRESS");
        value = clicked.detail;
        break;
    case SmsRow:
        caption = prompt = langText("LANG_SMS");
        value = clicked.detail;
        break;
    default:
        return;
    }
    h.views().dialogs->inputQuery(
        caption, {{prompt, value}},
        [this](bool ok, const QStringList &values) { inputDone(ok, values); });
}

void UsersScreen::inputDone(bool ok, const QStringList &values)
{
    if (!ok)
        return;
    try {
        const QString value = values.value(0);
        if (CurrentUserName.isEmpty()) {
            if (EditField == NameRow && !value.isEmpty()) {
                NewUser.Username = value;
                const ListUpdate update(m_info);
                m_info.editRow(0).text = value;
            } else if (EditField == EmailRow) {
                NewUser.Email = value;
                setInfoDetail(EmailRow, value);
            } else if (EditField == SmsRow) {
                NewUser.SMS = value;
                setInfoDetail(SmsRow, value);
            }
            return;
        }
        if (!currentUser() || (EditField != EmailRow && EditField != SmsRow))
            return;
        // The rows change only when the service's answer says the change was made. A text
        // the wire cannot carry is refused with a word when sent, and not kept for the next.
        if (FirstNonLatin1Character(value).isEmpty()) {
            if (EditField == EmailRow)
                m_typedContact.setEmail(value);
            else
                m_typedContact.setSms(value);
            sendShownUser();
            return;
        }
        User changed = *currentUser();
        (EditField == EmailRow ? changed.Email : changed.SMS) = value;
        ConfigUser(h, CurrentUserName, changed);
    } catch (const std::exception &e) {
        DebugLog(QStringLiteral("Error: ") + QString::fromLocal8Bit(e.what()));
    }
}

void UsersScreen::mvAddMenuStartShowing()
{
    if (!mayAdminister())
        return;
    if (m_tab == RightsTab) {
        m_addItemText = langText("LANG_USERS_ADD_RIGHT");
        m_removeItemText = langText("LANG_USERS_DEL_RIGHT");
    } else if (m_tab == SitesTab) {
        m_addItemText = langText("LANG_USERS_ADD_SITE");
        m_removeItemText = langText("LANG_USERS_DEL_SITE");
    }
    m_menuOpen = true;
    emit overlaysChanged();
}

void UsersScreen::liAddItemClick()
{
    if (!mayAdminister())
        return;
    m_menuOpen = false;
    emit overlaysChanged();
    if (m_tab == SitesTab)
        mvAddSitesStartShowing();
    else if (m_tab == RightsTab)
        mvAddRightsStartShowing();
}

void UsersScreen::liRemoveItemClick()
{
    if (!mayAdminister())
        return;
    if (m_tab == SitesTab)
        setRemovalMode(true, true, false);
    else if (m_tab == RightsTab)
        setRemovalMode(false, true, false);
    m_menuOpen = false;
    emit overlaysChanged();
}

void UsersScreen::mvAddSitesStartShowing()
{
    PrintSites(h.session().username(), m_addSites, true);
    m_sitesDrawerOpen = true;
    emit overlaysChanged();
}

void UsersScreen::mvAddSitesStartHiding()
{
    if (!m_sitesDrawerOpen)
        return;
    m_sitesDrawerOpen = false;
    emit overlaysChanged();
    sendShownUser();
}

void UsersScreen::lvAddSiteListItemClick(int row)
{
    if (row < 0 || row >= m_addSites.rowCount())
        return;
    User *user = workingUser();
    if (!user)
        return;
    user->Sites.add(QString::number(m_addSites.shownRow(row).tag));
    PrintSites(CurrentUserName, m_sites, false);
}

void UsersScreen::mvAddRightsStartShowing()
{
    DebugLog(QStringLiteral("PrintRights()"));
    {
        const ListUpdate update(m_addRights);
        m_addRights.clear();
        for (const QString &right : RightsTable()) {
            if (!right.isEmpty())
                m_addRights.append(rightRow(right));
        }
    }
    m_rightsDrawerOpen = true;
    emit overlaysChanged();
}

void UsersScreen::mvAddRightsStartHiding()
{
    if (!m_rightsDrawerOpen)
        return;
    m_rightsDrawerOpen = false;
    emit overlaysChanged();
    sendShownUser();
}

void UsersScreen::lvAddRightsItemClick(int row)
{
    if (row < 0 || row >= m_addRights.rowCount())
        return;
    User *user = workingUser();
    if (!user)
        return;
    user->Rights.add(m_addRights.shownRow(row).rowTag);
    PrintRights(CurrentUserName);
}

void UsersScreen::lvRightsItemClick(int row)
{
    if (m_rightsRemoval && row >= 0 && row < m_rights.rowCount())
        m_rights.setChecked(row, !m_rights.shownRow(row).checked);
}

void UsersScreen::lvSiteListItemClick(int row)
{
    if (m_sitesRemoval && row >= 0 && row < m_sites.rowCount())
        m_sites.setChecked(row, !m_sites.shownRow(row).checked);
}

void UsersScreen::lvSiteListButtonChange(int row, bool checked)
{
    DebugLog(QStringLiteral("Checkbox click"));
    if (row >= 0 && row < m_sites.rowCount())
        m_sites.setChecked(row, checked);
}

void UsersScreen::setRemovalMode(bool sites, bool on, bool rebuild)
{
    bool &mode = sites ? m_sitesRemoval : m_rightsRemoval;
    if (mode != on) {
        mode = on;
        emit removalModeChanged();
        emit userShownChanged(); // the save bar
    }
    if (!on && rebuild) {
        if (sites)
            PrintSites(CurrentUserName, m_sites, false);
        else
            PrintRights(CurrentUserName);
    }
}

void UsersScreen::removeChecked(bool sites)
{
    ListRowModel &list = sites ? m_sites : m_rights;
    DeleteSelection.clear();
    for (int row = 0; row < list.rowCount(); ++row) {
        const ListRow &r = list.shownRow(row);
        if (!r.checked)
            continue;
        DeleteSelection.append(sites ? QString::number(r.tag) : r.rowTag);
        DebugLog(QStringLiteral("DEL: ") + (sites ? r.text : r.rowTag));
    }
    const char *part1 = sites ? "LANG_USERS_DELETE_SITES_PART1" : "LANG_USERS_DELETE_RIGHTS_PART1";
    const char *part2 = sites ? "LANG_USERS_DELETE_SITES_PART2" : "LANG_USERS_DELETE_RIGHTS_PART2";
    const QString question =
        langText(part1) + u' ' + QString::number(DeleteSelection.size()) + u' ' + langText(part2);
    if (!h.views().dialogs)
        return;
    h.views().dialogs->confirm(question, [this, sites](bool yes) {
        if (!yes)
            return;
        User *user = workingUser();
        if (user) {
            SortedTextSet &set = sites ? user->Sites : user->Rights;
            DebugLog(
                (sites ? QStringLiteral("Sites on user: ") : QStringLiteral("Rights on user: ")) +
                QString::number(set.count()));
            for (const QString &selected : std::as_const(DeleteSelection)) {
                if (removeExactly(set, selected))
                    DebugLog((sites ? QStringLiteral("Del site from user: ")
                                    : QStringLiteral("Del rights from user: ")) +
                             selected);
            }
            if (!CurrentUserName.isEmpty())
                sendShownUser();
        }
        setRemovalMode(sites, false, true);
    });
}

void UsersScreen::sbDelRightsClick()
{
    removeChecked(false);
}

void UsersScreen::sbDelRightsCancelClick()
{
    setRemovalMode(false, false, true);
}

void UsersScreen::sbDelSitesClick()
{
    removeChecked(true);
}

void UsersScreen::sbDelSitesCancelClick()
{
    setRemovalMode(true, false, true);
}
