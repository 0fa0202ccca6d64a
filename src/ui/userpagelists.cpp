// The lists of a user's page, built from the records: the contact rows, the user's rights and
// sites, and what the drawers offer to grant.

#include "ui/userpage.h"

#include "api/handler.h"
#include "api/lookup.h"
#include "api/users.h"
#include "core/debuglog.h"
#include "lang/language.h"
#include "model/site.h"
#include "ui/screencontroller.h"

namespace {

QString langText(const char *key)
{
    return ScreenController::langText(key);
}

UserRightRow rightRow(const QString &right)
{
    return {.key = right, .text = OrvaneTranslateText(right)};
}

} // namespace

// Rebuilds all three rows from scratch. setContactDetail() later finds a row by its place here, so
// the order of the array matters.
void UserPage::setContactRows(const QString &nameText, const QString &name, const QString &email,
                              const QString &sms)
{
    const ListUpdate update(m_contact);
    m_contact.clear();
    const QString rows[][3] = {
        {nameText, name, QStringLiteral("ic_person_black_48dp")},
        {langText("LANG_EMAIL_ADDRESS"), email, QStringLiteral("ic_email_black_48dp")},
        {langText("LANG_SMS"), sms, QStringLiteral("ic_sms_black_48dp")}};
    // Tags start at NameRow and rise by one, matching ContactRow: name 1, e-mail 2, SMS 3.
    int tag = NameRow;
    for (const auto &[text, detail, picture] : rows) {
        ListRow row;
        row.tag = tag++;
        row.text = text;
        row.detail = detail;
        row.picture = picture;
        m_contact.append(std::move(row));
    }
}

// The row is a ContactRow value from 1 to 3, while the model counts from 0: SmsRow, 3, edits index
// 2. setContactRows() must have built the rows before.
void UserPage::setContactDetail(int row, const QString &detail)
{
    const ListUpdate update(m_contact);
    ListRow &shown = m_contact.editRow(row - 1);
    shown.detail = detail;
    // The name serves as this row's text as well as its detail, so both change together; the other
    // rows keep their translated label.
    if (row == NameRow)
        shown.text = detail;
}

// An empty name selects the scratch record. With allSites the record plays no part and every site
// the handler holds is listed.
void UserPage::PrintSites(const QString &name, UserSiteListModel &target, bool allSites)
{
    DebugLog(QStringLiteral("PrintSites(): ") + name);
    const ListUpdate update(target);
    target.clear();
    const User *record = name.isEmpty() ? &m_newUser : FindUser(h, name);
    if (!record && !name.isEmpty())
        record = currentUser();

    std::vector<const Site *> sites;
    if (allSites) {
        for (const auto &site : h.sites())
            sites.push_back(site.get());
    } else if (record) {
        for (const QString &id : record->Sites.items()) {
            bool ok = false;
            // The record keeps site ids as text. "12" looks up site 12; text that is not a number,
            // or an id with no known site, adds no row.
            const int siteId = id.toInt(&ok);
            if (const Site *site = ok ? FindSite(h, siteId) : nullptr)
                sites.push_back(site);
        }
    }
    if (sites.empty())
        DebugLog(QStringLiteral("No user found to print sites for"));
    const QString addresses = langText("LANG_SITE_NR_OF_ADDRESSES") + QStringLiteral(": ");
    for (const Site *site : sites) {
        DebugLog(QStringLiteral("print site. Name: ") + site->Name +
                 QStringLiteral(". Description: ") + site->Description +
                 QStringLiteral(". Location: ") + site->Location);
        target.append({.siteId = site->SiteID.toInt(),
                       .name = site->Name,
                       .location = site->Location,
                       .description = site->Description,
                       .addressesText = &target == &m_sites
                                            ? addresses + QString::number(site->AddressList.count())
                                            : QString()});
    }
}

// The name only picks between the scratch record, when empty, and the shown user from
// currentUser(). The list is cleared first, so a user no longer found leaves it empty.
void UserPage::PrintRights(const QString &name)
{
    DebugLog(QStringLiteral("PrintRights(): ") + name);
    const ListUpdate update(m_rights);
    m_rights.clear();
    const User *record = name.isEmpty() ? &m_newUser : currentUser();
    if (!record)
        return;
    for (const QString &right : record->Rights.items())
        m_rights.append(rightRow(right));
}

void UserPage::printGrantableRights()
{
    DebugLog(QStringLiteral("PrintRights()"));
    const ListUpdate update(m_grantableRights);
    m_grantableRights.clear();
    // The table is not compared with the user's record, so rights already held are listed too;
    // blank entries get no row.
    for (const QString &right : RightsTable()) {
        if (!right.isEmpty())
            m_grantableRights.append(rightRow(right));
    }
}
