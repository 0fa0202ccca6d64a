#include "api/sync.h"

#include "api/dispatch.h"
#include "api/handler.h"
#include "api/logs.h"
#include "api/lookup.h"
#include "core/debuglog.h"
#include "core/json.h"
#include "core/text.h"
#include "model/address.h"
#include "model/site.h"

#include <array>
#include <cstring>
#include <exception>
#include <utility>

QString SitePath(int siteId)
{
    return QStringLiteral("site/") + QString::number(siteId);
}

QString SiteAddressesPath(int siteId, const QString &from)
{
    QString path = SitePath(siteId) + QStringLiteral("/address");
    if (!from.isEmpty()) {
        QString escaped = from;
        escaped.replace(u' ', QStringLiteral("%20"));
        path += QStringLiteral("?from_last_change=") + escaped;
    }
    return path;
}

void GetAllSites(Handler &h)
{
    DebugLog("GET ALL SITES");
    h.AddHttpGet(QStringLiteral("site"), CMD_GET_ALL_SITES, 0);
}

void GetAllCustomerSites(Handler &h)
{
    DebugLog("GET ALL CUSTOMER SITES");
    h.AddHttpGet(QStringLiteral("customersites"), CMD_GET_ALL_CUSTOMER_SITES, 0);
}

void GetSite(Handler &h, int siteId)
{
    const QString id = QString::number(siteId);
    DebugLog(QStringLiteral("GET SITE: ") + id);
    h.AddHttpGet(SitePath(siteId), CMD_GET_SITE, siteId);
}

void GetSiteAddresses(Handler &h, int siteId, const QString &from)
{
    const QString id = QString::number(siteId);
    DebugLog(QStringLiteral("GET SITE ADDRESSES: ") + id + QStringLiteral(". From: ") + from);
    h.AddHttpGet(SiteAddressesPath(siteId, from), CMD_GET_SITE_ADDRESSES, siteId);
}

namespace {

QString addressPath(int siteId, const QString &addressId)
{
    return SitePath(siteId) + QStringLiteral("/address/") + UrlEncodeComponent(addressId);
}

} // namespace

void ControlAddress(Handler &h, int siteId, const QString &addressId, const QString &command)
{
    DebugLog(QStringLiteral("CONTROL ADDRESS: ") + QString::number(siteId) +
             QStringLiteral(". Address: ") + addressId + QStringLiteral(". Cmd: ") + command);
    h.AddHttpPost(addressPath(siteId, addressId) + QStringLiteral("/control/") +
                      UrlEncodeComponent(command),
                  QString(), CMD_CONTROL_ADDRESS);
}

void ConfigAddress(Handler &h, int siteId, const QString &addressId, const QString &body)
{
    DebugLog(QStringLiteral("CONFIG ADDRESS: ") + QString::number(siteId) +
             QStringLiteral(". Address: ") + addressId);
    h.AddHttpPost(addressPath(siteId, addressId) + QStringLiteral("/config"), body,
                  CMD_CONFIG_ADDRESS);
}

void PollSites(Handler &h)
{
    // Queueing only hands a request to the worker; answers are handled later from the event
    // loop, so the list cannot change while it is walked here.
    const QSet<QString> waiting = h.WaitingPaths();
    for (const auto &site : h.sites()) {
        if (site->Visible != 1)
            continue;
        const int id = site->SiteID.toInt();
        if (site->AddressList.isEmpty() && !waiting.contains(SitePath(id)))
            GetSite(h, id);
        if (!waiting.contains(SiteAddressesPath(id, site->LastChange)))
            GetSiteAddresses(h, id, site->LastChange);
        if (site->LogList.isEmpty() && id == h.selection().siteId() &&
            !waiting.contains(SiteLogsPath(id, 0, 50)))
            GetSiteLogs(h, id, 0, 50);
    }
}

namespace {

// Name, description and location of a site object. The service always sends them; one that
// lacks a key takes it as empty, because skipping the object would leave the site marked and
// remove it, with its log, although the service still lists it.
void copySiteTexts(Site &site, const JsonValue &object)
{
    const auto textOf = [&object](const char *key) {
        const auto value = object.find(key);
        return value ? value->text() : QString();
    };
    site.Name = textOf("Name");
    site.Description = textOf("Description");
    site.Location = textOf("Location");
}

} // namespace

void CopySiteDetails(Site &site, const JsonValue &object)
{
    const auto siteType = object.find("SiteType");
    const bool typed = siteType && !siteType->text().isEmpty();
    const qint32 type = typed ? siteType->toInt() : site.SiteType;
    const auto infoText = object.find("InfoText");
    copySiteTexts(site, object);
    site.SiteType = type;
    if (infoText)
        site.InfoText = infoText->text();
}

namespace {

void fillAddressList(Site &site, const JsonValue &list)
{
    DebugLog(QStringLiteral("AddressList: ") + QString::number(list.size()));
    QStringList ids;
    ids.reserve(list.size());
    for (const JsonValue &element : list)
        ids.append(element.text());
    site.AddressList.assign(std::move(ids));
}

bool presentAndNotNull(const std::optional<JsonValue> &value)
{
    return value && !value->isNull();
}

// Fresh data about the site a removal waits for ends its wait: the list is built again, once,
// so that removed addresses leave it.
void refreshWaitingRemovalList(Handler &h, int siteId)
{
    if (siteId != 0 && h.addressEdits().removalAwaitingSite() == siteId)
        h.addressEdits().endRemovalWait(true);
}

// What one site object of a site list says, read before anything of the site changes.
struct SiteEntry
{
    QString idText;
    int id = 0;
    std::optional<qint32> alarm;
    std::optional<qint32> fault;
    std::optional<qint32> disabled;
    std::optional<JsonValue> addressList;
};

// Throws for a broken object: not an object, an id or a count that is no whole number, an
// address list that is no list. The id is in `entry` as soon as it is read.
void readSiteEntry(const JsonValue &object, SiteEntry &entry)
{
    const JsonValue id = object["SiteID"];
    entry.idText = id.text();
    DebugLog(QStringLiteral("SiteID: ") + entry.idText);
    entry.id = id.toInt();
    if (entry.id <= 0)
        return;
    const auto status = object.find("Status");
    if (presentAndNotNull(status)) {
        if (const auto divergent = status->find("DivergentCount")) {
            const auto count = [&divergent](const char *key) -> std::optional<qint32> {
                const auto value = divergent->find(key);
                return value ? std::optional<qint32>(value->toInt()) : std::nullopt;
            };
            entry.alarm = count("Alarm");
            entry.fault = count("Fault");
            entry.disabled = count("Disabled");
        }
    }
    const auto addressList = object.find("AddressList");
    if (presentAndNotNull(addressList)) {
        if (!addressList->isArray())
            throw JsonError(QStringLiteral("\"AddressList\" is not a list"));
        entry.addressList = addressList;
    }
}

void handleSiteList(Handler &h, const ResponseContext &response, bool own)
{
    const JsonValue &sites = response.json();
    // A body that is no site list must not mark and remove every site.
    if (!sites.isArray())
        throw JsonError(QStringLiteral("the site list is not an array"));
    DebugLog(QLatin1String(own ? "Response: CMD_GET_ALL_SITES. Site array count: "
                               : "Response: CMD_GET_ALL_CUSTOMER_SITES. Site array count: ") +
             QString::number(sites.size()));

    MarkOwnSitesForRemoval(h);
    // A removal from a site that is not the user's own is followed by this answer, not by one
    // about the site alone.
    const int removalSite = !own ? h.addressEdits().removalAwaitingSite() : 0;
    bool namesRemovalSite = false;
    for (const JsonValue &object : sites) {
        SiteEntry entry;
        try {
            readSiteEntry(object, entry);
        } catch (const std::exception &e) {
            // One broken entry must not cost the others. A site it names that is known stays
            // as it was: the service still lists it.
            if (Site *const listed = entry.id > 0 ? FindSite(h, entry.id) : nullptr)
                listed->PendingRemoval = 0;
            DebugLog(QLatin1String(own ? "Parse CMD_GET_ALL_SITES error: "
                                       : "Parse CMD_GET_ALL_CUSTOMER_SITES error: ") +
                     (entry.idText.isEmpty() ? QString() : entry.idText + QStringLiteral(". ")) +
                     QString::fromUtf8(e.what()));
            continue;
        }
        const int id = entry.id;
        if (id <= 0)
            continue;
        Site *const site = FindOrAddSite(h, id);
        site->PendingRemoval = 0;
        if (own)
            site->Visible = 1;
        if (id == removalSite)
            namesRemovalSite = true;
        copySiteTexts(*site, object);
        if (entry.alarm)
            site->AlarmCount = *entry.alarm;
        if (entry.fault)
            site->FaultCount = *entry.fault;
        if (entry.disabled)
            site->DisabledCount = *entry.disabled;

        if (entry.addressList) {
            fillAddressList(*site, *entry.addressList);
            if (site->Visible == 0) {
                DebugLog("Request adr for non visible site");
                GetSiteAddresses(h, id, site->LastChange);
            }
        }

        if (own) {
            if (site->AddressList.isEmpty()) {
                GetSite(h, id);
                GetSiteAddresses(h, id, site->LastChange);
            }
            if (id == h.selection().siteId()) {
                DebugLog(QStringLiteral("GET PRE-SELECTED SITE: ") + QString::number(id));
                h.selection().setSiteName(site->Name);
                if (site->LogList.isEmpty())
                    GetSiteLogs(h, id, 0, 50);
            }
        }
    }
    RemoveMarkedSites(h);
    h.polls().pollSitesIn(2);

    if (own) {
        // The selected site left the user's sites: choose again as after a first login, and
        // show no name while there is nothing to choose from.
        if (h.selection().siteId() != 0 && !FindSite(h, h.selection().siteId())) {
            DebugLog(QStringLiteral("Selected site not in the list: ") +
                     QString::number(h.selection().siteId()));
            h.selection().setSiteId(0);
            h.selection().setSiteName(QString());
            h.logPaging().setStatusLogsRequested(0);
            h.selection().setShownSiteName(QStringLiteral(" "));
        }
        // Requests sent below do not touch the list, so it can be walked while they queue.
        for (const auto &site : h.sites()) {
            const int id = site->SiteID.toInt();
            if (h.selection().showsASite() && id != h.selection().siteId())
                continue;
            DebugLog(QStringLiteral("Select site ") + site->Name +
                     QStringLiteral(". SelectedSiteIndex: ") +
                     QString::number(h.selection().siteId()) +
                     QStringLiteral(". SelectedSiteName: ") + h.selection().siteName());
            h.selection().setShownSiteName(site->Name);
            if (h.selection().siteId() != 0 && h.selection().siteName().size() >= 2)
                continue;
            DebugLog(QStringLiteral("Preselected site picked: ") + site->Name);
            h.selection().setSiteId(id);
            h.selection().setSiteName(site->Name);
            DebugLog(QStringLiteral("GET PRE-SELECTED SITE: ") + QString::number(id));
            if (site->AddressList.isEmpty())
                GetSite(h, id);
            GetSiteAddresses(h, id, site->LastChange);
            if (site->LogList.isEmpty())
                GetSiteLogs(h, id, 0, 50);
        }
        emit h.sites().listed(true);
    } else {
        emit h.sites().listed(false);
        if (namesRemovalSite)
            refreshWaitingRemovalList(h, removalSite);
    }
    DebugLog("All sites done");
}

} // namespace

void HandleAllSitesResponse(Handler &h, const ResponseContext &response)
{
    handleSiteList(h, response, true);
}

void HandleAllCustomerSitesResponse(Handler &h, const ResponseContext &response)
{
    handleSiteList(h, response, false);
}

void HandleSiteResponse(Handler &h, const ResponseContext &response)
{
    const int id = response.id();
    Site *const site = FindSite(h, id);
    if (!site)
        return;
    const JsonValue &object = response.json();
    if (!object.isObject())
        throw JsonError(QStringLiteral("the site answer is not an object"));
    // Read before anything changes: an answer without the list leaves the site as it was.
    const JsonValue list = object["AddressList"];
    CopySiteDetails(*site, object);
    fillAddressList(*site, list);
    refreshWaitingRemovalList(h, id);
}

namespace {

// The members of an address object the handling reads. The first six are the keys every
// address object carries; one that lacks any of them is skipped whole, so no record is left
// half filled.
enum AddressField {
    FieldName,
    FieldSystem,
    FieldSystemName,
    FieldSignalType,
    FieldOwnerSourceID,
    FieldLastTimestamp,
    RequiredFieldCount,
    FieldAddress = RequiredFieldCount,
    FieldCommandList,
    FieldAvailableStatsList,
    FieldExtraInfo,
    FieldStatusList,
    AddressFieldCount
};

constexpr std::array<const char *, AddressFieldCount> addressFieldKeys{
    "Name",    "System",      "SystemName",         "SignalType", "OwnerSourceID", "LastTimestamp",
    "Address", "CommandList", "AvailableStatsList", "ExtraInfo",  "StatusList"};

// The field a member's key names, or -1. Thousands of objects of a dozen members each: the
// length and one character choose the only candidate, and one comparison confirms it.
int addressFieldOf(QByteArrayView key)
{
    int field = -1;
    switch (key.size()) {
    case 4:
        field = FieldName;
        break;
    case 6:
        field = FieldSystem;
        break;
    case 7:
        field = FieldAddress;
        break;
    case 9:
        field = FieldExtraInfo;
        break;
    case 10:
        field = key[1] == 'y' ? FieldSystemName : key[1] == 'i' ? FieldSignalType : FieldStatusList;
        break;
    case 11:
        field = FieldCommandList;
        break;
    case 13:
        field = key[0] == 'O' ? FieldOwnerSourceID : FieldLastTimestamp;
        break;
    case 18:
        field = FieldAvailableStatsList;
        break;
    default:
        return -1;
    }
    return std::memcmp(key.data(), addressFieldKeys[size_t(field)], size_t(key.size())) == 0 ? field
                                                                                             : -1;
}

// True when the object changed the address's statuses. The id of an address taken is added to
// `taken`.
bool handleAddressObject(Handler &h, Site *site, const JsonValue &object, const QString &body,
                         QStringList &taken)
{
    // One walk over the members; a key written twice reads as its last value, as a lookup
    // reads it.
    std::array<std::optional<JsonValue>, AddressFieldCount> fields;
    for (const auto &member : object.members()) {
        if (const int field = addressFieldOf(member.key()); field >= 0)
            fields[size_t(field)] = member.value();
    }
    // Not an object, or no id: the lookup throws as for any answer missing what it must hold.
    const QString addressId =
        fields[FieldAddress] ? fields[FieldAddress]->text() : object["Address"].text();
    if (addressId.isEmpty())
        return false;
    for (size_t i = 0; i < RequiredFieldCount; ++i) {
        if (!fields[i]) {
            DebugLog(QStringLiteral("Parse CMD_GET_SITE_ADDRESSES error: ") + addressId +
                     QStringLiteral(". Missing key: ") + QLatin1String(addressFieldKeys[i]));
            return false;
        }
    }
    // A list that came as an object or a text would read as an empty one and reset the
    // address's statuses without a word; such an object is refused whole, before anything of
    // the record changes. Null stands for a list not sent.
    for (size_t i = FieldCommandList; i < AddressFieldCount; ++i) {
        if (const auto &list = fields[i]; list && !list->isNull() && !list->isArray()) {
            DebugLog(QStringLiteral("Parse CMD_GET_SITE_ADDRESSES error: ") + addressId +
                     QStringLiteral(". Not a list: ") + QLatin1String(addressFieldKeys[i]));
            return false;
        }
    }

    // FindOrAddAddress and the rename in one step: a new record goes under its name at once.
    Address *const address = h.addresses().findOrAdd(addressId, fields[FieldName]->text());
    address->System = SharedVocabularyText(fields[FieldSystem]->textView());
    address->SystemName = SharedVocabularyText(fields[FieldSystemName]->textView());
    address->SignalType = SharedVocabularyText(fields[FieldSignalType]->textView());
    address->OwnerSourceID = fields[FieldOwnerSourceID]->text();
    address->LastTimestamp = fields[FieldLastTimestamp]->text();
    if (site && address->LastTimestamp > site->LastChange)
        site->LastChange = address->LastTimestamp;

    try {
        if (const auto &commands = fields[FieldCommandList]; presentAndNotNull(commands))
            address->ParseCommandList(*commands);
    } catch (const std::exception &) {
        DebugLog("Parse CommandList error");
    }
    try {
        if (const auto &stats = fields[FieldAvailableStatsList])
            address->ParseAvailableStatsList(*stats);
    } catch (const std::exception &) {
        DebugLog(QStringLiteral("Parse AvailableStatsList error. Address: ") + addressId +
                 QStringLiteral(". Data: ") + body);
    }
    try {
        if (const auto &extra = fields[FieldExtraInfo]; presentAndNotNull(extra))
            address->ParseExtraInfo(*extra);
    } catch (const std::exception &) {
        DebugLog(QStringLiteral("Parse ExtraInfo error: ") + addressId);
    }
    bool statusesChanged = false;
    try {
        if (const auto &statuses = fields[FieldStatusList]; presentAndNotNull(statuses))
            statusesChanged = address->AddStatusList(*statuses);
    } catch (const std::exception &) {
        DebugLog(QStringLiteral("Parse StatusList error: ") + addressId);
    }
    taken.append(addressId);
    return statusesChanged;
}

} // namespace

void HandleSiteAddressesResponse(Handler &h, const ResponseContext &response)
{
    const JsonValue &addresses = response.json();
    if (!addresses.isArray())
        throw JsonError(QStringLiteral("the address list is not an array"));
    const int id = response.id();
    h.polls().pollSitesIn(10);
    DebugLog(QStringLiteral("Site: ") + QString::number(id) +
             QStringLiteral(". Address array count: ") + QString::number(addresses.size()));
    // When the site was removed while the request waited, its addresses are still brought up
    // to date; only its LastChange has nowhere to go.
    Site *const site = FindSite(h, id);
    // The first answer of a large site brings thousands of new records at once.
    h.addresses().reserve(h.addresses().size() + addresses.size());
    if (site)
        site->AddressesAnswered = true;

    bool statusesChanged = false;
    QStringList taken;
    taken.reserve(addresses.size());
    for (const JsonValue &object : addresses) {
        try {
            statusesChanged |= handleAddressObject(h, site, object, response.body(), taken);
        } catch (const std::exception &) {
            const auto address = object.find("Address");
            DebugLog(QStringLiteral("Parse CMD_GET_SITE_ADDRESSES error: ") +
                     (address ? address->text() : QString()));
        }
    }
    emit h.sites().addressesChanged(id, taken);
    // Something happened at the site: the events that tell what are fetched with it.
    if (site && statusesChanged && !site->LogList.isEmpty())
        RefreshSiteLogs(h, *site);
}

void HandleControlAddressResponse(Handler &, const ResponseContext &)
{
    DebugLog("CMD_CONTROL_ADDRESS RESPONSE OK");
}

void HandleConfigAddressResponse(Handler &h, const ResponseContext &response)
{
    DebugLog("CMD_CONFIG_ADDRESS RESPONSE OK");
    if (AnswerIsOk(response.json()))
        h.polls().pollSitesIn(0);
}
