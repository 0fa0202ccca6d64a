#include "ui/settingsscreen.h"

#include "api/handler.h"
#include "api/lookup.h"
#include "api/savedsettings.h"
#include "api/session.h"
#include "api/siteadmin.h"
#include "api/sync.h"
#include "core/debuglog.h"
#include "core/text.h"
#include "lang/language.h"
#include "model/site.h"

#include <exception>
#include <utility>

namespace {

// The rows in the order of the desktop layout, with the language keys of their texts (none for
// the language row, which names the chosen language).
constexpr std::pair<SettingRow::Item, const char *> Rows[] = {
    {SettingRow::SiteHeader, "LANG_ITEM_SITE"},
    {SettingRow::SiteName, "LANG_NAME"},
    {SettingRow::SiteDescription, "LANG_DESCRIPTION"},
    {SettingRow::SiteLocation, "LANG_LOCATION"},
    {SettingRow::SiteAdministration, "LANG_SITE_CONFIG"},
    {SettingRow::AccountHeader, "LANG_ITEM_ACCOUNT"},
    {SettingRow::ChangePassword, "LANG_ITEM_CHANGE_PASSWORD"},
    {SettingRow::UserAdministration, "LANG_USER_CONFIG"},
    {SettingRow::LanguageHeader, "LANG_LANGUAGE_CAPTION"},
    {SettingRow::Language, nullptr},
    {SettingRow::Email, "LANG_ITEM_CHANGE_EMAIL"},
    {SettingRow::Sms, "LANG_ITEM_CHANGE_SMS"},
};

const QStringList &languageList()
{
    static const QStringList names{QStringLiteral("Svenska"), QStringLiteral("English")};
    return names;
}

} // namespace

SettingsScreen::SettingsScreen(Handler &handler, QObject *parent)
    : ScreenController(handler, 480, 800, parent)
{
    // The account and site rows show what the service took; a new password returns from the
    // password page, shown or not.
    const auto refreshWhenShown = [this] {
        if (isShown())
            refreshDetails();
    };
    connect(&handler.session(), &Session::detailsChanged, this, refreshWhenShown);
    connect(&handler.sites(), &SiteList::detailsChanged, this, refreshWhenShown);
    connect(&handler.session(), &Session::passwordChanged, this, [this] { setPage(ListPage); });
    // The handler has read the settings file by now: the drop-down shows its language.
    m_language = h.session().language() == 0 ? 0 : 1;
    buildRows();
    // A language set anywhere words the rows and the caption again at once.
    connect(Language::notifier(), &LanguageNotifier::changed, this, [this] {
        buildRows();
        emit textsChanged();
    });
}

QStringList SettingsScreen::languageNames() const
{
    return languageList();
}

void SettingsScreen::setNewPassword(const QString &text)
{
    if (m_newPassword == text)
        return;
    m_newPassword = text;
    emit passwordsChanged();
}

void SettingsScreen::setRepeatedPassword(const QString &text)
{
    if (m_repeatedPassword == text)
        return;
    m_repeatedPassword = text;
    emit passwordsChanged();
}

void SettingsScreen::setPage(Page page)
{
    if (m_page == page)
        return;
    m_page = page;
    emit pageChanged();
}

void SettingsScreen::buildRows()
{
    QHash<int, QString> values;
    for (const SettingRow &row : m_rows.allRows())
        values.insert(row.item, row.value);
    const ListUpdate update(m_rows);
    m_rows.clear();
    for (const auto &[item, key] : Rows)
        m_rows.append(
            {item, key ? langText(key) : languageList().at(m_language), values.value(item)});
}

void SettingsScreen::pageActivated()
{
    buildRows();
    ScreenController::pageActivated();
}

void SettingsScreen::open()
{
    m_typedContact.clear();
    refreshDetails();
    setPage(ListPage);
    show();
}

void SettingsScreen::refreshDetails()
{
    const Site *site = FindSite(h, h.selection().siteId());
    const ListUpdate update(m_rows);
    for (int i = 0; i < m_rows.allRowCount(); ++i) {
        const SettingRow::Item item = m_rows.allRows().at(i).item;
        QString value;
        switch (item) {
        case SettingRow::SiteName:
        case SettingRow::SiteDescription:
        case SettingRow::SiteLocation:
            // Without the site in the model the rows keep what they showed.
            if (!site)
                continue;
            value = item == SettingRow::SiteName          ? site->Name
                    : item == SettingRow::SiteDescription ? site->Description
                                                          : site->Location;
            break;
        case SettingRow::Email:
            value = h.session().email();
            break;
        case SettingRow::Sms:
            value = h.session().sms();
            break;
        default:
            continue;
        }
        m_rows.editRow(i).value = value;
    }
}

bool SettingsScreen::handleKey(int key)
{
    if (key != Qt::Key_Back && key != Qt::Key_F12)
        return false;
    if (m_page == PasswordPage)
        closePasswordPage();
    else
        leave();
    return true;
}

void SettingsScreen::leave()
{
    hide();
}

void SettingsScreen::openItem(int item)
{
    const SettingRow *clicked = m_rows.findItem(SettingRow::Item(item));
    if (!clicked || clicked->isHeader())
        return;
    const char *caption = nullptr;
    const char *prompt = nullptr;
    switch (clicked->item) {
    case SettingRow::ChangePassword:
        return openPasswordPage();
    case SettingRow::SiteAdministration:
        return openSiteAdministration();
    case SettingRow::UserAdministration:
        return openUserAdministration();
    case SettingRow::SiteName:
        caption = "LANG_NEW_NAME";
        prompt = "LANG_NAME";
        break;
    case SettingRow::SiteDescription:
        caption = "LANG_NEW_DESCRIPTION";
        prompt = "LANG_DESCRIPTION";
        break;
    case SettingRow::SiteLocation:
        caption = "LANG_NEW_LOCATION";
        prompt = "LANG_LOCATION";
        break;
    case SettingRow::Email:
        caption = "LANG_ITEM_CHANGE_EMAIL";
        prompt = "LANG_EMAIL_ADDRESS";
        break;
    case SettingRow::Sms:
        caption = "LANG_ITEM_CHANGE_SMS2";
        prompt = "LANG_SMS_NUMBER";
        break;
    default:
        return;
    }
    m_editedItem = clicked->item;
    if (!h.views().dialogs)
        return;
    h.views().dialogs->inputQuery(
        langText(caption), {{langText(prompt), clicked->value}},
        [this](bool ok, const QStringList &values) { inputDone(ok, values); });
}

void SettingsScreen::inputDone(bool ok, const QStringList &values)
{
    if (!ok)
        return;
    try {
        const QString text = values.value(0);
        switch (m_editedItem) {
        case SettingRow::SiteName:
        case SettingRow::SiteDescription:
        case SettingRow::SiteLocation: {
            // The rows change when the service's answer comes. With no site chosen there is
            // nothing to change, and an edit must not create a new site.
            const SiteField field = m_editedItem == SettingRow::SiteName ? SiteField::Name
                                    : m_editedItem == SettingRow::SiteDescription
                                        ? SiteField::Description
                                        : SiteField::Location;
            if (!FindSite(h, h.selection().siteId()))
                DebugLog(QStringLiteral("No site selected: the edit is not sent"));
            else
                ConfigSite(h, h.selection().siteId(), field, text);
            break;
        }
        // The user's own address and number become these only when the service's answer
        // says so, so a refused value never becomes the target of the user's notifications.
        // A request still carries the other field as typed, answered or not. A text the wire
        // cannot carry is refused with a word, and not kept for the next request.
        case SettingRow::Email:
        case SettingRow::Sms:
            if (FirstNonLatin1Character(text).isEmpty()) {
                if (m_editedItem == SettingRow::Email)
                    m_typedContact.setEmail(text);
                else
                    m_typedContact.setSms(text);
            }
            ChangeMyInfo(
                h,
                m_editedItem == SettingRow::Email ? text
                                                  : m_typedContact.email(h.session().email()),
                m_editedItem == SettingRow::Sms ? text : m_typedContact.sms(h.session().sms()));
            break;
        default:
            break;
        }
    } catch (const std::exception &e) {
        DebugLog(QStringLiteral("Error: ") + QString::fromLocal8Bit(e.what()));
    }
}

void SettingsScreen::openPasswordPage()
{
    setNewPassword(QString());
    setRepeatedPassword(QString());
    m_passwordWidth = m_width / 2 - 20;
    emit passwordsChanged();
    setPage(PasswordPage);
}

void SettingsScreen::closePasswordPage()
{
    setPage(ListPage);
}

void SettingsScreen::changePassword()
{
    if (m_newPassword != m_repeatedPassword) {
        h.ShowMessage(langText("LANG_PASSWORD_MISMATCH"));
        return;
    }
    ChangePassword(h, m_newPassword);
}

void SettingsScreen::chooseLanguage(int index)
{
    if (index < 0 || index >= languageList().size())
        return;
    h.session().setLanguage(index);
    SaveSettings(h);
    if (m_language != index) {
        m_language = index;
        emit languageChanged();
    }
    buildRows();
    refreshDetails();
    emit textsChanged();
}

void SettingsScreen::openSiteAdministration()
{
    if (HasRight(h, QStringLiteral("CUSTOMER_ADMIN")))
        GetAllCustomerSites(h);
    if (m_openSites)
        m_openSites();
}

void SettingsScreen::openUserAdministration()
{
    if (m_openUsers)
        m_openUsers();
}
