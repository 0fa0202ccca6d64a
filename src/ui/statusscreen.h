#pragma once

// The status screen, the main window while a user is logged in: the selected site's status
// summary, addresses and event log on three tabs, the site drawer and the menu; page 1 shows
// one address. The lists are built by the list operations into this screen's list models; the
// screen follows the records' signals and rebuilds what it shows when the answers change it.

#include "status/listrowmodel.h"
#include "ui/addressinfomodel.h"
#include "ui/addresslistmodel.h"
#include "ui/dateedit.h"
#include "ui/loglistmodel.h"
#include "ui/qmlsingleton.h"
#include "ui/screencontroller.h"
#include "ui/statschartmodel.h"

#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>

class ConnectionState;
class QQmlEngine;
class QJSEngine;

class StatusScreen : public ScreenController, public QmlSingleton<StatusScreen>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int tabControlMainIndex READ mainPage NOTIFY pagesChanged)
    Q_PROPERTY(int tabControl1Index READ innerTab WRITE setTabControl1Index NOTIFY pagesChanged)
    Q_PROPERTY(QString labelSiteName READ siteNameLabel NOTIFY labelSiteNameChanged)
    Q_PROPERTY(QString labelAdrName READ labelAdrName NOTIFY pagesChanged)
    Q_PROPERTY(bool sbFilterAdrVisible READ sbFilterAdrVisible NOTIFY toolBarChanged)
    Q_PROPERTY(bool sbSearchVisible READ sbSearchVisible NOTIFY toolBarChanged)
    Q_PROPERTY(QString sbFilterAdrPicture READ sbFilterAdrPicture NOTIFY toolBarChanged)
    Q_PROPERTY(bool toolBarZoneVisible READ toolBarZoneVisible NOTIFY toolBarChanged)
    Q_PROPERTY(bool toolBarAdrCmdVisible READ toolBarAdrCmdVisible NOTIFY toolBarChanged)
    Q_PROPERTY(bool multiViewSitesOpen READ multiViewSitesOpen NOTIFY overlaysChanged)
    Q_PROPERTY(bool multiViewSettingsOpen READ multiViewSettingsOpen NOTIFY overlaysChanged)
    Q_PROPERTY(bool addressEditMode READ addressEditMode NOTIFY addressEditModeChanged)
    Q_PROPERTY(QString labelSites READ labelSites NOTIFY labelSitesChanged)

    Q_PROPERTY(ListRowModel *lvStatusList READ lvStatusList CONSTANT)
    Q_PROPERTY(AddressListModel *lvAddressList READ lvAddressList CONSTANT)
    Q_PROPERTY(LogListModel *lvLogList READ lvLogList CONSTANT)
    Q_PROPERTY(AddressInfoModel *lvAdrInfo READ lvAdrInfo CONSTANT)
    Q_PROPERTY(ListRowModel *lbSites READ lbSites CONSTANT)
    Q_PROPERTY(ConnectionState *connection READ connection CONSTANT)

    // Page 1: the address, its commands and statistics.
    Q_PROPERTY(ListRowModel *lvAdrCommands READ lvAdrCommands CONSTANT)
    Q_PROPERTY(ListRowModel *lvAdrStats READ lvAdrStats CONSTANT)
    Q_PROPERTY(bool multiViewAdrCmdOpen READ multiViewAdrCmdOpen NOTIFY overlaysChanged)
    Q_PROPERTY(bool multiViewAdrStatsOpen READ multiViewAdrStatsOpen NOTIFY overlaysChanged)
    Q_PROPERTY(bool sbTabStatNextVisible READ sbTabStatNextVisible NOTIFY statsChanged)
    // Page 2: the statistics chart.
    Q_PROPERTY(StatsChartModel *chart1 READ chart1 CONSTANT)
    Q_PROPERTY(DateEdit *dateEdit1 READ dateEdit1 CONSTANT)
    Q_PROPERTY(DateEdit *dateEdit2 READ dateEdit2 CONSTANT)
    Q_PROPERTY(bool multiViewStatCommandsOpen READ multiViewStatCommandsOpen NOTIFY overlaysChanged)
    // The item of the chart's popover shown as chosen; -1 for none.
    Q_PROPERTY(int lbStatCommandsIndex READ lbStatCommandsIndex NOTIFY overlaysChanged)
    // The popovers are half as wide as the screen.
    Q_PROPERTY(int popoverWidth READ popoverWidth NOTIFY screenWidthChanged)

public:
    explicit StatusScreen(Handler &handler, QObject *parent = nullptr);

    // What the menu items open; main() wires them to the other screens.
    void setOpenSettings(std::function<void()> open) { m_openSettings = std::move(open); }
    void setOpenAlarmSettings(std::function<void()> open) { m_openAlarmSettings = std::move(open); }
    void setOpenAbout(std::function<void()> open) { m_openAbout = std::move(open); }
    // The login screen, shown when the user logs out.
    void setOpenLogin(std::function<void()> open) { m_openLogin = std::move(open); }

    QString caption() const override;
    QString labelAdrName() const { return m_labelAdrName; }
    bool sbFilterAdrVisible() const { return m_filterVisible; }
    bool sbSearchVisible() const { return m_searchVisible; }
    QString sbFilterAdrPicture() const { return m_filterPicture; }
    bool toolBarZoneVisible() const { return m_zoneBar; }
    bool toolBarAdrCmdVisible() const { return !m_zoneBar; }
    bool multiViewSitesOpen() const { return m_sitesOpen; }
    bool multiViewSettingsOpen() const { return m_menuOpen; }
    bool addressEditMode() const { return m_editMode; }
    QString labelSites() const { return m_labelSites; }
    ListRowModel *lvStatusList() { return &m_statusList; }
    AddressListModel *lvAddressList() { return &m_addressList; }
    LogListModel *lvLogList() { return &m_logList; }
    AddressInfoModel *lvAdrInfo() { return &m_adrInfo; }
    ListRowModel *lbSites() { return &m_sites; }
    ConnectionState *connection() { return m_connection; }
    ListRowModel *lvAdrCommands() { return &m_adrCommands; }
    ListRowModel *lvAdrStats() { return &m_adrStats; }
    bool multiViewAdrCmdOpen() const { return m_adrCmdOpen; }
    bool multiViewAdrStatsOpen() const { return m_adrStatsOpen; }
    bool sbTabStatNextVisible() const { return m_statNextVisible; }
    StatsChartModel *chart1() { return m_chart; }
    DateEdit *dateEdit1() { return m_dateEdit1; }
    DateEdit *dateEdit2() { return m_dateEdit2; }
    bool multiViewStatCommandsOpen() const { return m_statCommandsOpen; }
    int lbStatCommandsIndex() const { return m_statCommandsIndex; }
    int popoverWidth() const { return m_width / 2; }

    void setTabControl1Index(int tab);
    // The window's width in whole pixels, as the view lays it out.
    Q_INVOKABLE void setScreenWidth(int width);

    // Event handlers.
    void formClose() override;
    // Returns true when the key was used up.
    Q_INVOKABLE bool FormKeyUp(int key);
    Q_INVOKABLE void MultiViewSitesStartShowing();
    Q_INVOKABLE void multiViewSitesClosed();
    Q_INVOKABLE void lbSitesItemClick(int row);
    Q_INVOKABLE void TabControl1Change();
    Q_INVOKABLE void sbSearchClick();
    Q_INVOKABLE void sbFilterAdrClick();
    Q_INVOKABLE void lvStatusListItemClick(int row);
    // Opens the address page of an address of the list; nothing for one the list no longer
    // shows.
    Q_INVOKABLE void lvAddressListItemClick(const QString &addressId);
    // Opens the address page of an event's address, titled with the event's text; nothing for
    // an event of no address or one the log no longer shows.
    Q_INVOKABLE void lvLogListItemClick(const QString &addressId, const QString &eventText);
    Q_INVOKABLE void lvLogListPullRefresh();
    Q_INVOKABLE void MenuItem1Click();
    Q_INVOKABLE void sbMoreLogsClick();
    // F5: asks the service again for what the screen shows, wherever the keyboard focus is.
    Q_INVOKABLE void refreshShownList();
    Q_INVOKABLE void MultiViewSettingsStartShowing();
    Q_INVOKABLE void multiViewSettingsClosed();
    Q_INVOKABLE void ListBoxItemSettingsClick();
    Q_INVOKABLE void ListBoxItemAlarmsClick();
    Q_INVOKABLE void ListBoxItemAboutClick();
    Q_INVOKABLE void ListBoxItemLogoutClick();
    // The back buttons of pages 1 and 2: one page back, nothing cleared.
    Q_INVOKABLE void sbTabBackClick();
    Q_INVOKABLE void sbTabStatsBackClick() { sbTabBackClick(); }

    // Page 1.
    // A click on a row of the address's information, by the row's kind: the name row asks for
    // a new name.
    Q_INVOKABLE void lvAdrInfoItemClick(int kind);
    Q_INVOKABLE void MultiViewAdrCmdStartShowing();
    Q_INVOKABLE void multiViewAdrCmdClosed();
    Q_INVOKABLE void lvAdrCommandsItemClick(int row);
    Q_INVOKABLE void MultiViewAdrStatsStartShowing();
    Q_INVOKABLE void multiViewAdrStatsClosed();
    Q_INVOKABLE void lvAdrStatsItemClick(int row);
    Q_INVOKABLE void sbArmClick();
    Q_INVOKABLE void sbArmHomeClick();
    Q_INVOKABLE void sbDisarmClick();
    Q_INVOKABLE void sbTabStatNextClick();
    // Page 2.
    Q_INVOKABLE void sbRefreshStatsClick();
    Q_INVOKABLE void sbZoomInClick();
    Q_INVOKABLE void sbZoomOutClick();
    Q_INVOKABLE void SpeedButton2Click();
    Q_INVOKABLE void SpeedButton3Click();
    Q_INVOKABLE void sbClearZoomClick();
    Q_INVOKABLE void MultiViewStatCommandsStartShowing();
    Q_INVOKABLE void multiViewStatCommandsClosed();
    Q_INVOKABLE void lbiShowLabelsClick();
    Q_INVOKABLE void lbiClearStatsClick();

    // The command and statistics popovers' lists, as their showing builds them.
    void PrintAdrCommandList();
    void PrintAdrStatsList();

    // Opens the screen after a login: first page and main tab selected, tab change handled.
    void selectFirstTabs();
    // The chosen site's name as the screen shows it (the selection's).
    QString siteNameLabel() const;
    // The main page (0 lists, 1 address information, 2 chart) and the tab of the lists page
    // (0 status, 1 addresses, 2 log).
    int mainPage() const { return m_page; }
    int innerTab() const { return m_tab; }
    // The screen's current width in whole pixels, which the lists lay their texts out for.
    int screenWidth() const { return m_width; }
    // Rebuild a list from the model.
    void printStatusList();
    void printAddressList(int siteId);
    void printAdrInfoList(const QString &address);
    void printLogList();
    // Lays the rows on show out again for the screen's width.
    void relayoutShownRows();
    // The statistics chart's series or points changed: draw it again.
    void printChart();

    // The address page 1 shows.
    QString SelectedAddress;

signals:
    void pagesChanged();
    void labelSiteNameChanged();
    void toolBarChanged();
    void overlaysChanged();
    void addressEditModeChanged();
    void labelSitesChanged();
    void statsChanged();
    void screenWidthChanged();
    // The user closed the main window while logged in: the program ends.
    void quitRequested();

private:
    // What the answers changed, and what of it the screen shows: only the shown tab or page is
    // built again.
    void siteAddressesChanged(int siteId, const QStringList &addressIds);
    void siteLogChanged(int siteId);
    // Shows the area bar (arm, arm home, disarm) and hides the command bar, or the reverse.
    void showAreaBar(bool area);
    // Switches the address filter (1 shows only addresses that are not normal) and the picture
    // of its button.
    void setAddressFilter(int filter);
    // The rows of the site drawer, from the model.
    void printSiteRows();
    // Asks for the selected site's addresses changed since the newest change seen.
    void refreshSelectedSiteAddresses();
    void openAddressPage(const QString &address, const QString &label);
    void setPage(int page);
    void closeMenu();
    // Hides the search box of a list and empties it.
    static void hideSearch(RowListBase &list);
    // Closes the popovers of pages 1 and 2.
    void closePopovers();
    void sendToSelectedAddress(const QString &command);
    // The statistics period of the two date pickers: from the first day's start to the
    // second day's end, in the operator's short date format.
    QString statsFrom() const;
    QString statsTo() const;
    void setStatNextVisible(bool visible);

    ListRowModel m_statusList;
    AddressListModel m_addressList;
    LogListModel m_logList;
    AddressInfoModel m_adrInfo;
    ListRowModel m_sites;
    ConnectionState *m_connection;
    ListRowModel m_adrCommands;
    ListRowModel m_adrStats;
    StatsChartModel *m_chart;
    DateEdit *m_dateEdit1;
    DateEdit *m_dateEdit2;
    std::function<void()> m_openSettings;
    std::function<void()> m_openAlarmSettings;
    std::function<void()> m_openAbout;
    std::function<void()> m_openLogin;
    int m_page = 0;
    int m_tab = 0;
    int m_width = 480;
    // The rows on show are laid out again for a new width once the window keeps it a moment.
    QTimer m_relayout;
    QString m_labelAdrName;
    QString m_labelSites;
    QString m_filterPicture;
    bool m_filterVisible = false;
    bool m_searchVisible = false;
    bool m_zoneBar = false;
    bool m_sitesOpen = false;
    bool m_menuOpen = false;
    bool m_editMode = false;
    bool m_adrCmdOpen = false;
    bool m_adrStatsOpen = false;
    bool m_statCommandsOpen = false;
    int m_statCommandsIndex = -1;
    bool m_statNextVisible = false;
};
