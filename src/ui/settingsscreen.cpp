#include "ui/settingsscreen.h"

#include "api/handler.h"
#include "api/lookup.h"
#include "api/savedsettings.h"
#include "api/session.h"
#include "api/siteadmin.h"
#include "api/sync.h"
#include "core/debuglog.h"
#include "core/text.h"
#include "model/site.h"

#include <exception>

namespace {

constexpr quint32 Teal = 0xFF009688;
constexpr int HeaderPoints = 18;

struct RowSpec
{
    const char *name; // the control's name, kept as the row's tag text
    const char *key;  // the language key of its text; null for the language row
    int tag;
    bool header;
    bool more;
};

// The rows in the order of the desktop layout.
constexpr RowSpec Rows[] = {
    {"hdrSiteInfo", "LANG_ITEM_SITE", 0, true, false},
    {"liSiteName", "LANG_NAME", SettingsScreen::SiteNameTag, false, false},
    {"liSiteDesc", "LANG_DESCRIPTION", SettingsScreen::SiteDescTag, false, false},
    {"liSiteLocation", "LANG_LOCATION", SettingsScreen::SiteLocationTag, false, false},
    {"liSiteHandler", "LANG_SITE_CONFIG", 0, false, true},
    {"hdrAccountInfo", "LANG_ITEM_ACCOUNT", 0, true, false},
    {"liChangePassword", "LANG_ITEM_CHANGE_PASSWORD", 0, false, true},
    {"liUserHandler", "LANG_USER_CONFIG", 0, false, true},
    {"hdrLangInfo", "LANG_LANGUAGE_CAPTION", 0, true, false},
    {"liLanguage", nullptr, 0, false, false},
    {"liChangeEmail", "LANG_ITEM_CHANGE_EMAIL", SettingsScreen::EmailTag, false, false},
    {"liChangeSMS", "LANG_ITEM_CHANGE_SMS", SettingsScreen::SmsTag, false, false},
};

const QStringList &languageNames()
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
            UpdateSettingsDetails();
    };
    connect(&handler.session(), &Session::detailsChanged, this, refreshWhenShown);
    connect(&handler.sites(), &SiteList::detailsChanged, this, refreshWhenShown);
    connect(&handler.session(), &Session::passwordChanged, this, [this] { setPage(0); });
    // The handler has read the settings file by now: the drop-down shows its language.
    m_language = h.session().language() == 0 ? 0 : 1;
    buildRows();
}

QStringList SettingsScreen::cbLanguageItems() const
{
    return languageNames();
}

void SettingsScreen::setEdtPassword1(const QString &text)
{
    if (m_password1 == text)
        return;
    m_password1 = text;
    emit passwordsChanged();
}

void SettingsScreen::setEdtPassword2(const QString &text)
{
    if (m_password2 == text)
        return;
    m_password2 = text;
    emit passwordsChanged();
}

void SettingsScreen::setPage(int page)
{
    if (m_page == page)
        return;
    m_page = page;
    emit pageChanged();
}

void SettingsScreen::buildRows()
{
    QHash<QString, QString> details;
    for (const ListRow &row : m_rows.allRows())
        details.insert(row.rowTag, row.detail);
    const ListUpdate update(m_rows);
    m_rows.clear();
    for (const RowSpec &spec : Rows) {
        ListRow row;
        row.purpose = spec.header ? ListRow::Header : ListRow::Item;
        row.rowTag = QLatin1String(spec.name);
        row.tag = spec.tag;
        row.text = spec.key ? langText(spec.key) : languageNames().at(m_language);
        row.detail = details.value(row.rowTag);
        if (spec.header) {
            row.textStyle.Colour = Teal;
            row.textStyle.FontSize = HeaderPoints;
            row.height = 48;
        }
        if (spec.more)
            row.accessory = QStringLiteral("more");
        m_rows.append(std::move(row));
    }
}

void SettingsScreen::formActivate()
{
    buildRows();
    ScreenController::formActivate();
}

void SettingsScreen::open()
{
    m_typedContact.clear();
    UpdateSettingsDetails();
    setPage(0);
    show();
}

void SettingsScreen::UpdateSettingsDetails()
{
    const Site *site = FindSite(h, h.selection().siteId());
    const ListUpdate update(m_rows);
    for (int i = 0; i < m_rows.allRowCount(); ++i) {
        const int tag = m_rows.allRows().at(i).tag;
        QString detail;
        switch (tag) {
        case SiteNameTag:
        case SiteDescTag:
        case SiteLocationTag:
            // Without the site in the model the rows keep what they showed.
            if (!site)
                continue;
            detail = tag == SiteNameTag   ? site->Name
                     : tag == SiteDescTag ? site->Description
                                          : site->Location;
            break;
        case EmailTag:
            detail = h.session().email();
            break;
        case SmsTag:
            detail = h.session().sms();
            break;
        default:
            continue;
        }
        m_rows.editRow(i).detail = detail;
    }
}

bool SettingsScreen::FormKeyUp(int key)
{
    if (key != Qt::Key_Back && key != Qt::Key_F12)
        return false;
    if (m_page == 1)
        sbSettingsDetailBackClick();
    else
        sbSettingsBackClick();
    return true;
}

void SettingsScreen::sbSettingsBackClick()
{
    hide();
}

void SettingsScreen::lboxSettingsItemClick(int row)
{
    if (row < 0 || row >= m_rows.rowCount())
        return;
    const ListRow &clicked = m_rows.shownRow(row);
    if (clicked.rowTag == QLatin1String("liChangePassword"))
        return liChangePasswordClick();
    if (clicked.rowTag == QLatin1String("liSiteHandler"))
        return liSiteHandlerClick();
    if (clicked.rowTag == QLatin1String("liUserHandler"))
        return liUserHandlerClick();
    EditedRowTag = clicked.tag;
    const char *caption = nullptr;
    const char *prompt = nullptr;
    switch (EditedRowTag) {
    case SiteNameTag:
        caption = "LANG_NEW_NAME";
        prompt = "LANG_NAME";
        break;
    case SiteDescTag:
        caption = "LANG_NEW_DESCRIPTION";
        prompt = "LANG_DESCRIPTION";
        break;
    case SiteLocationTag:
        caption = "LANG_NEW_LOCATION";
        prompt = "LANG_LOCATION";
        break;
    case EmailTag:
        caption = "LANG_ITEM_CHANGE_EMAIL";
        prompt = "LANG_EMAIL_ADDRESS";
        break;
    case SmsTag:
        caption = "LANG_ITEM_CHANGE_SMS2";
        prompt = "LANG_SMS_NUMBER";
        break;
    default:
        return;
    }
    if (!h.views().dialogs)
        return;
    h.views().dialogs->inputQuery(
        langText(caption), {{langText(prompt), clicked.detail}},
        [this](bool ok, const QStringList &values) { inputDone(ok, values); });
}

void SettingsScreen::inputDone(bool ok, const QStringList &values)
{
    if (!ok)
        return;
    try {
        const QString text = values.value(0);
        switch (EditedRowTag) {
        case SiteNameTag:
        case SiteDescTag:
        case SiteLocationTag: {
            // The rows change when the service's answer comes. With no site chosen there is
            // nothing to change, and an edit must not create a new site.
            const SiteField field = EditedRowTag == SiteNameTag   ? SiteField::Name
                                    : EditedRowTag == SiteDescTag ? SiteField::Description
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
        case EmailTag:
        case SmsTag:
            if (FirstNonLatin1Character(text).isEmpty()) {
                if (EditedRowTag == EmailTag)
                    m_typedContact.setEmail(text);
                else
                    m_typedContact.setSms(text);
            }
            ChangeMyInfo(
                h, EditedRowTag == EmailTag ? text : m_typedContact.email(h.session().email()),
                EditedRowTag == SmsTag ? text : m_typedContact.sms(h.session().sms()));
            break;
        default:
            break;
        }
    } catch (const std::exception &e) {
        DebugLog(QStringLiteral("Error: ") + QString::fromLocal8Bit(e.what()));
    }
}

void SettingsScreen::liChangePasswordClick()
{
    setEdtPassword1(QString());
    setEdtPassword2(QString());
    m_passwordWidth = m_width / 2 - 20;
    emit passwordsChanged();
    setPage(1);
}

void SettingsScreen::sbSettingsDetailBackClick()
{
    setPage(0);
}

void SettingsScreen::SpeedButton1Click()
{
    if (m_password1 != m_password2) {
        h.ShowMessage(langText("LANG_PASSWORD_MISMATCH"));
        return;
    }
    ChangePassword(h, m_password1);
}

void SettingsScreen::cbLanguageChange(int index)
{
    if (index < 0 || index >= languageNames().size())
        return;
    h.session().setLanguage(index);
    SaveSettings(h);
    if (m_language != index) {
        m_language = index;
        emit languageChanged();
    }
    buildRows();
    UpdateSettingsDetails();
    emit textsChanged();
}

void SettingsScreen::liSiteHandlerClick()
{
    if (HasRight(h, QStringLiteral("CUSTOMER_ADMIN")))
        GetAllCustomerSites(h);
    if (m_openSites)
        m_openSites();
}

void SettingsScreen::liUserHandlerClick()
{
    if (m_openUsers)
        m_openUsers();
}
