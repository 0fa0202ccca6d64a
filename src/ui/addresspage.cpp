#include "ui/addresspage.h"

#include "api/handler.h"
#include "api/lookup.h"
#include "api/sync.h"
#include "core/debuglog.h"
#include "core/text.h"
#include "lang/language.h"
#include "model/address.h"
#include "status/lists.h"
#include "ui/screencontroller.h"

namespace {

AddressChoiceRow choiceRow(const QString &label, const QString &key)
{
    return AddressChoiceRow{key, label, false};
}

AddressChoiceRow choiceHeader(const QString &label)
{
    return AddressChoiceRow{QString(), label, true};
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

void AddressPage::activateInformationRow(int kind)
{
    // A row the page no longer shows was not what the operator saw.
    const AddressInfoRow *shown =
        m_information.shownRowOfKind(static_cast<AddressInfoRow::Kind>(kind));
    if (!shown)
        return;
    const AddressInfoRow clicked = *shown;
    const bool nameRow = clicked.kind == AddressInfoRow::Name;
    DebugLog(QStringLiteral("Click itemName: ") + clicked.label);
    DebugLog(QStringLiteral("Click itemDetail: ") + clicked.value);
    DebugLog(QStringLiteral("Click itemText: ") + clicked.label);
    DebugLog(QStringLiteral("Click itemAdr: "));
    DebugLog(QStringLiteral("Click itemPurpose: ") + QString::number(clicked.isHeader() ? 1 : 0));
    DebugLog(QStringLiteral("Click itemTag: ") + QString::number(nameRow ? 1 : 0));
    if (h.session().demoMode() || !nameRow || !h.views().dialogs)
        return;
    // The new name goes to the address the page showed when the rename began.
    const int site = h.selection().siteId();
    const QString address = m_addressId;
    Handler *handler = &h;
    h.views().dialogs->inputQuery(
        langText("LANG_NEW_NAME"), {InputQueryField{langText("LANG_NAME"), clicked.value}},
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
    m_commands.append(choiceHeader(langText("LANG_COMMANDS")));
    DebugLog(QStringLiteral("Command count: ") + QString::number(address->CommandList.size()));
    for (const QString &command : address->CommandList)
        m_commands.append(choiceRow(OrvaneTranslateText(command), command));
}

void AddressPage::sendCommand(const QString &command)
{
    const AddressChoiceRow *clicked = m_commands.rowOfKey(command);
    if (!clicked)
        return;
    DebugLog(QStringLiteral("Click cmdName: ") + clicked->label);
    DebugLog(QStringLiteral("Click cmdText: ") + clicked->label);
    DebugLog(QStringLiteral("Click cmdDetail: ") + clicked->key);
    DebugLog(QStringLiteral("Click cmdPurpose: 0"));
    closeOverlay(Overlay::Commands);
    send(command);
}

void AddressPage::printStatisticList()
{
    DebugLog(QStringLiteral("PrintAdrStatsList: ") + m_addressId);
    const Address *address = FindAddress(h, m_addressId, 0);
    if (!address)
        return;
    const ListUpdate update(m_statistics);
    m_statistics.clear();
    m_statistics.append(choiceHeader(langText("LANG_STATISTICS")));
    m_statistics.append(choiceRow(langText("LANG_LOGBOOK"), QStringLiteral("logbook")));
    DebugLog(QStringLiteral("AvailableStatsList count: ") +
             QString::number(address->AvailableStatsList.size()));
    for (const QString &type : address->AvailableStatsList)
        m_statistics.append(choiceRow(OrvaneTranslateText(type), type));
}

void AddressPage::chooseStatistic(const QString &key)
{
    const AddressChoiceRow *clicked = m_statistics.rowOfKey(key);
    if (!clicked)
        return;
    DebugLog(QStringLiteral("Click statName: ") + clicked->label);
    DebugLog(QStringLiteral("Click statText: ") + clicked->label);
    DebugLog(QStringLiteral("Click statDetail: ") + clicked->key);
    DebugLog(QStringLiteral("Click statPurpose: 0"));
    closeOverlay(Overlay::Statistics);
    if (key == QLatin1String("logbook")) {
        const Address *address = FindAddress(h, m_addressId, 0);
        const QString name = address ? address->Name : QString();
        m_addressId.clear();
        emit addressChanged();
        emit logbookRequested(name);
        return;
    }
    emit statisticChosen(m_addressId, key);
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
