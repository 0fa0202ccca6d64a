#include "api/handler.h"
#include "api/lookup.h"
#include "core/debuglog.h"
#include "lang/language.h"
#include "model/address.h"
#include "model/site.h"
#include "status/daylabel.h"
#include "status/listrowmodel.h"
#include "status/lists.h"
#include "status/rowbuild.h"
#include "status/vocabulary.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The groups in the order the list shows them, with their header keys.
enum Group { Areas, Addresses, Repeaters, Doors, Outputs, System, GroupCount };
constexpr std::array<const char *, GroupCount> kGroupKeys = {
    "LANG_AREAS", "LANG_ADDRESSES", "LANG_REPEATERS", "LANG_DOORS", "LANG_OUTPUTS", "LANG_SYSTEM",
};

Group groupOf(const QString &signalType)
{
    if (signalType == QLatin1String("area"))
        return Areas;
    if (signalType == QLatin1String("door"))
        return Doors;
    if (signalType == QLatin1String("unit"))
        return System;
    if (signalType == QLatin1String("output"))
        return Outputs;
    if (signalType == QLatin1String("zelk_smoke_rpt") ||
        signalType == QLatin1String("zelk_mini_rpt"))
        return Repeaters;
    return Addresses;
}

// An address with its sort key, name + ";" + id with letter case folded, so the sort compares
// plain texts. The row is built from the address itself, not from the key split again, so a
// ";" in a name cannot lead to another address.
struct Keyed
{
    QString key;
    const Address *address;
};

ListRow addressRow(const Address &a, int screenWidth, DayLabels &labels)
{
    ListRow r = itemRow(a.Name);
    r.name = a.Name;
    r.detail1 = ParseStatusList(a);
    r.detail1Style.Width = screenWidth / 2;
    r.detail1Style.Cut = true;
    r.detail1Style.Colour =
        IsStatusAlert(a, r.detail1) ? StatusColour::Alert : StatusColour::Secondary;
    const QString temperature = ParseExtraStatus(a, QStringLiteral("extra_temperature"));
    if (!temperature.isEmpty())
        r.detail1 += u' ' + temperature;
    r.detailAdr = a.Id;
    r.detailAdrStyle = colourStyle(StatusColour::Secondary);
    r.detail2 = labels.stamp(a.LastTimestamp);
    r.detail2Style = colourStyle(StatusColour::Secondary);
    return r;
}

} // namespace

void PrintAddressList(Handler &h, ListRowModel &list, int siteId, AddressFilterUse filter)
{
    DebugLog(QStringLiteral("PrintAddressList()"));
    // The rows are built as usual while the operator searches; the list's search applies to
    // the new rows, so a new alarm, the filter button and the count rows show at once.
    const ListUpdate update(list);
    list.clear();
    list.setStyleName(QStringLiteral("ListViewLogsStyle1"));
    list.setSearchScope(ListRowModel::SearchScope::MainTextAndAddress);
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

    const int width = list.layoutWidth();
    DayLabels labels;
    for (int g = 0; g < GroupCount; ++g) {
        std::vector<Keyed> &keys = groups[static_cast<std::size_t>(g)];
        if (keys.empty())
            continue;
        std::stable_sort(keys.begin(), keys.end(),
                         [](const Keyed &x, const Keyed &y) { return x.key < y.key; });
        list.append(
            headerRow(OrvaneTranslateText(QLatin1String(kGroupKeys[static_cast<std::size_t>(g)])) +
                      QLatin1String(" (") + QString::number(keys.size()) + u')'));
        for (const Keyed &k : keys)
            list.append(addressRow(*k.address, width, labels));
    }

    if (list.allRowCount() == 0) {
        if (site->AddressList.count() == 0) {
            list.append(loadingListRow());
        } else {
            list.append(headerRow(OrvaneTranslateText(QStringLiteral("LANG_EMPTY_LIST"))));
        }
    }
    DebugLog(QStringLiteral("PrintAddressList() End"));
}
