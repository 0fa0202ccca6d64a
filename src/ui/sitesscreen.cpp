#include "ui/sitesscreen.h"

#include "api/handler.h"
#include "api/lookup.h"
#include "api/siteadmin.h"
#include "core/debuglog.h"
#include "lang/language.h"
#include "model/site.h"

#include <tuple>

namespace {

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
            rebuildSiteList();
    });
    connect(&handler.sites(), &SiteList::detailsChanged, this, [this] {
        if (isShown())
            refreshDetails();
    });
    connect(&handler.sites(), &SiteList::created, this, [this] {
        if (!isShown())
            return;
        showSiteList();
        offerAddressMenu();
    });
    connect(&handler.sites(), &SiteList::deleted, this, [this] {
        if (isShown())
            showSiteList();
    });
    // The rows' labels and the sites' address counts are worded in the current language; the
    // site list is read again only while it is on show, as the answers do.
    connect(Language::notifier(), &LanguageNotifier::changed, this, [this] {
        relabelDetails();
        if (isShown())
            rebuildSiteList();
        emit textsChanged();
        // A new site's page is titled by the language; a site's page by its name.
        if (m_page == DetailsPage && m_currentSite == 0) {
            m_caption = langText("LANG_NEW_SITE");
            emit detailsChanged();
        }
    });
    setDetails(QString(), QString(), QString(), QString());
}

void SitesScreen::relabelDetails()
{
    setDetails(valueOf(SiteDetailRow::Name), valueOf(SiteDetailRow::Description),
               valueOf(SiteDetailRow::Location), valueOf(SiteDetailRow::AddressCount));
}

void SitesScreen::setPage(Page page)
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
    const std::tuple<SiteDetailRow::Field, const char *, QString> rows[] = {
        {SiteDetailRow::Name, "LANG_NAME", name},
        {SiteDetailRow::Description, "LANG_DESCRIPTION", description},
        {SiteDetailRow::Location, "LANG_LOCATION", location},
        {SiteDetailRow::AddressCount, "LANG_SITE_NR_OF_ADDRESSES", count}};
    for (const auto &[field, key, value] : rows)
        m_details.append({field, langText(key), value});
}

QString SitesScreen::valueOf(SiteDetailRow::Field field) const
{
    const SiteDetailRow *row = m_details.findField(field);
    return row ? row->value : QString();
}

void SitesScreen::pageActivated()
{
    relabelDetails();
    ScreenController::pageActivated();
}

void SitesScreen::open()
{
    closeOverlay();
    setPage(ListPage);
    rebuildSiteList();
    show();
}

void SitesScreen::rebuildSiteList()
{
    DebugLog(QStringLiteral("PrintSites()"));
    const ListUpdate update(m_sites);
    m_sites.clear();
    m_sites.setSearchVisible(true);
    const QString count = langText("LANG_SITE_NR_OF_ADDRESSES") + QStringLiteral(": ");
    for (const auto &site : h.sites()) {
        DebugLog(QStringLiteral("print site. Name: ") + site->Name +
                 QStringLiteral(". Description: ") + site->Description +
                 QStringLiteral(". Location: ") + site->Location);
        const int addresses = static_cast<int>(site->AddressList.count());
        m_sites.append({site->SiteID.toInt(), site->Name, site->Description, site->Location,
                        addresses, count + QString::number(addresses)});
    }
}

void SitesScreen::refreshDetails()
{
    if (m_page == DetailsPage) {
        if (const Site *site = FindSite(h, m_currentSite)) {
            setDetails(site->Name, site->Description, site->Location,
                       QString::number(site->AddressList.count()));
            m_caption = site->Name;
            emit detailsChanged();
        }
    }
    rebuildSiteList();
}

void SitesScreen::showSiteList()
{
    rebuildSiteList();
    if (m_page == DetailsPage) {
        closeOverlay();
        setPage(ListPage);
    }
}

void SitesScreen::offerAddressMenu()
{
    m_addressMenuOffered = true;
    emit detailsChanged();
}

bool SitesScreen::handleKey(int key)
{
    if (key != Qt::Key_Back && key != Qt::Key_F12)
        return false;
    if (m_overlay != NoOverlay)
        closeOverlay();
    else if (m_page == DetailsPage)
        backToList();
    else
        leave();
    return true;
}

void SitesScreen::leave()
{
    closeOverlay();
    hide();
}

void SitesScreen::openSite(int siteId)
{
    const SiteRow *clicked = m_sites.findSite(siteId);
    if (!clicked)
        return;
    DebugLog(QStringLiteral("Click list. itemName: ") + clicked->name +
             QStringLiteral(". SiteID: ") + QString::number(siteId));
    const Site *site = FindSite(h, siteId);
    if (!site)
        return;
    setDetails(site->Name, site->Description, site->Location,
               QString::number(site->AddressList.count()));
    m_addressMenuOffered = true;
    m_deleteOffered = true;
    m_saveBarVisible = false;
    m_currentSite = siteId;
    m_caption = site->Name;
    emit detailsChanged();
    setPage(DetailsPage);
}

void SitesScreen::backToList()
{
    closeOverlay();
    rebuildSiteList();
    setPage(ListPage);
}

void SitesScreen::deleteSite()
{
    if (!h.views().dialogs)
        return;
    const int site = m_currentSite;
    h.views().dialogs->confirm(langText("LANG_ASK_DELETE_SITE"), [this, site](bool yes) {
        if (yes)
            DeleteSite(h, site);
    });
}

void SitesScreen::editDetail(int field)
{
    const SiteDetailRow *clicked = m_details.findField(SiteDetailRow::Field(field));
    if (!clicked || !clicked->editable() || !h.views().dialogs)
        return;
    m_editedField = clicked->field;
    const char *caption = nullptr;
    const char *prompt = nullptr;
    switch (m_editedField) {
    case SiteDetailRow::Name:
        caption = "LANG_NEW_NAME";
        prompt = "LANG_NAME";
        break;
    case SiteDetailRow::Description:
        caption = "LANG_NEW_DESCRIPTION";
        prompt = "LANG_DESCRIPTION";
        break;
    case SiteDetailRow::Location:
        caption = "LANG_NEW_LOCATION";
        prompt = "LANG_LOCATION";
        break;
    case SiteDetailRow::AddressCount:
        return;
    }
    h.views().dialogs->inputQuery(
        langText(caption), {{langText(prompt), clicked->value}},
        [this](bool ok, const QStringList &values) { inputDone(ok, values); });
}

void SitesScreen::inputDone(bool ok, const QStringList &values)
{
    if (!ok || m_editedField == SiteDetailRow::AddressCount)
        return;
    const QString value = values.value(0);
    if (m_currentSite != 0) {
        // The details change when the service's answer comes.
        const SiteField field = m_editedField == SiteDetailRow::Name ? SiteField::Name
                                : m_editedField == SiteDetailRow::Description
                                    ? SiteField::Description
                                    : SiteField::Location;
        ConfigSite(h, m_currentSite, field, value);
        return;
    }
    const qsizetype at = m_details.positionOf(m_editedField);
    if (at < 0)
        return;
    const ListUpdate update(m_details);
    m_details.editRow(at).value = value;
}

void SitesScreen::enterNewSite()
{
    setDetails(unset(), unset(), unset(), unset());
    m_addressMenuOffered = false;
    m_deleteOffered = false;
    m_saveBarVisible = true;
    m_currentSite = 0;
    m_caption = langText("LANG_NEW_SITE");
    emit detailsChanged();
    setPage(DetailsPage);
}

void SitesScreen::saveNewSite()
{
    const QString name = valueOf(SiteDetailRow::Name);
    if (name.isEmpty() || name == unset()) {
        h.ShowMessage(langText("LANG_IMPORT_ENTER_SITENAME"));
        return;
    }
    NewSite(h, name, valueOf(SiteDetailRow::Description), valueOf(SiteDetailRow::Location));
}

void SitesScreen::closeOverlay()
{
    if (m_overlay == NoOverlay)
        return;
    m_overlay = NoOverlay;
    emit overlayChanged();
}

void SitesScreen::openAddressMenu()
{
    if (!addressMenuOffered() || m_overlay == AddressMenu)
        return;
    m_overlay = AddressMenu;
    emit overlayChanged();
}

void SitesScreen::importAddresses()
{
    closeOverlay();
    if (m_openImport)
        m_openImport(m_currentSite);
}

void SitesScreen::removeAddresses()
{
    closeOverlay();
    if (m_openRemoval)
        m_openRemoval(m_currentSite);
}
