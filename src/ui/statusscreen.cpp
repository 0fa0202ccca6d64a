/*
 * Keeps the state of the status screen (page, tab and overlay) and fills the list model of the tab
 * on show. The signals of the session, selection and sites, connected in the constructor, lead to
 * rebuilding that list from the records; the refresh methods only ask for data. Changing the state
 * and building a list are separate steps: code that assigns m_tab directly must emit
 * pagesChanged() and call showListTab() itself. What concerns the address page, the chart or other
 * screens is passed on by signals and stored callbacks.
 */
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
#include "status/vocabulary.h"
#include "ui/connectionstate.h"

#include <QGuiApplication>

namespace {

// The status rows that lead to the address list carry a "more" mark.
void markCountRows(ListRowModel &list)
{
    const ListUpdate update(list);
    for (int i = 0; i < list.allRowCount(); ++i) {
        // Tags 2 to 4 are the ones openSummaryRow() answers by opening the address tab, so the two
        // ranges must change together.
        const int tag = list.allRows().at(i).tag;
        if (tag >= 2 && tag <= 4)
            list.editRow(i).accessory = QStringLiteral("more");
    }
}

} // namespace

StatusScreen::StatusScreen(Handler &handler, QObject *parent)
    : ScreenController(handler, 480, 800, parent)
    , m_connection(new ConnectionState(handler, this))
{
    // The list has to start with the width in m_width, because setScreenWidth() returns early when
    // the first width reported is the same.
    m_summaryList.setLayoutWidth(m_width);
    // Every new width starts the 200 ms again, so dragging the window's edge rebuilds the rows
    // once, after the width has stood still that long.
    m_relayout.setSingleShot(true);
    m_relayout.setInterval(200);
    connect(&m_relayout, &QTimer::timeout, this, &StatusScreen::relayoutShownRows);
    connect(&handler.session(), &Session::started, this, [this] {
        // The page, tab and summary are set up before the window appears, so it does not open on
        // what the last session left.
        selectFirstTabs();
        show();
    });
    connect(&handler.session(), &Session::ended, this, &StatusScreen::hide);
    connect(&handler.selection(), &Selection::shownSiteNameChanged, this, [this] {
        emit siteNameChanged();
        // caption() contains the site's name, so it changes along with it.
        emit textsChanged();
    });
    connect(&handler.selection(), &Selection::reselected, this, &StatusScreen::showListTab);
    connect(&handler.sites(), &SiteList::listed, this, [this](bool own) {
        if (own)
            showListTab();
    });
    connect(&handler.sites(), &SiteList::addressesChanged, this,
            [this](int siteId, const QStringList &) { siteAddressesChanged(siteId); });
    connect(&handler.sites(), &SiteList::logChanged, this, &StatusScreen::siteLogChanged);
    // The log's refresh is over once no log answer is awaited, whether the last one came,
    // failed, came empty or could not be read; an emptied queue awaits none. Queued, so that
    // the answer was handled first.
    connect(
        &handler, &Handler::exchangeEnded, this,
        [this] {
            if (m_logList.refreshing() && !LogAnswerAwaited(h))
                m_logList.endPullRefresh();
        },
        Qt::QueuedConnection);
}

QString StatusScreen::caption() const
{
    const QString title = QGuiApplication::applicationDisplayName();
    // A name of nothing but blanks counts as none; the caption is then the program's name alone,
    // without a leading dash.
    return siteName().trimmed().isEmpty() ? title : siteName() + QStringLiteral(" – ") + title;
}

QString StatusScreen::siteName() const
{
    return h.selection().shownSiteName();
}

void StatusScreen::siteAddressesChanged(int siteId)
{
    if (siteId != h.selection().siteId() || m_page != Page::Lists)
        return;
    // The summary is rebuilt for changes of addresses and of the log alike, while the other two
    // tabs each follow only their own kind.
    if (m_tab == ListTab::Summary)
        printStatusList();
    else if (m_tab == ListTab::Addresses)
        printAddressList(siteId);
}

void StatusScreen::siteLogChanged(int siteId)
{
    if (siteId != h.selection().siteId())
        return;
    // The page is not looked at here, unlike in siteAddressesChanged(), so the list is also
    // rebuilt while the address page or the chart is in front.
    if (m_tab == ListTab::Summary)
        printStatusList();
    else if (m_tab == ListTab::Log)
        printLogList();
}

void StatusScreen::setPage(Page page)
{
    if (m_page == page)
        return;
    m_page = page;
    emit pagesChanged();
}

void StatusScreen::showPage(Page page)
{
    setPage(page);
}

void StatusScreen::setListTab(ListTab tab)
{
    // The view can write this property, so numbers outside the enum are refused. Choosing the tab
    // already shown does not build its list again.
    if (tab < ListTab::Summary || tab > ListTab::Log || m_tab == tab)
        return;
    m_tab = tab;
    emit pagesChanged();
    showListTab();
}

void StatusScreen::selectFirstTabs()
{
    // Assigned directly because setPage() and setListTab() do nothing when the value is unchanged,
    // while the list has to be built after every login.
    m_page = Page::Lists;
    m_tab = ListTab::Summary;
    emit pagesChanged();
    showListTab();
}

void StatusScreen::setAddressFilter(int filter)
{
    h.selection().setAddressFilter(filter);
    // This is a copy for the tool bar; the filter itself is kept by the selection. The address
    // list is not rebuilt here, so callers do that afterwards.
    m_filterOn = filter == 1;
    emit toolBarChanged();
}

void StatusScreen::printStatusList()
{
    // Lives to the end of the method and so spans both the building of the rows and their marking,
    // which opens an update of its own inside this one.
    const ListUpdate update(m_summaryList);
    PrintStatusList(h, m_summaryList);
    markCountRows(m_summaryList);
}

void StatusScreen::printAddressList(int siteId)
{
    PrintAddressList(h, m_addressList, siteId);
}

void StatusScreen::printLogList()
{
    PrintLogList(h, m_logList);
}

void StatusScreen::setScreenWidth(int width)
{
    if (width == m_width)
        return;
    m_width = width;
    m_summaryList.setLayoutWidth(width);
    emit screenWidthChanged();
    // A hidden screen only takes note of the width; its list is built at the next login.
    if (isShown())
        m_relayout.start();
}

void StatusScreen::relayoutShownRows()
{
    // The screen may have been hidden while the timer was running.
    if (!isShown())
        return;
    // Sent before the page is checked, because the address page has rows to lay out just when the
    // lists are not on show.
    emit relayoutRequested();
    if (m_page != Page::Lists)
        return;
    if (m_tab == ListTab::Summary)
        printStatusList();
    else if (m_tab == ListTab::Addresses)
        printAddressList(h.selection().siteId());
    else
        printLogList();
}

void StatusScreen::windowClosed()
{
    // The user closed the main window: the program ends with it.
    hide();
    emit quitRequested();
}

bool StatusScreen::handleKey(int key)
{
    if (key == Qt::Key_F11) {
        m_editMode = !m_editMode;
        DebugLog(QStringLiteral("EditMode: ") + QString::number(m_editMode ? 1 : 0));
        emit addressEditModeChanged();
        return false;
    }
    if (key != Qt::Key_Back && key != Qt::Key_F12)
        return false;
    // An overlay takes the key before the pages do, so one press closes the menu and leaves the
    // page as it is.
    if (m_overlay != Overlay::None) {
        setOverlay(Overlay::None);
        return true;
    }
    // From the chart the first press leads to the address page, the second to the lists, and the
    // third closes the window and ends the program.
    if (m_page == Page::Chart) {
        emit chartLeft();
        setPage(Page::Address);
    } else if (m_page == Page::Address) {
        emit addressPageLeft();
        setPage(Page::Lists);
    } else {
        windowClosed();
    }
    return true;
}

void StatusScreen::setOverlay(Overlay overlay)
{
    if (m_overlay == overlay)
        return;
    m_overlay = overlay;
    emit openOverlayChanged();
}

void StatusScreen::showOverlay(Overlay overlay)
{
    setOverlay(overlay);
}

void StatusScreen::closeOverlay(Overlay overlay)
{
    if (m_overlay == overlay)
        setOverlay(Overlay::None);
}

void StatusScreen::showChosenSite(bool otherSite)
{
    if (otherSite) {
        // A search typed for the other site's rows means nothing for this one.
        hideSearch(m_addressList);
        hideSearch(m_logList);
    }
    // Must follow the emptying of the searches, since a list whose search box holds text is not
    // rebuilt.
    showListTab();
}

void StatusScreen::showListTab()
{
    switch (m_tab) {
    case ListTab::Summary:
        m_filterAvailable = false;
        m_searchAvailable = false;
        emit toolBarChanged();
        printStatusList();
        break;
    case ListTab::Addresses:
        m_filterAvailable = true;
        m_searchAvailable = true;
        emit toolBarChanged();
        printAddressList(h.selection().siteId());
        break;
    case ListTab::Log: {
        m_filterAvailable = false;
        m_searchAvailable = true;
        emit toolBarChanged();
        const Site *site = FindSite(h, h.selection().siteId());
        // Only an empty log is asked for, from its start, so one that stays empty is asked for
        // each time the tab is built. The list is printed at once with what is there; the answer
        // redraws it through siteLogChanged().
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

void StatusScreen::toggleSearch()
{
    // The casts give both lists their common base type, which the conditional expression needs.
    // The summary tab has no search and yields null.
    RowListBase *list = m_tab == ListTab::Addresses ? static_cast<RowListBase *>(&m_addressList)
                        : m_tab == ListTab::Log     ? static_cast<RowListBase *>(&m_logList)
                                                    : nullptr;
    if (!list)
        return;
    if (!list->searchVisible()) {
        list->setSearchVisible(true);
        return;
    }
    hideSearch(*list);
    // While the box held text the list was left alone; now it catches up with the model.
    if (m_tab == ListTab::Addresses)
        printAddressList(h.selection().siteId());
    else
        printLogList();
}

void StatusScreen::toggleAddressFilter()
{
    // Any filter other than 0 is switched off, so the button moves between 0 and 1 whatever was
    // set before.
    setAddressFilter(h.selection().addressFilter() != 0 ? 0 : 1);
    printAddressList(h.selection().siteId());
}

void StatusScreen::openSummaryRow(int row)
{
    if (row < 0 || row >= m_summaryList.rowCount())
        return;
    // Here the row number counts the rows on show, whereas markCountRows() walks all rows, so the
    // numbers of one must not be used for the other.
    const ListRow clicked = m_summaryList.shownRow(row);
    DebugLog(QStringLiteral("lvStatusListItemClick: ") + clicked.text + QStringLiteral(". Tag: ") +
             QString::number(clicked.tag));
    switch (clicked.tag) {
    case 2:
    case 3:
    case 4:
        // The filter has to be in place before showListTab() builds the address list.
        setAddressFilter(1);
        m_tab = ListTab::Addresses;
        emit pagesChanged();
        showListTab();
        break;
    case 5: {
        const Site *site = FindSite(h, h.selection().siteId());
        const Address *area = site ? FirstSiteArea(h, *site) : nullptr;
        // Without a selected site, or with a site that has no area, the click does nothing.
        if (area)
            openAddress(area->Id, area->Name);
        break;
    }
    case 6:
        m_tab = ListTab::Log;
        emit pagesChanged();
        showListTab();
        break;
    default:
        break;
    }
}

void StatusScreen::openAddress(const QString &addressId, const QString &name)
{
    // The address page learns its address before it takes the screen, so it does not come up with
    // the previous one.
    emit addressRequested(addressId, name);
    setPage(Page::Address);
}

void StatusScreen::openListedAddress(const QString &addressId)
{
    // A group header stands for no address, and an address the list no longer shows was not
    // what the operator saw: neither opens a page.
    const AddressRow *clicked = m_addressList.shownAddress(addressId);
    if (!clicked)
        return;
    DebugLog(QStringLiteral("Click itemName: ") + clicked->name);
    DebugLog(QStringLiteral("Click itemAdr: ") + clicked->addressId);
    DebugLog(QStringLiteral("Click itemPurpose: ") + QString::number(0));
    // A copy, because the pointer leads into the list model: opening the page emits signals, and a
    // list rebuilt in answer to them could leave it dangling.
    const AddressRow chosen = *clicked;
    openAddress(chosen.addressId, chosen.name);
}

void StatusScreen::openLogEvent(const QString &addressId, const QString &eventText)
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
    openAddress(addressId, eventText);
}

void StatusScreen::showLogOf(const QString &addressName)
{
    // Set directly, since setListTab() would return early when the log tab is already chosen, and
    // the list must be rebuilt in that case too.
    m_page = Page::Lists;
    m_tab = ListTab::Log;
    emit pagesChanged();
    // An older search would keep the list from being rebuilt; the address's name replaces it.
    hideSearch(m_logList);
    showListTab();
    // The search is filled in after the list is built, because text in the box would keep the list
    // from being built.
    m_logList.setSearchVisible(true);
    m_logList.setSearchText(addressName);
}

void StatusScreen::refreshLog()
{
    // Stays on until the exchangeEnded connection made in the constructor finds that no log answer
    // is awaited.
    m_logList.setRefreshing(true);
    DebugLog(QStringLiteral("ListViewLogsPullRefresh"));
    GetSiteLogs(h, h.selection().siteId(), 0, LogPageSize);
}

void StatusScreen::loadMoreLogs()
{
    // Asks for one more page from the current offset of the log's paging, where refreshLog()
    // starts again at 0.
    GetSiteLogs(h, h.selection().siteId(), h.logPaging().currentOffset(), LogPageSize);
}

void StatusScreen::refreshSelectedSiteAddresses()
{
    // The site and its LastChange make up the request's path, so a waiting request counts as the
    // same one only while LastChange has not moved.
    const Site *site = FindSite(h, h.selection().siteId());
    if (!site)
        return;
    // The poll may have queued the same request already.
    if (!h.WaitingPaths().contains(SiteAddressesPath(h.selection().siteId(), site->LastChange)))
        GetSiteAddresses(h, h.selection().siteId(), site->LastChange);
}

void StatusScreen::refreshShownList()
{
    if (m_page == Page::Chart) {
        emit chartRefreshRequested();
        return;
    }
    // The address page shows one of the site's addresses; the answer redraws it.
    if (m_page == Page::Address || m_tab == ListTab::Addresses) {
        refreshSelectedSiteAddresses();
        return;
    }
    if (m_tab == ListTab::Log) {
        refreshLog();
        return;
    }
    // Only the summary tab gets this far. It is built from addresses and log events, so both are
    // asked for.
    refreshSelectedSiteAddresses();
    // Today's events of the summary: new ones go in front of the pages already read.
    if (Site *site = FindSite(h, h.selection().siteId()))
        RefreshSiteLogs(h, *site);
}

void StatusScreen::openSettings()
{
    if (h.session().demoMode()) {
        h.ShowMessage(langText("LANG_NOT_IN_DEMO"));
        return;
    }
    closeOverlay(Overlay::Menu);
    // Calling an empty std::function throws, so a menu item that was never wired up only closes
    // the menu.
    if (m_openSettings)
        m_openSettings();
}

void StatusScreen::openAlarmRules()
{
    if (h.session().demoMode()) {
        h.ShowMessage(langText("LANG_NOT_IN_DEMO"));
        return;
    }
    // Demo mode is checked first, so a demo user reads that message and not the one about rights.
    // Either refusal leaves the menu open.
    if (!MayChangeAlarmRules(h)) {
        h.ShowMessage(langText(NoAlarmRulesRightKey));
        return;
    }
    closeOverlay(Overlay::Menu);
    if (m_openAlarmRules)
        m_openAlarmRules();
}

void StatusScreen::openAbout()
{
    closeOverlay(Overlay::Menu);
    if (m_openAbout)
        m_openAbout();
}

void StatusScreen::logOut()
{
    closeOverlay(Overlay::Menu);
    Logout(h);
    if (m_openLogin)
        m_openLogin();
    // hide() is also connected to the session's end, so this may be the second call during a
    // logout.
    hide();
}

void StatusScreen::goBack()
{
    // Unlike handleKey(), this emits neither chartLeft() nor addressPageLeft(), so the chosen
    // address and the chart are still there for showChart() to return to.
    if (m_page == Page::Chart)
        setPage(Page::Address);
    else if (m_page == Page::Address)
        setPage(Page::Lists);
}

void StatusScreen::showChart()
{
    // Ignored on the lists page, which keeps to the order of lists, address, chart that goBack()
    // and handleKey() step back through.
    if (m_page == Page::Address)
        setPage(Page::Chart);
}
