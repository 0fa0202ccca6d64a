// The status screen's address page (page 1: the address's information, its commands, the arm
// bar of an area, renaming, the choice of a statistic) and its chart page (page 2: the chosen
// statistics over a period of days, with refresh, zoom and labels).

#include "ui/statusscreen.h"

#include "api/handler.h"
#include "api/logs.h"
#include "api/lookup.h"
#include "api/sync.h"
#include "core/debuglog.h"
#include "core/text.h"
#include "lang/language.h"
#include "model/address.h"
#include "status/lists.h"
#include "status/pictures.h"
#include "ui/dateedit.h"
#include "ui/statschartmodel.h"

#include <QLocale>

#include <utility>

namespace {

// What a debug line calls a row's kind: 1 for a header, 0 for any other row.
QString purposeText(const ListRow &row)
{
    return QString::number(row.purpose == ListRow::Header ? 1 : 0);
}

// Picks the picture for a door, input or output command. The comparison is exact, letter case
// included, and a command that is not in the table gets AdrImage::None, so its row is still
// listed.
int commandPicture(const QString &command)
{
    static const std::pair<QLatin1String, int> pictures[] = {
        {QLatin1String("output_high"), AdrImage::VolumeUp},
        {QLatin1String("output_low"), AdrImage::VolumeOff},
        {QLatin1String("lock_door"), AdrImage::LockOutline},
        {QLatin1String("unlock_door"), AdrImage::LockOpen},
        {QLatin1String("block_door"), AdrImage::Block},
        {QLatin1String("unblock_door"), AdrImage::Lock},
        {QLatin1String("enable_input"), AdrImage::Sync},
        {QLatin1String("disable_input"), AdrImage::SyncDisabled},
        {QLatin1String("reset"), AdrImage::ColorReset},
        {QLatin1String("acknowledge"), AdrImage::Done},
        {QLatin1String("open_door"), AdrImage::Person},
    };
    for (const auto &[name, picture] : pictures) {
        if (command == name)
            return picture;
    }
    return AdrImage::None;
}

// Works as commandPicture does, for statistic types: "extra_raw_temp" gives AdrImage::Temperature,
// and a type without an entry gives AdrImage::None.
int statisticPicture(const QString &type)
{
    static const std::pair<QLatin1String, int> pictures[] = {
        {QLatin1String("extra_raw_battery"), AdrImage::Battery},
        {QLatin1String("extra_raw_power"), AdrImage::BatteryCharging},
        {QLatin1String("extra_raw_rssi"), AdrImage::Wifi},
        {QLatin1String("extra_raw_temp"), AdrImage::Temperature},
        {QLatin1String("extra_raw_resends"), AdrImage::Ethernet},
    };
    for (const auto &[name, picture] : pictures) {
        if (type == name)
            return picture;
    }
    return AdrImage::None;
}

// Builds one clickable row of a popover. The detail holds the untranslated key, such as
// "lock_door", and the click handlers read it back from there, so it must never carry display
// text. The picture is stored both as its index and as its name.
ListRow popoverRow(const QString &text, const QString &detail, int picture)
{
    ListRow row;
    row.height = 50;
    row.text = text;
    row.detail = detail;
    row.pictureIndex = picture;
    row.picture = AddressImageName(picture);
    return row;
}

// Builds the heading of a popover. The click handlers recognise it by its purpose alone and ignore
// a click on it.
ListRow popoverHeader(const QString &text)
{
    ListRow row;
    row.purpose = ListRow::Header;
    row.text = text;
    return row;
}

} // namespace

// Hands the new width to both lists before the signal goes out, so that whoever reacts to it finds
// them already adjusted. Rebuilding the rows is started only while the screen is shown.
void StatusScreen::setScreenWidth(int width)
{
    if (width == m_width)
        return;
    m_width = width;
    for (ListRowModel *list : {&m_statusList, &m_sites})
        list->setLayoutWidth(width);
    emit screenWidthChanged();
    if (isShown())
        m_relayout.start();
}

// Prints again only what is in view. The open site list is handled apart from the pages, then page
// 1 prints the selected address and page 0 prints the list of its current tab; the chart page has
// no rows to rebuild here.
void StatusScreen::relayoutShownRows()
{
    if (!isShown())
        return;
    if (m_sitesOpen)
        printSiteRows();
    if (m_page == 1 && !SelectedAddress.isEmpty()) {
        // A failure while printing the address is logged and goes no further, so a change of
        // layout cannot end in an exception from this page.
        try {
            printAdrInfoList(SelectedAddress);
        } catch (const std::exception &e) {
            DebugLog(QStringLiteral("PrintAdrInfoList Error: ") + QString::fromUtf8(e.what()));
        }
    }
    if (m_page != 0)
        return;
    if (m_tab == 0)
        printStatusList();
    else if (m_tab == 1)
        printAddressList(h.selection().siteId());
    else
        printLogList();
}

void StatusScreen::printChart()
{
    m_chart->reload();
}

// Closes the three popovers together with a single signal, and sends none when they were all
// closed already.
void StatusScreen::closePopovers()
{
    if (!m_adrCmdOpen && !m_adrStatsOpen && !m_statCommandsOpen)
        return;
    m_adrCmdOpen = false;
    m_adrStatsOpen = false;
    m_statCommandsOpen = false;
    emit overlaysChanged();
}

void StatusScreen::setStatNextVisible(bool visible)
{
    if (m_statNextVisible == visible)
        return;
    m_statNextVisible = visible;
    emit statsChanged();
}

void StatusScreen::lvAdrInfoItemClick(int kind)
{
    // A row the page no longer shows was not what the operator saw.
    const AddressInfoRow *shown = m_adrInfo.shownRowOfKind(static_cast<AddressInfoRow::Kind>(kind));
    if (!shown)
        return;
    // The row is copied because the pointer leads into the model's rows; the log lines and the
    // dialog then work on values that no later change of the list can touch.
    const AddressInfoRow clicked = *shown;
    const bool nameRow = clicked.kind == AddressInfoRow::Name;
    DebugLog(QStringLiteral("Click itemName: ") + clicked.label);
    DebugLog(QStringLiteral("Click itemDetail: ") + clicked.value);
    DebugLog(QStringLiteral("Click itemText: ") + clicked.label);
    DebugLog(QStringLiteral("Click itemAdr: "));
    DebugLog(QStringLiteral("Click itemPurpose: ") + QString::number(clicked.isHeader() ? 1 : 0));
    DebugLog(QStringLiteral("Click itemTag: ") + QString::number(nameRow ? 1 : 0));
    // Only the name row can be edited, and not in demo mode. A click on any other row ends here,
    // after it has been logged.
    if (h.session().demoMode() || !nameRow || !h.views().dialogs)
        return;
    // The new name goes to the address the page showed when the rename began.
    const int site = h.selection().siteId();
    const QString address = SelectedAddress;
    Handler *handler = &h;
    h.views().dialogs->inputQuery(
        langText("LANG_NEW_NAME"), {InputQueryField{langText("LANG_NAME"), clicked.value}},
        [handler, site, address](bool ok, const QStringList &values) {
            // The order of the tests matters: first() may only be called on a list that is not
            // empty, and the text must pass OperatorTextsFit before it is put into the request.
            if (ok && !values.isEmpty() && handler->OperatorTextsFit({values.first()}))
                ConfigAddress(*handler, site, address,
                              FormBody({{QStringLiteral("name"), values.first()}}));
        });
}

// Fills the command popover from the selected address. When the address is not found the rows stay
// as they were. With two commands the list has three rows: the header at 0 and the commands at 1
// and 2.
void StatusScreen::PrintAdrCommandList()
{
    DebugLog(QStringLiteral("PrintAdrCommandList: ") + SelectedAddress);
    const Address *address = FindAddress(h, SelectedAddress, 0);
    if (!address)
        return;
    // Lives until the function returns, and so spans the clearing and all the appends.
    const ListUpdate update(m_adrCommands);
    m_adrCommands.clear();
    m_adrCommands.append(popoverHeader(langText("LANG_COMMANDS")));
    DebugLog(QStringLiteral("Command count: ") + QString::number(address->CommandList.size()));
    for (const QString &command : address->CommandList)
        m_adrCommands.append(
            popoverRow(OrvaneTranslateText(command), command, commandPicture(command)));
}

// The rows are printed on every call, even with the popover already open. The statistics popover
// is closed in the same step, so the two are never open together and one signal covers both
// changes.
void StatusScreen::MultiViewAdrCmdStartShowing()
{
    PrintAdrCommandList();
    if (m_adrCmdOpen)
        return;
    m_adrCmdOpen = true;
    m_adrStatsOpen = false;
    emit overlaysChanged();
}

void StatusScreen::multiViewAdrCmdClosed()
{
    if (!m_adrCmdOpen)
        return;
    m_adrCmdOpen = false;
    emit overlaysChanged();
}

void StatusScreen::lvAdrCommandsItemClick(int row)
{
    if (row < 0 || row >= m_adrCommands.rowCount())
        return;
    // Copied before the popover closes, because the rest of the function still needs the row's
    // texts.
    const ListRow clicked = m_adrCommands.shownRow(row);
    multiViewAdrCmdClosed();
    DebugLog(QStringLiteral("Click cmdName: ") + clicked.text);
    DebugLog(QStringLiteral("Click cmdText: ") + clicked.text);
    DebugLog(QStringLiteral("Click cmdDetail: ") + clicked.detail);
    DebugLog(QStringLiteral("Click cmdPurpose: ") + purposeText(clicked));
    // The header row carries no command.
    if (clicked.purpose == ListRow::Header)
        return;
    // The detail is the raw command that PrintAdrCommandList stored, not the translated text the
    // operator clicked.
    ControlAddress(h, h.selection().siteId(), SelectedAddress, clicked.detail);
}

// Fills the statistics popover. The logbook entry comes first and is there for every address that
// is found, even one without any statistics of its own.
void StatusScreen::PrintAdrStatsList()
{
    DebugLog(QStringLiteral("PrintAdrStatsList: ") + SelectedAddress);
    const Address *address = FindAddress(h, SelectedAddress, 0);
    if (!address)
        return;
    const ListUpdate update(m_adrStats);
    m_adrStats.clear();
    m_adrStats.append(popoverHeader(langText("LANG_STATISTICS")));
    m_adrStats.append(
        popoverRow(langText("LANG_LOGBOOK"), QStringLiteral("logbook"), AdrImage::List));
    DebugLog(QStringLiteral("AvailableStatsList count: ") +
             QString::number(address->AvailableStatsList.size()));
    for (const QString &type : address->AvailableStatsList)
        m_adrStats.append(popoverRow(OrvaneTranslateText(type), type, statisticPicture(type)));
}

void StatusScreen::MultiViewAdrStatsStartShowing()
{
    PrintAdrStatsList();
    if (m_adrStatsOpen)
        return;
    m_adrStatsOpen = true;
    m_adrCmdOpen = false;
    emit overlaysChanged();
}

void StatusScreen::multiViewAdrStatsClosed()
{
    if (!m_adrStatsOpen)
        return;
    m_adrStatsOpen = false;
    emit overlaysChanged();
}

// With statsTo this forms a period that includes both chosen days: the same date in both fields
// runs from 00:00:00 to 23:59:59 of that day.
QString StatusScreen::statsFrom() const
{
    return m_dateEdit1->text() + QStringLiteral(" 00:00:00");
}

QString StatusScreen::statsTo() const
{
    return m_dateEdit2->text() + QStringLiteral(" 23:59:59");
}

// Leads to one of two places: the logbook entry goes to the log list on page 0, searched by the
// address's name, and any other entry requests its statistic and opens the chart on page 2.
void StatusScreen::lvAdrStatsItemClick(int row)
{
    if (row < 0 || row >= m_adrStats.rowCount())
        return;
    const ListRow clicked = m_adrStats.shownRow(row);
    multiViewAdrStatsClosed();
    DebugLog(QStringLiteral("Click statName: ") + clicked.text);
    DebugLog(QStringLiteral("Click statText: ") + clicked.text);
    DebugLog(QStringLiteral("Click statDetail: ") + clicked.detail);
    DebugLog(QStringLiteral("Click statPurpose: ") + purposeText(clicked));
    if (clicked.purpose == ListRow::Header)
        return;
    if (clicked.detail == QLatin1String("logbook")) {
        // The name has to be looked up before SelectedAddress is cleared, as that is the key of
        // the search. If the address is no longer found, the search text is empty.
        const Address *address = FindAddress(h, SelectedAddress, 0);
        const QString name = address ? address->Name : QString();
        SelectedAddress.clear();
        m_page = 0;
        m_tab = 2;
        emit pagesChanged();
        // An older search would keep the list from being rebuilt; the address's name replaces it.
        hideSearch(m_logList);
        TabControl1Change();
        m_logList.setSearchVisible(true);
        m_logList.setSearchText(name);
        return;
    }
    // The chart gets the same period that the request below asks for, so its range and the
    // requested values belong together.
    m_chart->setPeriod(statsFrom(), statsTo());
    GetAddressStats(h, h.selection().siteId(), SelectedAddress, clicked.detail, statsFrom(),
                    statsTo());
    setPage(2);
    setStatNextVisible(true);
}

// The shared path of the three arm bar buttons. Site and address are read at the moment of the
// click.
void StatusScreen::sendToSelectedAddress(const QString &command)
{
    ControlAddress(h, h.selection().siteId(), SelectedAddress, command);
}

void StatusScreen::sbArmClick()
{
    DebugLog(QStringLiteral("Enable Area: ") + SelectedAddress);
    sendToSelectedAddress(QStringLiteral("enable_area"));
}

void StatusScreen::sbArmHomeClick()
{
    DebugLog(QStringLiteral("Enable Home Area: ") + SelectedAddress);
    sendToSelectedAddress(QStringLiteral("enable_area_home"));
}

void StatusScreen::sbDisarmClick()
{
    DebugLog(QStringLiteral("Disable Area: ") + SelectedAddress);
    sendToSelectedAddress(QStringLiteral("disable_area"));
}

// Steps forward one page at most, from 0 to 1 or from 1 to 2; on the chart page it does nothing.
void StatusScreen::sbTabStatNextClick()
{
    if (m_page < 2)
        setPage(m_page + 1);
}

// Requests every chosen statistic again for the dates now in the two fields. The dates are read
// once, so the chart and all the requests share one period.
void StatusScreen::sbRefreshStatsClick()
{
    const QString from = statsFrom();
    const QString to = statsTo();
    DebugLog(QStringLiteral("Refresh. Start: ") + from + QStringLiteral(". End: ") + to);
    m_chart->setPeriod(from, to);
    for (const QString &entry : h.selection().statsSelection().items()) {
        // An entry holds the address and the statistic type, parted by a colon:
        // "12:extra_raw_temp" asks for extra_raw_temp of address 12. An entry with fewer than two
        // fields is skipped, which keeps at(1) within range.
        const QStringList parts = SplitFields(entry, u':');
        if (parts.size() >= 2)
            GetAddressStats(h, h.selection().siteId(), parts.at(0), parts.at(1), from, to);
    }
}

void StatusScreen::sbZoomInClick()
{
    m_chart->zoomBy(Qt::Vertical, 110);
}

void StatusScreen::sbZoomOutClick()
{
    m_chart->zoomBy(Qt::Vertical, 90);
}

// The horizontal counterpart of sbZoomOutClick, with the same 90.
void StatusScreen::SpeedButton2Click()
{
    m_chart->zoomBy(Qt::Horizontal, 90);
}

// The horizontal counterpart of sbZoomInClick, with the same 110.
void StatusScreen::SpeedButton3Click()
{
    m_chart->zoomBy(Qt::Horizontal, 110);
}

void StatusScreen::sbClearZoomClick()
{
    m_chart->resetZoom();
}

// Sets the index back to -1 on every call, so that no entry chosen earlier is still marked. The
// signal is sent only when the popover was closed before.
void StatusScreen::MultiViewStatCommandsStartShowing()
{
    const bool wasOpen = m_statCommandsOpen;
    m_statCommandsOpen = true;
    m_statCommandsIndex = -1;
    if (!wasOpen)
        emit overlaysChanged();
}

void StatusScreen::multiViewStatCommandsClosed()
{
    if (!m_statCommandsOpen)
        return;
    m_statCommandsOpen = false;
    emit overlaysChanged();
}

void StatusScreen::lbiShowLabelsClick()
{
    multiViewStatCommandsClosed();
    // Switches between 0 and 1; any value other than 0 counts as on and becomes 0. The selection
    // is changed first, as the chart's flag is then read from it, and applyLabels comes last.
    h.selection().setShowLabels(h.selection().showLabels() == 0 ? 1 : 0);
    h.chart().setShowLabels(h.selection().showLabels() != 0);
    m_chart->applyLabels();
}

// Empties both the chart's data and the list of chosen statistics before the reload. If the list
// were kept, the next refresh would request the same statistics again. The next button is hidden
// until lvAdrStatsItemClick shows it with a new choice.
void StatusScreen::lbiClearStatsClick()
{
    multiViewStatCommandsClosed();
    h.chart().clear();
    h.selection().statsSelection().clear();
    m_chart->reload();
    setStatNextVisible(false);
}
