#include "ui/sitesscreen.h"

#include "api/handler.h"
#include "api/lookup.h"
#include "api/siteadmin.h"
#include "core/debuglog.h"
#include "model/site.h"

namespace {

constexpr quint32 Teal = 0xFF009688;
constexpr quint32 Grey = 0xFFA9A9A9;
constexpr int SiteRowHeight = 80;
const QString &unset()
{
    static const QString dash = QStringLiteral("-");
    return dash;
}

} // namespace

SitesScreen::SitesScreen(Handler &handler, QObject *parent)
    : ScreenController(handler, 480, 800, parent)
{
    // What the answers about sites changed, redrawn while the screen is on show.
    connect(&handler.sites(), &SiteList::listed, this, [this](bool own) {
        if (!own && isShown())
            PrintSites();
    });
    connect(&handler.sites(), &SiteList::detailsChanged, this, [this] {
        if (isShown())
            RefreshSiteDetails();
    });
    connect(&handler.sites(), &SiteList::created, this, [this] {
        if (!isShown())
            return;
        ShowSiteList();
        showAdrEditButton();
    });
    connect(&handler.sites(), &SiteList::deleted, this, [this] {
        if (isShown())
            ShowSiteList();
    });
    setDetails(QString(), QString(), QString(), QString());
}

void SitesScreen::setPage(int page)
{
    if (m_page == page)
        return;
    m_page = page;
    emit pageChanged();
}

void SitesScreen::setDetails(const QString &name, const QString &description,
                             const QString &location, const QString &count)
{
    const ListUpdate update(m_details);
    m_details.clear();
    const std::pair<const char *, QString> rows[] = {{"LANG_NAME", name},
                                                     {"LANG_DESCRIPTION", description},
                                                     {"LANG_LOCATION", location},
                                                     {"LANG_SITE_NR_OF_ADDRESSES", count}};
    int tag = NameTag;
    for (const auto &[key, detail] : rows) {
        ListRow row;
        row.text = langText(key);
        row.detail = detail;
        if (tag <= LocationTag) {
            row.tag = tag++;
            row.accessory = QStringLiteral("more");
        } else {
            row.tag = CountTag;
            row.textStyle.Colour = Grey;
        }
        m_details.append(std::move(row));
    }
}

QString SitesScreen::detailOf(int tag) const
{
    for (const ListRow &row : m_details.allRows()) {
        if (row.tag == tag)
            return row.detail;
    }
    return {};
}

void SitesScreen::formActivate()
{
    // The rows' texts follow the language; their details stay.
    setDetails(detailOf(NameTag), detailOf(DescriptionTag), detailOf(LocationTag),
               detailOf(CountTag));
    ScreenController::formActivate();
}

void SitesScreen::open()
{
    closeMenu();
    setPage(0);
    PrintSites();
    show();
}

void SitesScreen::PrintSites()
{
    DebugLog(QStringLiteral("PrintSites()"));
    const ListUpdate update(m_sites);
    m_sites.clear();
    m_sites.setSearchVisible(true);
    const QString count = langText("LANG_SITE_NR_OF_ADDRESSES") + QStringLiteral(": ");
    for (const auto &site : h.sites()) {
        ListRow row;
        row.height = SiteRowHeight;
        row.text = site->Name;
        row.detail = site->Location;
        row.tag = site->SiteID.toInt();
        DebugLog(QStringLiteral("print site. Name: ") + site->Name +
                 QStringLiteral(". Description: ") + site->Description +
                 QStringLiteral(". Location: ") + site->Location);
        row.name = site->Name;
        row.nameStyle.Colour = Teal;
        row.nameStyle.FontSize = 18;
        row.detail1 = site->Description;
        row.detail2 = site->Location;
        row.detail3 = count + QString::number(site->AddressList.count());
        m_sites.append(std::move(row));
    }
}

void SitesScreen::RefreshSiteDetails()
{
    if (m_page == 1) {
        if (const Site *site = FindSite(h, CurrentSite)) {
            setDetails(site->Name, site->Description, site->Location,
                       QString::number(site->AddressList.count()));
            m_caption = site->Name;
            emit detailsChanged();
        }
    }
    PrintSites();
}

void SitesScreen::ShowSiteList()
{
    PrintSites();
    if (m_page == 1) {
        closeMenu();
        setPage(0);
    }
}

void SitesScreen::showAdrEditButton()
{
    m_adrEditVisible = true;
    emit detailsChanged();
}

bool SitesScreen::FormKeyUp(int key)
{
    if (key != Qt::Key_Back && key != Qt::Key_F12)
        return false;
    if (m_page == 1)
        SpeedButtonBackClick();
    else
        MainBackButtonClick();
    return true;
}

void SitesScreen::MainBackButtonClick()
{
    closeMenu();
    hide();
}

void SitesScreen::lvSiteListItemClick(int row)
{
    if (row < 0 || row >= m_sites.rowCount())
        return;
    const ListRow &clicked = m_sites.shownRow(row);
    DebugLog(QStringLiteral("Click list. itemName: ") + clicked.text +
             QStringLiteral(". SiteID: ") + QString::number(clicked.tag));
    const Site *site = FindSite(h, clicked.tag);
    if (!site)
        return;
    setDetails(site->Name, site->Description, site->Location,
               QString::number(site->AddressList.count()));
    m_adrEditVisible = true;
    m_deleteVisible = true;
    m_saveBarVisible = false;
    CurrentSite = clicked.tag;
    m_caption = site->Name;
    emit detailsChanged();
    setPage(1);
}

void SitesScreen::SpeedButtonBackClick()
{
    closeMenu();
    PrintSites();
    setPage(0);
}

void SitesScreen::SpeedButtonDeleteClick()
{
    if (!h.views().dialogs)
        return;
    const int site = CurrentSite;
    h.views().dialogs->confirm(langText("LANG_ASK_DELETE_SITE"), [this, site](bool yes) {
        if (yes)
            DeleteSite(h, site);
    });
}

void SitesScreen::lboxSiteDetailsItemClick(int row)
{
    if (row < 0 || row >= m_details.rowCount() || !h.views().dialogs)
        return;
    const ListRow &clicked = m_details.shownRow(row);
    SiteEditField = clicked.tag;
    const char *caption = nullptr;
    const char *prompt = nullptr;
    switch (SiteEditField) {
    case NameTag:
        caption = "LANG_NEW_NAME";
        prompt = "LANG_NAME";
        break;
    case DescriptionTag:
        caption = "LANG_NEW_DESCRIPTION";
        prompt = "LANG_DESCRIPTION";
        break;
    case LocationTag:
        caption = "LANG_NEW_LOCATION";
        prompt = "LANG_LOCATION";
        break;
    default:
        return;
    }
    h.views().dialogs->inputQuery(
        langText(caption), {{langText(prompt), clicked.detail}},
        [this](bool ok, const QStringList &values) { inputDone(ok, values); });
}

void SitesScreen::inputDone(bool ok, const QStringList &values)
{
    if (!ok || SiteEditField < NameTag || SiteEditField > LocationTag)
        return;
    const QString value = values.value(0);
    if (CurrentSite != 0) {
        // The details change when the service's answer comes.
        const SiteField field = SiteEditField == NameTag          ? SiteField::Name
                                : SiteEditField == DescriptionTag ? SiteField::Description
                                                                  : SiteField::Location;
        ConfigSite(h, CurrentSite, field, value);
        return;
    }
    const ListUpdate update(m_details);
    m_details.editRow(SiteEditField - NameTag).detail = value;
}

void SitesScreen::SpeedButtonAddSiteClick()
{
    setDetails(unset(), unset(), unset(), unset());
    m_adrEditVisible = false;
    m_deleteVisible = false;
    m_saveBarVisible = true;
    CurrentSite = 0;
    m_caption = langText("LANG_NEW_SITE");
    emit detailsChanged();
    setPage(1);
}

void SitesScreen::SpeedButtonSaveNewSiteClick()
{
    const QString name = detailOf(NameTag);
    if (name.isEmpty() || name == unset()) {
        h.ShowMessage(langText("LANG_IMPORT_ENTER_SITENAME"));
        return;
    }
    NewSite(h, name, detailOf(DescriptionTag), detailOf(LocationTag));
}

void SitesScreen::closeMenu()
{
    if (!m_menuOpen)
        return;
    m_menuOpen = false;
    emit detailsChanged();
}

void SitesScreen::SpeedButtonAdrEditClick()
{
    if (!speedButtonAdrEditVisible())
        return;
    m_menuOpen = true;
    emit detailsChanged();
}

void SitesScreen::multiView1Closed()
{
    closeMenu();
}

void SitesScreen::liImportAdrClick()
{
    closeMenu();
    if (m_openImport)
        m_openImport(CurrentSite);
}

void SitesScreen::liRemoveAdrClick()
{
    closeMenu();
    if (m_openRemoval)
        m_openRemoval(CurrentSite);
}
