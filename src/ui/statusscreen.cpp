#include "ui/statusscreen.h"

#include "api/alarm.h"
#include "api/commands.h"
#include "api/handler.h"
#include "api/logs.h"
#include "api/lookup.h"
#include "api/savedsettings.h"
#include "api/session.h"
#include "api/sync.h"
#include "core/debuglog.h"
#include "model/address.h"
#include "model/site.h"
#include "status/lists.h"
#include "status/pictures.h"
#include "status/vocabulary.h"
#include "ui/connectionstate.h"
#include "ui/dateedit.h"
#include "ui/statschartmodel.h"

#include <QGuiApplication>

namespace {

// The status rows that lead to the address list carry a "more" mark.
void markCountRows(ListRowModel &list)
{
    const ListUpdate update(list);
    for (int i = 0; i < list.allRowCount(); ++i) {
        const int tag = list.allRows().at(i).tag;
        if (tag >= 2 && tag <= 4)
            list.editRow(i).accessory = QStringLiteral("more");
    }
}

} // namespace

StatusScreen::StatusScreen(Handler &handler, QObject *parent)
    : ScreenController(handler, 480, 800, parent)
    , m_connection(new ConnectionState(handler, this))
    , m_chart(new StatsChartModel(handler.chart(), this))
    , m_dateEdit1(new DateEdit(this))
    , m_dateEdit2(new DateEdit(this))
    , m_filterPicture(GeneralImageName(GeneralImage::Filter))
{
    for (ListRowModel *list : {&m_statusList, &m_sites})
        list->setLayoutWidth(m_width);
    m_relayout.setSingleShot(true);
    m_relayout.setInterval(200);
    connect(&m_relayout, &QTimer::timeout, this, &StatusScreen::relayoutShownRows);
    connect(&handler.session(), &Session::started, this, [this] {
        selectFirstTabs();
        show();
    });
    connect(&handler.session(), &Session::ended, this, &StatusScreen::hide);
    connect(&handler.selection(), &Selection::shownSiteNameChanged, this, [this] {
        emit labelSiteNameChanged();
        emit textsChanged();
    });
    connect(&handler.selection(), &Selection::reselected, this, &StatusScreen::TabControl1Change);
    connect(&handler.sites(), &SiteList::listed, this, [this](bool own) {
        if (own)
            TabControl1Change();
    });
    connect(&handler.sites(), &SiteList::addressesChanged, this,
            &StatusScreen::siteAddressesChanged);
    connect(&handler.sites(), &SiteList::logChanged, this, &StatusScreen::siteLogChanged);
    connect(&handler.chart(), &StatsChart::changed, this, &StatusScreen::printChart);
    // An answer about a site's addresses may change what the open drawer says of it; queued,
    // so the rows are built once the answer was handled.
    connect(
        &handler, &Handler::exchangeEnded, this,
        [this](bool answered, const QString &, int command) {
            if (answered && command == CMD_GET_SITE_ADDRESSES && m_sitesOpen)
                printSiteRows();
            // The log's refresh is over once no log answer is awaited, whether the last one
            // came, failed, came empty or could not be read; an emptied queue awaits none.
            if (m_logList.refreshing() && !LogAnswerAwaited(h))
                m_logList.endPullRefresh();
        },
        Qt::QueuedConnection);
}

QString StatusScreen::caption() const
{
    const QString title = QGuiApplication::applicationDisplayName();
    return siteNameLabel().trimmed().isEmpty() ? title
                                               : siteNameLabel() + QStringLiteral(" – ") + title;
}

QString StatusScreen::siteNameLabel() const
{
    return h.selection().shownSiteName();
}

void StatusScreen::siteAddressesChanged(int siteId, const QStringList &addressIds)
{
    if (m_page == 1 && !SelectedAddress.isEmpty() && addressIds.contains(SelectedAddress)) {
        try {
            printAdrInfoList(SelectedAddress);
        } catch (const std::exception &e) {
            DebugLog(QStringLiteral("PrintAdrInfoList Error: ") + QString::fromUtf8(e.what()));
        }
    }
    if (siteId != h.selection().siteId() || m_page != 0)
        return;
    if (m_tab == 0)
        printStatusList();
    else if (m_tab == 1)
        printAddressList(siteId);
}

void StatusScreen::siteLogChanged(int siteId)
{
    if (siteId != h.selection().siteId())
        return;
    if (m_tab == 0)
        printStatusList();
    else if (m_tab == 2)
        printLogList();
}

void StatusScreen::setPage(int page)
{
    if (m_page == page)
        return;
    m_page = page;
    emit pagesChanged();
}

void StatusScreen::setTabControl1Index(int tab)
{
    if (tab < 0 || tab > 2 || m_tab == tab)
        return;
    m_tab = tab;
    emit pagesChanged();
    TabControl1Change();
}

void StatusScreen::selectFirstTabs()
{
    m_page = 0;
    m_tab = 0;
    emit pagesChanged();
    TabControl1Change();
}

void StatusScreen::showAreaBar(bool area)
{
    m_zoneBar = area;
    emit toolBarChanged();
}

void StatusScreen::setAddressFilter(int filter)
{
    h.selection().setAddressFilter(filter);
    m_filterPicture =
        GeneralImageName(filter == 1 ? GeneralImage::FilterSelected : GeneralImage::Filter);
    emit toolBarChanged();
}

void StatusScreen::printStatusList()
{
    const ListUpdate update(m_statusList);
    PrintStatusList(h, m_statusList);
    markCountRows(m_statusList);
}

void StatusScreen::printAddressList(int siteId)
{
    PrintAddressList(h, m_addressList, siteId);
}

void StatusScreen::printAdrInfoList(const QString &address)
{
    if (const std::optional<bool> area = PrintAdrInfoList(h, m_adrInfo, address))
        showAreaBar(*area);
}

void StatusScreen::printLogList()
{
    PrintLogList(h, m_logList);
}

void StatusScreen::formClose()
{
    // The user closed the main window: the program ends with it.
    hide();
    emit quitRequested();
}

bool StatusScreen::FormKeyUp(int key)
{
    if (key == Qt::Key_F11) {
        m_editMode = !m_editMode;
        DebugLog(QStringLiteral("EditMode: ") + QString::number(m_editMode ? 1 : 0));
        emit addressEditModeChanged();
        return false;
    }
    if (key != Qt::Key_Back && key != Qt::Key_F12)
        return false;
    // An open drawer or menu closes first.
    if (m_sitesOpen || m_menuOpen) {
        m_sitesOpen = false;
        m_menuOpen = false;
        emit overlaysChanged();
        return true;
    }
    if (m_page == 2) {
        multiViewStatCommandsClosed();
        setPage(1);
    } else if (m_page == 1) {
        SelectedAddress.clear();
        closePopovers();
        setPage(0);
    } else {
        formClose();
    }
    return true;
}

void StatusScreen::MultiViewSitesStartShowing()
{
    printSiteRows();
    if (!m_sitesOpen) {
        m_sitesOpen = true;
        m_menuOpen = false;
        emit overlaysChanged();
    }
}

void StatusScreen::printSiteRows()
{
    {
        const ListUpdate update(m_sites);
        m_sites.clear();
        DebugLog(QStringLiteral("Print sites. Count: ") + QString::number(h.sites().size()));
        int added = 0;
        for (const auto &site : h.sites()) {
            if (site->Visible != 1)
                continue;
            const qint32 id = site->SiteID.toInt();
            const SiteCounts counts = SiteStatusCounts(h, id);
            DebugLog(site->Name + QStringLiteral(". Alarms: ") + counts.Alarms +
                     QStringLiteral(". Faults: ") + counts.Faults);
            const int alarms = counts.Alarms.toInt();
            const int faults = counts.Faults.toInt();
            ListRow row;
            row.height = 45;
            row.tag = id;
            row.text = site->Name;
            if (!site->AddressesAnswered) {
                // Nothing is known of the site yet: no "OK", no picture.
                row.detail = langText("LANG_GETTING_LIST");
            } else {
                row.detail = alarms == 0 && faults == 0
                                 ? QStringLiteral("OK")
                                 : counts.Alarms + langText("LANG_SITE_ALARM_COUNT") +
                                       counts.Faults + langText("LANG_SITE_FAULT_COUNT");
                row.picture = alarms >= 1   ? QStringLiteral("myImageSiteAlarm")
                              : faults >= 1 ? QStringLiteral("myImageSiteFault")
                                            : QStringLiteral("myImageSiteNormal");
            }
            m_sites.append(std::move(row));
            ++added;
        }
        m_labelSites =
            langText("LANG_SITE_CAPTION") + QStringLiteral(" (") + QString::number(added) + u')';
    }
    emit labelSitesChanged();
}

void StatusScreen::multiViewSitesClosed()
{
    if (!m_sitesOpen)
        return;
    m_sitesOpen = false;
    emit overlaysChanged();
}

void StatusScreen::lbSitesItemClick(int row)
{
    if (row < 0 || row >= m_sites.rowCount())
        return;
    // The row carries its site's id, so of two sites with one name each row chooses its own.
    const ListRow chosen = m_sites.shownRow(row);
    h.selection().setShownSiteName(chosen.text);
    multiViewSitesClosed();
    DebugLog(QStringLiteral("Show site: ") + chosen.text);
    h.logPaging().setStatusLogsRequested(0);
    const Site *site = FindSite(h, chosen.tag);
    if (site && chosen.tag != h.selection().siteId()) {
        h.polls().pollSitesIn(0);
        h.selection().setSiteId(chosen.tag);
        h.selection().setSiteName(site->Name);
        SaveSettings(h);
        // A search typed for the other site's rows means nothing for this one.
        hideSearch(m_addressList);
        hideSearch(m_logList);
    }
    TabControl1Change();
}

void StatusScreen::TabControl1Change()
{
    switch (m_tab) {
    case 0:
        m_filterVisible = false;
        m_searchVisible = false;
        emit toolBarChanged();
        printStatusList();
        break;
    case 1:
        m_filterVisible = true;
        m_searchVisible = true;
        emit toolBarChanged();
        printAddressList(h.selection().siteId());
        break;
    default: {
        m_filterVisible = false;
        m_searchVisible = true;
        emit toolBarChanged();
        const Site *site = FindSite(h, h.selection().siteId());
        if (site && site->LogList.isEmpty())
            GetSiteLogs(h, h.selection().siteId(), 0, LogPageSize);
        printLogList();
        break;
    }
    }
}

void StatusScreen::hideSearch(RowListBase &list)
{
    list.setSearchText(QString());
    list.setSearchVisible(false);
}

void StatusScreen::sbSearchClick()
{
    RowListBase *list = m_tab == 1   ? static_cast<RowListBase *>(&m_addressList)
                        : m_tab == 2 ? static_cast<RowListBase *>(&m_logList)
                                     : nullptr;
    if (!list)
        return;
    if (!list->searchVisible()) {
        list->setSearchVisible(true);
        return;
    }
    hideSearch(*list);
    // While the box held text the list was left alone; now it catches up with the model.
    if (m_tab == 1)
        printAddressList(h.selection().siteId());
    else
        printLogList();
}

void StatusScreen::sbFilterAdrClick()
{
    setAddressFilter(h.selection().addressFilter() != 0 ? 0 : 1);
    printAddressList(h.selection().siteId());
}

void StatusScreen::lvStatusListItemClick(int row)
{
    if (row < 0 || row >= m_statusList.rowCount())
        return;
    const ListRow clicked = m_statusList.shownRow(row);
    DebugLog(QStringLiteral("lvStatusListItemClick: ") + clicked.text + QStringLiteral(". Tag: ") +
             QString::number(clicked.tag));
    switch (clicked.tag) {
    case 2:
    case 3:
    case 4:
        setAddressFilter(1);
        m_tab = 1;
        emit pagesChanged();
        TabControl1Change();
        break;
    case 5: {
        const Site *site = FindSite(h, h.selection().siteId());
        const Address *area = site ? FirstSiteArea(h, *site) : nullptr;
        if (area)
            openAddressPage(area->Id, area->Name);
        break;
    }
    case 6:
        m_tab = 2;
        emit pagesChanged();
        TabControl1Change();
        break;
    default:
        break;
    }
}

void StatusScreen::openAddressPage(const QString &address, const QString &label)
{
    printAdrInfoList(address);
    SelectedAddress = address;
    m_labelAdrName = label;
    // The default period is today's, also on the day after the program started.
    m_dateEdit1->followToday();
    m_dateEdit2->followToday();
    m_page = 1;
    emit pagesChanged();
}

void StatusScreen::lvAddressListItemClick(const QString &addressId)
{
    // A group header stands for no address, and an address the list no longer shows was not
    // what the operator saw: neither opens a page.
    const AddressRow *clicked = m_addressList.shownAddress(addressId);
    if (!clicked)
        return;
    DebugLog(QStringLiteral("Click itemName: ") + clicked->name);
    DebugLog(QStringLiteral("Click itemAdr: ") + clicked->addressId);
    DebugLog(QStringLiteral("Click itemPurpose: ") + QString::number(0));
    const AddressRow chosen = *clicked;
    openAddressPage(chosen.addressId, chosen.name);
}

void StatusScreen::lvLogListItemClick(const QString &addressId, const QString &eventText)
{
    if (!m_logList.shownEvent(addressId, eventText))
        return;
    const Address *address = FindAddress(h, addressId, h.selection().siteId());
    DebugLog(QStringLiteral("Click LogitemName: ") + eventText);
    DebugLog(QStringLiteral("Click LogitemAdr: ") + addressId);
    // An event of no address stands for no address: an empty id would find whichever address
    // has an empty name.
    if (!address || addressId.isEmpty())
        return;
    openAddressPage(addressId, eventText);
}

void StatusScreen::lvLogListPullRefresh()
{
    m_logList.setRefreshing(true);
    DebugLog(QStringLiteral("ListViewLogsPullRefresh"));
    GetSiteLogs(h, h.selection().siteId(), 0, LogPageSize);
}

void StatusScreen::MenuItem1Click()
{
    lvLogListPullRefresh();
}

void StatusScreen::sbMoreLogsClick()
{
    GetSiteLogs(h, h.selection().siteId(), h.logPaging().currentOffset(), LogPageSize);
}

void StatusScreen::refreshSelectedSiteAddresses()
{
    const Site *site = FindSite(h, h.selection().siteId());
    if (!site)
        return;
    // The poll may have queued the same request already.
    if (!h.WaitingPaths().contains(SiteAddressesPath(h.selection().siteId(), site->LastChange)))
        GetSiteAddresses(h, h.selection().siteId(), site->LastChange);
}

void StatusScreen::refreshShownList()
{
    if (m_page == 2) {
        sbRefreshStatsClick();
        return;
    }
    // The address page shows one of the site's addresses; the answer redraws it.
    if (m_page == 1 || m_tab == 1) {
        refreshSelectedSiteAddresses();
        return;
    }
    if (m_tab == 2) {
        lvLogListPullRefresh();
        return;
    }
    refreshSelectedSiteAddresses();
    // Today's events of the summary: new ones go in front of the pages already read.
    if (Site *site = FindSite(h, h.selection().siteId()))
        RefreshSiteLogs(h, *site);
}

void StatusScreen::MultiViewSettingsStartShowing()
{
    if (m_menuOpen)
        return;
    m_menuOpen = true;
    m_sitesOpen = false;
    emit overlaysChanged();
}

void StatusScreen::multiViewSettingsClosed()
{
    closeMenu();
}

void StatusScreen::closeMenu()
{
    if (!m_menuOpen)
        return;
    m_menuOpen = false;
    emit overlaysChanged();
}

void StatusScreen::ListBoxItemSettingsClick()
{
    if (h.session().demoMode()) {
        h.ShowMessage(langText("LANG_NOT_IN_DEMO"));
        return;
    }
    closeMenu();
    if (m_openSettings)
        m_openSettings();
}

void StatusScreen::ListBoxItemAlarmsClick()
{
    if (h.session().demoMode()) {
        h.ShowMessage(langText("LANG_NOT_IN_DEMO"));
        return;
    }
    if (!MayChangeAlarmRules(h)) {
        h.ShowMessage(langText(NoAlarmRulesRightKey));
        return;
    }
    closeMenu();
    if (m_openAlarmSettings)
        m_openAlarmSettings();
}

void StatusScreen::ListBoxItemAboutClick()
{
    closeMenu();
    if (m_openAbout)
        m_openAbout();
}

void StatusScreen::ListBoxItemLogoutClick()
{
    closeMenu();
    Logout(h);
    if (m_openLogin)
        m_openLogin();
    hide();
}

void StatusScreen::sbTabBackClick()
{
    if (m_page > 0)
        setPage(m_page - 1);
}
