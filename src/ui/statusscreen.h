#pragma once

// The status screen, the main window while a user is logged in: the selected site's status
// summary, addresses and event log on three tabs, the tool bar, the menu and the keys. Its
// other pages, the address page and the chart, and the site drawer have controllers of their
// own; this one hands over between them (see wireStatusPages in ui/clientscreens.h). The lists
// are built by the list operations into this screen's list models; the screen follows the
// records' signals and rebuilds what it shows when the answers change it.

#include "status/listrowmodel.h"
#include "ui/addresslistmodel.h"
#include "ui/loglistmodel.h"
#include "ui/qmlsingleton.h"
#include "ui/screencontroller.h"

#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>

class ConnectionState;

class StatusScreen : public ScreenController, public QmlSingleton<StatusScreen>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The pages of the screen, in the order the back key leaves them.
    enum class Page { Lists, Address, Chart };
    Q_ENUM(Page)
    // The tabs of the lists page.
    enum class ListTab { Summary, Addresses, Log };
    Q_ENUM(ListTab)
    // What lies over the lists page; one at a time.
    enum class Overlay { None, SiteDrawer, Menu };
    Q_ENUM(Overlay)

private:
    Q_PROPERTY(Page page READ page NOTIFY pagesChanged)
    Q_PROPERTY(ListTab listTab READ listTab WRITE setListTab NOTIFY pagesChanged)
    Q_PROPERTY(QString siteName READ siteName NOTIFY siteNameChanged)
    // The tool bar's buttons of the lists page: search on the address and log tabs, the
    // address filter on the address tab.
    Q_PROPERTY(bool searchAvailable READ searchAvailable NOTIFY toolBarChanged)
    Q_PROPERTY(bool addressFilterAvailable READ addressFilterAvailable NOTIFY toolBarChanged)
    // The address list shows only the addresses that are not normal.
    Q_PROPERTY(bool addressFilterOn READ addressFilterOn NOTIFY toolBarChanged)
    Q_PROPERTY(Overlay openOverlay READ openOverlay NOTIFY openOverlayChanged)
    Q_PROPERTY(bool addressEditMode READ addressEditMode NOTIFY addressEditModeChanged)

    Q_PROPERTY(ListRowModel *summaryList READ summaryList CONSTANT)
    Q_PROPERTY(AddressListModel *addressList READ addressList CONSTANT)
    Q_PROPERTY(LogListModel *logList READ logList CONSTANT)
    Q_PROPERTY(ConnectionState *connection READ connection CONSTANT)

public:
    explicit StatusScreen(Handler &handler, QObject *parent = nullptr);

    // What the menu items open; the program wires them to the other screens.
    void setOpenSettings(std::function<void()> open) { m_openSettings = std::move(open); }
    void setOpenAlarmRules(std::function<void()> open) { m_openAlarmRules = std::move(open); }
    void setOpenAbout(std::function<void()> open) { m_openAbout = std::move(open); }
    // The login screen, shown when the user logs out.
    void setOpenLogin(std::function<void()> open) { m_openLogin = std::move(open); }

    QString caption() const override;
    Page page() const { return m_page; }
    ListTab listTab() const { return m_tab; }
    // The chosen site's name as the screen shows it (the selection's).
    QString siteName() const;
    bool searchAvailable() const { return m_searchAvailable; }
    bool addressFilterAvailable() const { return m_filterAvailable; }
    bool addressFilterOn() const { return m_filterOn; }
    Overlay openOverlay() const { return m_overlay; }
    bool addressEditMode() const { return m_editMode; }
    ListRowModel *summaryList() { return &m_summaryList; }
    AddressListModel *addressList() { return &m_addressList; }
    LogListModel *logList() { return &m_logList; }
    ConnectionState *connection() { return m_connection; }

    void setListTab(ListTab tab);
    // The window's width in whole pixels, as the view lays it out.
    Q_INVOKABLE void setScreenWidth(int width);
    // The screen's current width in whole pixels, which the lists lay their texts out for.
    int screenWidth() const { return m_width; }

    void windowClosed() override;
    // The back key and F12 close an open overlay, else go one page back, and on the lists page
    // end the program; F11 switches the address list's edit mode. True when the key was used up.
    Q_INVOKABLE bool handleKey(int key);
    // Opening one overlay closes the other; closing one that is not open changes nothing.
    Q_INVOKABLE void showOverlay(StatusScreen::Overlay overlay);
    Q_INVOKABLE void closeOverlay(StatusScreen::Overlay overlay);

    Q_INVOKABLE void toggleSearch();
    Q_INVOKABLE void toggleAddressFilter();
    Q_INVOKABLE void openSummaryRow(int row);
    // Opens the address page of an address of the list; nothing for one the list no longer
    // shows.
    Q_INVOKABLE void openListedAddress(const QString &addressId);
    // Opens the address page of an event's address, titled with the event's text; nothing for
    // an event of no address or one the log no longer shows.
    Q_INVOKABLE void openLogEvent(const QString &addressId, const QString &eventText);
    // Asks for the newest page of the log (the pull past the list's top, the log's menu).
    Q_INVOKABLE void refreshLog();
    Q_INVOKABLE void loadMoreLogs();
    // F5: asks the service again for what the screen shows, wherever the keyboard focus is.
    Q_INVOKABLE void refreshShownList();

    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void openAlarmRules();
    Q_INVOKABLE void openAbout();
    Q_INVOKABLE void logOut();
    // The back button of the address page and the chart: one page back, nothing cleared.
    Q_INVOKABLE void goBack();
    // The address page's forward button: the chart last shown.
    Q_INVOKABLE void showChart();

    // Opens the screen after a login: the lists page and the summary tab, its list built.
    void selectFirstTabs();
    // Builds the shown tab's list and sets the tool bar for it.
    void showListTab();
    // The site drawer chose a site; the searches typed for another site's rows go.
    void showChosenSite(bool otherSite);
    // The address page asked for the log of one of its addresses: its name is searched for.
    void showLogOf(const QString &addressName);
    // The address page or the chart takes the screen.
    void showPage(Page page);
    // Rebuild a list from the model.
    void printStatusList();
    void printAddressList(int siteId);
    void printLogList();
    // Lays the rows on show out again for the screen's width.
    void relayoutShownRows();

signals:
    void pagesChanged();
    void siteNameChanged();
    void toolBarChanged();
    void openOverlayChanged();
    void addressEditModeChanged();
    void screenWidthChanged();
    // The user closed the main window while logged in: the program ends.
    void quitRequested();
    // A row of a list stands for this address: the address page shows it.
    void addressRequested(const QString &addressId, const QString &name);
    // The back key left the address page (its address is no longer chosen) or the chart.
    void addressPageLeft();
    void chartLeft();
    // F5 on the chart.
    void chartRefreshRequested();
    // The rows on show are laid out again for a new width: the address page
    // lays its rows out too.
    void relayoutRequested();

private:
    // What the answers changed, and what of it the screen shows: only the shown tab or page is
    // built again.
    void siteAddressesChanged(int siteId);
    void siteLogChanged(int siteId);
    // Switches the address filter (1 shows only addresses that are not normal).
    void setAddressFilter(int filter);
    // Asks for the selected site's addresses changed since the newest change seen.
    void refreshSelectedSiteAddresses();
    void openAddress(const QString &addressId, const QString &name);
    void setPage(Page page);
    void setOverlay(Overlay overlay);
    // Hides the search box of a list and empties it.
    static void hideSearch(RowListBase &list);

    ListRowModel m_summaryList;
    AddressListModel m_addressList;
    LogListModel m_logList;
    ConnectionState *m_connection;
    std::function<void()> m_openSettings;
    std::function<void()> m_openAlarmRules;
    std::function<void()> m_openAbout;
    std::function<void()> m_openLogin;
    Page m_page = Page::Lists;
    ListTab m_tab = ListTab::Summary;
    Overlay m_overlay = Overlay::None;
    int m_width = 480;
    // The rows on show are laid out again for a new width once the window keeps it a moment.
    QTimer m_relayout;
    bool m_filterAvailable = false;
    bool m_searchAvailable = false;
    bool m_filterOn = false;
    bool m_editMode = false;
};
