#include "ui/addresspage.h"

#include "api/handler.h"
#include "api/lookup.h"
#include "api/sync.h"
#include "core/debuglog.h"
#include "core/text.h"
#include "lang/language.h"
#include "model/address.h"
#include "status/lists.h"
#include "status/pictures.h"
#include "ui/screencontroller.h"

#include <utility>

namespace {

// What a debug line calls a row's kind: 1 for a header, 0 for any other row.
QString purposeText(const ListRow &row)
{
    return QString::number(row.purpose == ListRow::Header ? 1 : 0);
}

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

ListRow popoverHeader(const QString &text)
{
    ListRow row;
    row.purpose = ListRow::Header;
    row.text = text;
    return row;
}

QString langText(const char *key)
{
    return ScreenController::langText(key);
}

} // namespace

AddressPage::AddressPage(Handler &handler, QObject *parent)
    : QObject(parent)
    , h(handler)
{
    m_information.setLayoutWidth(m_width);
    connect(&handler.sites(), &SiteList::addressesChanged, this,
            [this](int, const QStringList &addressIds) { addressesChanged(addressIds); });
}

void AddressPage::open(const QString &addressId, const QString &name)
{
    m_addressId = addressId;
    printInformationList();
    m_name = name;
    emit addressChanged();
}

void AddressPage::close()
{
    m_addressId.clear();
    setOverlay(Overlay::None);
    emit addressChanged();
}

void AddressPage::setScreenWidth(int width)
{
    if (width == m_width)
        return;
    m_width = width;
    m_information.setLayoutWidth(width);
    emit popoverWidthChanged();
}

void AddressPage::printInformationList()
{
    if (const std::optional<bool> area = PrintAdrInfoList(h, m_information, m_addressId))
        setArea(*area);
}

void AddressPage::addressesChanged(const QStringList &addressIds)
{
    if (m_current && !m_addressId.isEmpty() && addressIds.contains(m_addressId))
        relayout();
}

void AddressPage::relayout()
{
    if (!m_current || m_addressId.isEmpty())
        return;
    try {
        printInformationList();
    } catch (const std::exception &e) {
        DebugLog(QStringLiteral("PrintAdrInfoList Error: ") + QString::fromUtf8(e.what()));
    }
}

void AddressPage::setArea(bool area)
{
    if (m_area == area)
        return;
    m_area = area;
    emit isAreaChanged();
}

void AddressPage::setOverlay(Overlay overlay)
{
    if (m_overlay == overlay)
        return;
    m_overlay = overlay;
    emit openOverlayChanged();
}

void AddressPage::showOverlay(Overlay overlay)
{
    if (overlay == Overlay::Commands)
        printCommandList();
    else if (overlay == Overlay::Statistics)
        printStatisticList();
    setOverlay(overlay);
}

void AddressPage::closeOverlay(Overlay overlay)
{
    if (m_overlay == overlay)
        setOverlay(Overlay::None);
}

void AddressPage::activateInformationRow(int row)
{
    if (row < 0 || row >= m_information.rowCount())
        return;
    const ListRow clicked = m_information.shownRow(row);
    DebugLog(QStringLiteral("Click itemName: ") + clicked.text);
    DebugLog(QStringLiteral("Click itemDetail: ") + clicked.detail);
    DebugLog(QStringLiteral("Click itemText: ") + clicked.text);
    DebugLog(QStringLiteral("Click itemAdr: ") + clicked.detailAdr);
    DebugLog(QStringLiteral("Click itemPurpose: ") + purposeText(clicked));
    DebugLog(QStringLiteral("Click itemTag: ") + QString::number(clicked.tag));
    if (h.session().demoMode() || clicked.tag != 1 || !h.views().dialogs)
        return;
    // The new name goes to the address the page showed when the rename began.
    const int site = h.selection().siteId();
    const QString address = m_addressId;
    Handler *handler = &h;
    h.views().dialogs->inputQuery(
        langText("LANG_NEW_NAME"), {InputQueryField{langText("LANG_NAME"), clicked.detail}},
        [handler, site, address](bool ok, const QStringList &values) {
            if (ok && !values.isEmpty() && handler->OperatorTextsFit({values.first()}))
                ConfigAddress(*handler, site, address,
                              FormBody({{QStringLiteral("name"), values.first()}}));
        });
}

void AddressPage::printCommandList()
{
    DebugLog(QStringLiteral("PrintAdrCommandList: ") + m_addressId);
    const Address *address = FindAddress(h, m_addressId, 0);
    if (!address)
        return;
    const ListUpdate update(m_commands);
    m_commands.clear();
    m_commands.append(popoverHeader(langText("LANG_COMMANDS")));
    DebugLog(QStringLiteral("Command count: ") + QString::number(address->CommandList.size()));
    for (const QString &command : address->CommandList)
        m_commands.append(
            popoverRow(OrvaneTranslateText(command), command, commandPicture(command)));
}

void AddressPage::sendCommandAt(int row)
{
    if (row < 0 || row >= m_commands.rowCount())
        return;
    const ListRow clicked = m_commands.shownRow(row);
    closeOverlay(Overlay::Commands);
    DebugLog(QStringLiteral("Click cmdName: ") + clicked.text);
    DebugLog(QStringLiteral("Click cmdText: ") + clicked.text);
    DebugLog(QStringLiteral("Click cmdDetail: ") + clicked.detail);
    DebugLog(QStringLiteral("Click cmdPurpose: ") + purposeText(clicked));
    // The header row carries no command.
    if (clicked.purpose == ListRow::Header)
        return;
    send(clicked.detail);
}

void AddressPage::printStatisticList()
{
    DebugLog(QStringLiteral("PrintAdrStatsList: ") + m_addressId);
    const Address *address = FindAddress(h, m_addressId, 0);
    if (!address)
        return;
    const ListUpdate update(m_statistics);
    m_statistics.clear();
    m_statistics.append(popoverHeader(langText("LANG_STATISTICS")));
    m_statistics.append(
        popoverRow(langText("LANG_LOGBOOK"), QStringLiteral("logbook"), AdrImage::List));
    DebugLog(QStringLiteral("AvailableStatsList count: ") +
             QString::number(address->AvailableStatsList.size()));
    for (const QString &type : address->AvailableStatsList)
        m_statistics.append(popoverRow(OrvaneTranslateText(type), type, statisticPicture(type)));
}

void AddressPage::chooseStatisticAt(int row)
{
    if (row < 0 || row >= m_statistics.rowCount())
        return;
    const ListRow clicked = m_statistics.shownRow(row);
    closeOverlay(Overlay::Statistics);
    DebugLog(QStringLiteral("Click statName: ") + clicked.text);
    DebugLog(QStringLiteral("Click statText: ") + clicked.text);
    DebugLog(QStringLiteral("Click statDetail: ") + clicked.detail);
    DebugLog(QStringLiteral("Click statPurpose: ") + purposeText(clicked));
    if (clicked.purpose == ListRow::Header)
        return;
    if (clicked.detail == QLatin1String("logbook")) {
        const Address *address = FindAddress(h, m_addressId, 0);
        const QString name = address ? address->Name : QString();
        m_addressId.clear();
        emit addressChanged();
        emit logbookRequested(name);
        return;
    }
    emit statisticChosen(m_addressId, clicked.detail);
}

void AddressPage::send(const QString &command)
{
    ControlAddress(h, h.selection().siteId(), m_addressId, command);
}

void AddressPage::arm()
{
    DebugLog(QStringLiteral("Enable Area: ") + m_addressId);
    send(QStringLiteral("enable_area"));
}

void AddressPage::armHome()
{
    DebugLog(QStringLiteral("Enable Home Area: ") + m_addressId);
    send(QStringLiteral("enable_area_home"));
}

void AddressPage::disarm()
{
    DebugLog(QStringLiteral("Disable Area: ") + m_addressId);
    send(QStringLiteral("disable_area"));
}
