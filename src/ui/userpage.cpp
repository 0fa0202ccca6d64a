/*
 * Shows one user in three tabs (contact details, rights, sites) and edits either an existing user
 * or a new one being composed. An empty m_userName means a new user, whose data gathers in
 * m_newUser until saveNewUser sends it; otherwise the record is looked up by name and changes go
 * out through ConfigUser. The rights and sites tabs share one pattern: a drawer grants entries and
 * sends the user when it closes, and a removal mode lets entries be checked and removed after a
 * question. One overlay at most is open at a time, held in m_overlay.
 */
#include "ui/userpage.h"

#include "api/handler.h"
#include "api/lookup.h"
#include "api/session.h"
#include "api/users.h"
#include "core/debuglog.h"
#include "core/text.h"
#include "lang/language.h"
#include "model/site.h"
#include "ui/screencontroller.h"

#include <exception>

namespace {

QString langText(const char *key)
{
    return ScreenController::langText(key);
}

// Removes the first element equal to the text, letter case and all.
bool removeExactly(SortedTextSet &set, const QString &text)
{
    // The walk goes by index because the match must be exact: "Door" does not remove "door". It
    // stops at the first removal, so the shifted indexes behind it do not matter.
    for (qsizetype i = 0; i < set.count(); ++i) {
        if (set.at(i) == text) {
            set.removeAt(i);
            return true;
        }
    }
    return false;
}

} // namespace

UserPage::UserPage(Handler &handler, QObject *parent)
    : QObject(parent)
    , h(handler)
{
    setContactRows(QString(), QString(), QString(), QString());
}

bool UserPage::saveBarVisible() const
{
    // The save bar belongs to the new user being composed, named or not (saving without a
    // name says what is missing), and gives way to the removal bars of the tab shown.
    const bool removal =
        (m_tab == RightsTab && m_rightsRemoval) || (m_tab == SitesTab && m_sitesRemoval);
    return m_userName.isEmpty() && mayAdminister() && !removal;
}

bool UserPage::mayAdminister() const
{
    return HasRight(h, QStringLiteral("CUSTOMER_ADMIN"));
}

// Looks the user up again on every call instead of keeping a pointer, so callers must expect null:
// while a new user is composed, and when the list no longer holds the name.
User *UserPage::currentUser() const
{
    return m_userName.isEmpty() ? nullptr : FindUser(h, m_userName);
}

// The record that granting and removing work on: the draft while a new user is composed, otherwise
// the list's own record, which is then changed in place.
User *UserPage::workingUser()
{
    return m_userName.isEmpty() ? &m_newUser : currentUser();
}

void UserPage::clearNewUser()
{
    m_newUser.Username.clear();
    m_newUser.Email.clear();
    m_newUser.SMS.clear();
    m_newUser.Rights.clear();
    m_newUser.Sites.clear();
}

void UserPage::setTab(Tab tab)
{
    if (m_tab == tab)
        return;
    m_tab = tab;
    emit tabChanged();
    emit userShownChanged(); // the save bar
}

void UserPage::setOverlay(Overlay overlay)
{
    if (m_overlay == overlay)
        return;
    m_overlay = overlay;
    emit openOverlayChanged();
}

void UserPage::showUser(const User &user)
{
    setTab(InfoTab);
    m_userName = user.Username;
    // An empty draft is also what lets goBack leave an existing user without asking.
    clearNewUser();
    m_typedContact.clear();
    setContactRows(user.Username, user.Username, user.Email, user.SMS);
    m_title = user.Username;
    m_deleteVisible = true;
    m_menuButtonVisible = false;
    emit userShownChanged();
    // Both modes end without a rebuild, since the info tab is in front and each of the other tabs
    // prints its list when it is opened.
    setRemovalMode(false, false, false);
    setRemovalMode(true, false, false);
}

// The name is cleared first, because an empty m_userName is what makes the rest of the page treat
// the user as new. The page is complete before the name is asked for, so cancelling the dialog
// leaves a usable draft.
void UserPage::composeNewUser()
{
    m_userName.clear();
    clearNewUser();
    m_typedContact.clear();
    setContactRows(langText("LANG_NAME"), QString(), QString(), QString());
    setRemovalMode(false, false, false);
    setRemovalMode(true, false, false);
    setTab(InfoTab);
    m_title = langText("LANG_NEW_USER");
    m_deleteVisible = false;
    m_menuButtonVisible = false;
    emit userShownChanged();
    // Set by hand, as this dialog does not come from a click on a row; inputDone reads it to know
    // which field the answer belongs to.
    m_editedRow = NameRow;
    if (h.views().dialogs)
        h.views().dialogs->inputQuery(
            langText("LANG_NEW_NAME"), {{langText("LANG_NAME"), QString()}},
            [this](bool ok, const QStringList &values) { inputDone(ok, values); });
}

void UserPage::showChangedUser()
{
    if (const User *user = currentUser()) {
        setContactDetail(NameRow, user->Username);
        setContactDetail(EmailRow, user->Email);
        setContactDetail(SmsRow, user->SMS);
    }
}

// Sends an existing user with the contact texts typed so far. While a new user is composed there
// is no current user and nothing is sent, so closing a drawer then only leaves its grants in the
// draft.
void UserPage::sendShownUser()
{
    const User *user = currentUser();
    if (!user)
        return;
    // A copy, so that a refused change leaves the list's record as it was.
    User sent = *user;
    sent.Email = m_typedContact.email(user->Email);
    sent.SMS = m_typedContact.sms(user->SMS);
    ConfigUser(h, m_userName, sent);
}

void UserPage::closeOverlays()
{
    // A drawer that closes sends the user it changed, as when the operator closes it.
    switch (m_overlay) {
    case SitesDrawer:
        closeSitesDrawer();
        break;
    case RightsDrawer:
        closeRightsDrawer();
        break;
    case EditMenu:
        setOverlay(NoOverlay);
        break;
    case NoOverlay:
        break;
    }
}

void UserPage::editMenuClosed()
{
    if (m_overlay == EditMenu)
        setOverlay(NoOverlay);
}

// The back key first ends a removal under way in the tab shown, printing its list anew, and leaves
// the page only when there is none.
void UserPage::handleBackKey()
{
    if (m_tab == RightsTab && m_rightsRemoval)
        setRemovalMode(false, false, true);
    else if (m_tab == SitesTab && m_sitesRemoval)
        setRemovalMode(true, false, true);
    else
        goBack();
}

// Open drawers are closed first, so that their changes are sent before the page goes. The question
// is asked only for a draft that has a name; an existing user or an unnamed draft leaves at once.
void UserPage::goBack()
{
    closeOverlays();
    if (m_newUser.Username.isEmpty()) {
        emit left();
        return;
    }
    if (!h.views().dialogs)
        return;
    h.views().dialogs->confirm(langText("LANG_USERS_ABORT_NEW"), [this](bool yes) {
        if (yes)
            emit left();
    });
}

void UserPage::deleteUser()
{
    if (!h.views().dialogs || m_userName.isEmpty() || !mayAdminister())
        return;
    // Captured by value, so that the answer deletes the user the question was about even if the
    // page shows another by then.
    const QString name = m_userName;
    h.views().dialogs->confirm(langText("LANG_ASK_DELETE_USER"), [this, name](bool yes) {
        if (yes)
            DeleteUser(h, name);
    });
}

void UserPage::saveNewUser()
{
    if (!mayAdminister())
        return;
    if (m_newUser.Username.isEmpty()) {
        h.ShowMessage(langText("LANG_USERS_ENTER_NAME"));
        return;
    }
    // m_userName is empty here, and the new name travels in the record. For an existing user the
    // draft is blank, so the check above has already returned.
    ConfigUser(h, m_userName, m_newUser);
}

void UserPage::selectTab(Tab tab)
{
    if (tab == InfoTab)
        showInfoTab();
    else if (tab == RightsTab)
        showRightsTab();
    else if (tab == SitesTab)
        showSitesTab();
}

void UserPage::showInfoTab()
{
    setTab(InfoTab);
    m_menuButtonVisible = false;
    emit userShownChanged();
}

void UserPage::showRightsTab()
{
    setTab(RightsTab);
    m_menuButtonVisible = true;
    emit userShownChanged();
    // No rebuild is asked for, as the next line prints the list anyway; asking would print it
    // twice. showSitesTab does the same.
    setRemovalMode(false, false, false);
    PrintRights(m_userName);
}

void UserPage::showSitesTab()
{
    setTab(SitesTab);
    m_menuButtonVisible = true;
    emit userShownChanged();
    setRemovalMode(true, false, false);
    PrintSites(m_userName, m_sites, false);
}

void UserPage::editContactRow(int row)
{
    if (row < 0 || row >= m_contact.rowCount() || !h.views().dialogs || !mayAdminister())
        return;
    const ListRow &clicked = m_contact.shownRow(row);
    // The tag says which field the row stands for, and inputDone uses it when the dialog is
    // answered. The name is kept in the row's text, while e-mail and SMS are kept in its detail.
    m_editedRow = clicked.tag;
    QString caption;
    QString prompt;
    QString value;
    switch (m_editedRow) {
    case NameRow:
        // An existing user's name cannot be changed.
        if (!m_userName.isEmpty())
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

// Takes the answer of both the name dialog and the contact rows. For a new user the text goes into
// the draft and the row at once, where an empty name is ignored but an empty e-mail or SMS clears
// the field. For an existing user it is sent to the service.
void UserPage::inputDone(bool ok, const QStringList &values)
{
    if (!ok)
        return;
    try {
        const QString value = values.value(0);
        if (m_userName.isEmpty()) {
            if (m_editedRow == NameRow && !value.isEmpty()) {
                m_newUser.Username = value;
                const ListUpdate update(m_contact);
                m_contact.editRow(0).text = value;
            } else if (m_editedRow == EmailRow) {
                m_newUser.Email = value;
                setContactDetail(EmailRow, value);
            } else if (m_editedRow == SmsRow) {
                m_newUser.SMS = value;
                setContactDetail(SmsRow, value);
            }
            return;
        }
        // The user may have left the list while the dialog was open, so the lookup is repeated
        // before the record is used.
        if (!currentUser() || (m_editedRow != EmailRow && m_editedRow != SmsRow))
            return;
        // The rows change only when the service's answer says the change was made. A text
        // the wire cannot carry is refused with a word when sent, and not kept for the next.
        if (FirstNonLatin1Character(value).isEmpty()) {
            if (m_editedRow == EmailRow)
                m_typedContact.setEmail(value);
            else
                m_typedContact.setSms(value);
            sendShownUser();
            return;
        }
        // Reached only with a character outside Latin-1. The text goes into a copy for this one
        // call and bypasses m_typedContact, so later sends do not pick it up.
        User changed = *currentUser();
        (m_editedRow == EmailRow ? changed.Email : changed.SMS) = value;
        ConfigUser(h, m_userName, changed);
    } catch (const std::exception &e) {
        DebugLog(QStringLiteral("Error: ") + QString::fromLocal8Bit(e.what()));
    }
}

void UserPage::openEditMenu()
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
    // A drawer that is still open must send its user before the menu takes its place in m_overlay.
    closeOverlays();
    m_overlay = EditMenu;
    // The menu's texts may have changed even when it was open already.
    emit openOverlayChanged();
}

void UserPage::addFromMenu()
{
    if (!mayAdminister())
        return;
    editMenuClosed();
    if (m_tab == SitesTab)
        openSitesDrawer();
    else if (m_tab == RightsTab)
        openRightsDrawer();
}

void UserPage::startRemovalFromMenu()
{
    if (!mayAdminister())
        return;
    if (m_tab == SitesTab)
        setRemovalMode(true, true, false);
    else if (m_tab == RightsTab)
        setRemovalMode(false, true, false);
    editMenuClosed();
}

void UserPage::openSitesDrawer()
{
    // The drawer offers the sites of the signed-in operator, not those of the user shown.
    PrintSites(h.session().username(), m_grantableSites, true);
    setOverlay(SitesDrawer);
}

void UserPage::closeSitesDrawer()
{
    // Makes a second close harmless: the user is sent once for each time the drawer was open.
    if (m_overlay != SitesDrawer)
        return;
    setOverlay(NoOverlay);
    sendShownUser();
}

// Accepts only a site the drawer lists. The grant changes the working user and the tab behind the
// drawer at once, but the service hears of it when the drawer closes, so several grants go out
// together.
void UserPage::grantSite(int siteId)
{
    if (m_grantableSites.rowOfSite(siteId) < 0)
        return;
    User *user = workingUser();
    if (!user)
        return;
    user->Sites.add(QString::number(siteId));
    PrintSites(m_userName, m_sites, false);
}

void UserPage::openRightsDrawer()
{
    printGrantableRights();
    setOverlay(RightsDrawer);
}

void UserPage::closeRightsDrawer()
{
    if (m_overlay != RightsDrawer)
        return;
    setOverlay(NoOverlay);
    sendShownUser();
}

// Does for a right what grantSite does for a site, with the key in place of the id.
void UserPage::grantRight(const QString &key)
{
    if (m_grantableRights.rowOfKey(key) < 0)
        return;
    User *user = workingUser();
    if (!user)
        return;
    user->Rights.add(key);
    PrintRights(m_userName);
}

// A click on a row changes its check only during a removal; outside it, or with an unknown key,
// nothing happens.
void UserPage::toggleRight(const QString &key)
{
    const int row = m_rights.rowOfKey(key);
    if (m_rightsRemoval && row >= 0)
        m_rights.setKeyChecked(key, !m_rights.shownRow(row).checked);
}

void UserPage::setRightChecked(const QString &key, bool checked)
{
    m_rights.setKeyChecked(key, checked);
}

void UserPage::toggleSite(int siteId)
{
    const int row = m_sites.rowOfSite(siteId);
    if (m_sitesRemoval && row >= 0)
        m_sites.setSiteChecked(siteId, !m_sites.shownRow(row).checked);
}

void UserPage::setSiteChecked(int siteId, bool checked)
{
    DebugLog(QStringLiteral("Checkbox click"));
    m_sites.setSiteChecked(siteId, checked);
}

// Switches the removal mode of one tab, the sites if the first argument is true and the rights if
// not. The signals are sent only on a real change, but the rebuild follows whenever the mode is
// off and it is asked for, even if it was off before.
void UserPage::setRemovalMode(bool sites, bool on, bool rebuild)
{
    bool &mode = sites ? m_sitesRemoval : m_rightsRemoval;
    if (mode != on) {
        mode = on;
        emit removalModeChanged();
        emit userShownChanged(); // the save bar
    }
    if (!on && rebuild) {
        if (sites)
            PrintSites(m_userName, m_sites, false);
        else
            PrintRights(m_userName);
    }
}

// Notes the checked rows when the question is asked, so a later change of the checks does not
// alter what is removed. With sites 4 and 17 checked the selection is "4" and "17", the question
// names 2, and a yes takes exactly those from the user.
void UserPage::removeChecked(bool sites)
{
    m_removalSelection.clear();
    if (sites) {
        for (int row = 0; row < m_sites.rowCount(); ++row) {
            const UserSiteRow &r = m_sites.shownRow(row);
            if (!r.checked)
                continue;
            // Site ids are kept as text in the user's set, as grantSite adds them, so they are
            // compared as text too.
            m_removalSelection.append(QString::number(r.siteId));
            DebugLog(QStringLiteral("DEL: ") + r.name);
        }
    } else {
        for (int row = 0; row < m_rights.rowCount(); ++row) {
            const UserRightRow &r = m_rights.shownRow(row);
            if (!r.checked)
                continue;
            m_removalSelection.append(r.key);
            DebugLog(QStringLiteral("DEL: ") + r.key);
        }
    }
    const char *part1 = sites ? "LANG_USERS_DELETE_SITES_PART1" : "LANG_USERS_DELETE_RIGHTS_PART1";
    const char *part2 = sites ? "LANG_USERS_DELETE_SITES_PART2" : "LANG_USERS_DELETE_RIGHTS_PART2";
    const QString question = langText(part1) + u' ' + QString::number(m_removalSelection.size()) +
                             u' ' + langText(part2);
    if (!h.views().dialogs)
        return;
    h.views().dialogs->confirm(question, [this, sites](bool yes) {
        // A no keeps the removal mode and the checks, so the operator can correct the choice.
        if (!yes)
            return;
        // Looked up only now, since the user may have left the list while the question was open.
        User *user = workingUser();
        if (user) {
            SortedTextSet &set = sites ? user->Sites : user->Rights;
            DebugLog(
                (sites ? QStringLiteral("Sites on user: ") : QStringLiteral("Rights on user: ")) +
                QString::number(set.count()));
            for (const QString &selected : std::as_const(m_removalSelection)) {
                if (removeExactly(set, selected))
                    DebugLog((sites ? QStringLiteral("Del site from user: ")
                                    : QStringLiteral("Del rights from user: ")) +
                             selected);
            }
            // A draft is not sent; its shorter set goes out with saveNewUser.
            if (!m_userName.isEmpty())
                sendShownUser();
        }
        // Ends the mode and prints the list again, which drops the removed rows.
        setRemovalMode(sites, false, true);
    });
}

void UserPage::removeCheckedRights()
{
    removeChecked(false);
}

void UserPage::cancelRightsRemoval()
{
    setRemovalMode(false, false, true);
}

void UserPage::removeCheckedSites()
{
    removeChecked(true);
}

void UserPage::cancelSitesRemoval()
{
    setRemovalMode(true, false, true);
}
