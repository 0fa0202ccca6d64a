#include "api/handler.h"
#include "api/lookup.h"
#include "core/debuglog.h"
#include "lang/language.h"
#include "model/address.h"
#include "model/site.h"
#include "status/daylabel.h"
#include "status/lists.h"
#include "status/vocabulary.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using Group = AddressRow::Group;
constexpr int GroupCount = AddressRow::System + 1;
// The header keys of the groups, in their order.
constexpr std::array<const char *, GroupCount> kGroupKeys = {
    "LANG_AREAS", "LANG_ADDRESSES", "LANG_REPEATERS", "LANG_DOORS", "LANG_OUTPUTS", "LANG_SYSTEM",
};

Group groupOf(const QString &signalType)
{
    if (signalType == QLatin1String("area"))
        return AddressRow::Areas;
    if (signalType == QLatin1String("door"))
        return AddressRow::Doors;
    if (signalType == QLatin1String("unit"))
        return AddressRow::System;
    if (signalType == QLatin1String("output"))
        return AddressRow::Outputs;
    if (signalType == QLatin1String("zelk_smoke_rpt") ||
        signalType == QLatin1String("zelk_mini_rpt"))
        return AddressRow::Repeaters;
    return AddressRow::Addresses;
}

// An address with its sort key, name + ";" + id with letter case folded, so the sort compares
// plain texts. The row is built from the address itself, not from the key split again, so a
// ";" in a name cannot lead to another address.
struct Keyed
{
    QString key;
    const Address *address;
};

AddressRow addressRow(const Address &a, Group group, DayLabels &labels)
{
    AddressRow r;
    r.group = group;
    r.addressId = a.Id;
    r.name = a.Name;
    r.statusText = ParseStatusList(a);
    // The state is that of the statuses alone, before the temperature joins the text.
    r.statusState = IsStatusAlert(a, r.statusText) ? AddressRow::Alert : AddressRow::Quiet;
    const QString temperature = ParseExtraStatus(a, QStringLiteral("extra_temperature"));
    if (!temperature.isEmpty())
        r.statusText += u' ' + temperature;
    r.timeText = labels.stamp(a.LastTimestamp);
    return r;
}

AddressRow headerRow(AddressRow::Kind kind, const QString &title, Group group = {})
{
    AddressRow r;
    r.kind = kind;
    r.group = group;
    r.name = title;
    return r;
}

} // namespace

void PrintAddressList(Handler &h, RowList<AddressRow> &list, int siteId, AddressFilterUse filter)
{
    DebugLog(QStringLiteral("PrintAddressList()"));
    // The rows are built as usual while the operator searches; the list's search applies to
    // the new rows, so a new alarm, the filter button and the count rows show at once.
    const ListUpdate update(list);
    list.clear();
    const Site *site = FindSite(h, siteId);
    if (!site)
        return;
    DebugLog(QStringLiteral("Site selected: ") + site->Name + QStringLiteral(". adrCount: ") +
             QString::number(site->AddressList.count()));

    const bool onlyAbnormal =
        filter == AddressFilterUse::Follow && h.selection().addressFilter() == 1;
    std::array<std::vector<Keyed>, GroupCount> groups;
    for (const Address *a : SiteAddresses(h, *site)) {
        if (!a || (onlyAbnormal && IsAddressNormal(*a)))
            continue;
        groups[groupOf(a->SignalType)].push_back(Keyed{(a->Name + u';' + a->Id).toCaseFolded(), a});
    }

    DayLabels labels;
    for (int g = 0; g < GroupCount; ++g) {
        std::vector<Keyed> &keys = groups[static_cast<std::size_t>(g)];
        if (keys.empty())
            continue;
        std::stable_sort(keys.begin(), keys.end(),
                         [](const Keyed &x, const Keyed &y) { return x.key < y.key; });
        const auto group = static_cast<Group>(g);
        list.append(
            headerRow(AddressRow::GroupHeader,
                      OrvaneTranslateText(QLatin1String(kGroupKeys[static_cast<std::size_t>(g)])) +
                          QLatin1String(" (") + QString::number(keys.size()) + u')',
                      group));
        for (const Keyed &k : keys)
            list.append(addressRow(*k.address, group, labels));
    }

    if (list.allRowCount() == 0) {
        if (site->AddressList.count() == 0) {
            list.append(headerRow(AddressRow::Loading,
                                  OrvaneTranslateText(QStringLiteral("LANG_GETTING_LIST"))));
        } else {
            list.append(headerRow(AddressRow::Empty,
                                  OrvaneTranslateText(QStringLiteral("LANG_EMPTY_LIST"))));
        }
    }
    DebugLog(QStringLiteral("PrintAddressList() End"));
}
