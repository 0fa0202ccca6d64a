// The cost of the status screen's lists as sites grow: building the address list of one site,
// the status summary, the counts of every site for the site drawer, the event log, and typing
// one character into the address list's search box. The debug log writes to a real file.
//
//   build/release/bench/bench_lists --benchmark_format=json

#include "api/handler.h"
#include "api/lookup.h"
#include "core/debuglog.h"
#include "model/address.h"
#include "model/site.h"
#include "status/listrowmodel.h"
#include "status/lists.h"
#include "status/vocabulary.h"
#include "ui/addresslistmodel.h"
#include "ui/loglistmodel.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int SiteCount = 100;

// One address in the mix of a real installation: mostly quiet detectors, some areas, doors
// and outputs, one in ten in alarm and one in ten with a fault.
void addAddress(Handler &h, int siteId, int i)
{
    static const char *const kinds[] = {"area",  "smoke",          "pir",  "door",  "output",
                                        "input", "zelk_smoke_rpt", "unit", "smoke", "pir"};
    const QString id = QString::number(100000 + i);
    Address *a = FindOrAddAddress(h, id);
    h.addresses().setName(
        *a, (i % 3 ? QStringLiteral("Detektor %1 källare") : QStringLiteral("detektor %1 Vind"))
                .arg(i % 997));
    a->SignalType = QLatin1String(kinds[i % 10]);
    a->LastTimestamp = QStringLiteral("2026-12-16 10:%1:00").arg(i % 60, 2, 10, QLatin1Char('0'));
    a->ExtraInfo = {QStringLiteral("extra_temperature;21.5"), QStringLiteral("extra_battery;80")};
    if (i % 10 == 1)
        a->StatusList = {QStringLiteral("alarm:fire")};
    else if (i % 10 == 2)
        a->StatusList = {QStringLiteral("fault:battery"), QStringLiteral("disabled:disabled")};
    else if (i % 10 == 0)
        a->StatusList = {QStringLiteral("area:enabled")};
    FindOrAddSite(h, siteId)->AddressList.add(id);
}

struct Fixture
{
    // `addresses` addresses on one site (id 1), or spread over SiteCount sites.
    Fixture(int addresses, bool spread)
    {
        DebugLogSetFolder(logFolder.path());
        ProgramSettings program;
        program.PrimaryHost = QStringLiteral("https://127.0.0.1:1");
        h = std::make_unique<Handler>(program);
        h->pollTimer().stop();
        h->session().setLanguage(1);
        for (int s = 1; s <= (spread ? SiteCount : 1); ++s) {
            Site *site = FindOrAddSite(*h, s);
            site->Name = QStringLiteral("Site %1").arg(s);
            site->Visible = 1;
        }
        for (int i = 0; i < addresses; ++i)
            addAddress(*h, spread ? 1 + i % SiteCount : 1, i);
        h->selection().setSiteId(1);
        // A site with log lines asks for nothing when the summary is built.
        FindSite(*h, 1)->LogList = {QStringLiteral("2026-12-16 10:00:00;Alarm;Door;;op;200;;")};
    }
    QTemporaryDir logFolder;
    std::unique_ptr<Handler> h;
    ListRowModel list;
    AddressListModel addressList;
    LogListModel logList;
};

void BM_PrintAddressList(benchmark::State &state)
{
    Fixture f(int(state.range(0)), false);
    for (auto _ : state)
        PrintAddressList(*f.h, f.addressList, 1);
    if (f.addressList.allRowCount() < state.range(0))
        state.SkipWithError("not every address was listed");
}

void BM_PrintStatusList(benchmark::State &state)
{
    Fixture f(int(state.range(0)), false);
    for (auto _ : state)
        PrintStatusList(*f.h, f.list);
}

void BM_SiteDrawerCounts(benchmark::State &state)
{
    Fixture f(int(state.range(0)), true);
    for (auto _ : state) {
        for (int s = 1; s <= SiteCount; ++s)
            benchmark::DoNotOptimize(SiteStatusCounts(*f.h, s));
    }
}

void BM_PrintLogList(benchmark::State &state)
{
    Fixture f(0, false);
    QStringList &lines = FindSite(*f.h, 1)->LogList;
    lines.clear();
    // Newest first, a hundred events a day.
    for (int i = 0; i < state.range(0); ++i) {
        const QDate day = QDate(2026, 12, 16).addDays(-i / 100);
        lines.append(QStringLiteral("%1 %2:%3:00;Larm;Detektor %4;Card:Gäst;operatör;%5;;ext %4")
                         .arg(day.toString(QStringLiteral("yyyy-MM-dd")))
                         .arg(23 - (i % 100) / 5, 2, 10, QLatin1Char('0'))
                         .arg(i % 60, 2, 10, QLatin1Char('0'))
                         .arg(i)
                         .arg(i % 3 ? 200 : 220));
    }
    for (auto _ : state)
        PrintLogList(*f.h, f.logList);
}

void BM_SearchFilter(benchmark::State &state)
{
    Fixture f(int(state.range(0)), false);
    PrintAddressList(*f.h, f.addressList, 1);
    f.addressList.setSearchVisible(true);
    f.addressList.setSearchText(QStringLiteral("vin"));
    bool longer = false;
    for (auto _ : state) {
        // The operator types one more character, or takes it back.
        f.addressList.setSearchText(longer ? QStringLiteral("vin") : QStringLiteral("vind"));
        longer = !longer;
    }
}

} // namespace

BENCHMARK(BM_PrintAddressList)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintStatusList)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SiteDrawerCounts)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintLogList)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchFilter)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
