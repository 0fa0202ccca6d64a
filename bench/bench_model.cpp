// The cost of the address answers, the biggest answers the client handles: the parse alone
// (the floor), the whole handling into an empty model, a 1 % partial update into a full one,
// looking every address up by id, and a site answer that lists every address id of the site. The
// debug log writes to a real file, as in the product: every new status is a log line.
//
//   build/release/bench/bench_model --benchmark_format=json

#include "api/commands.h"
#include "api/handler.h"
#include "api/lookup.h"
#include "core/debuglog.h"
#include "core/json.h"
#include "model/site.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <memory>

namespace {

constexpr int SiteId = 12;

QString addressObject(int i, const QString &time, const char *status)
{
    static const char *const kinds[] = {"area",  "smoke",          "pir", "door", "output",
                                        "input", "zelk_smoke_rpt", "unit"};
    const QString id = QString::number(100000 + i);
    return QStringLiteral("{\"Address\":\"%1\",\"Name\":\"Detektor %2 Källare\",\"System\":\"3\","
                          "\"SystemName\":\"Huvudcentral\",\"SignalType\":\"%3\","
                          "\"OwnerSourceID\":\"src-%2\",\"LastTimestamp\":\"%4\","
                          "\"CommandList\":[{\"CommandText\":\"Återställ\",\"Command\":\"reset\"},"
                          "{\"CommandText\":\"Kvittera\",\"Command\":\"acknowledge\"}],"
                          "\"AvailableStatsList\":[{\"StatInfo\":\"extra_raw_temp\"},"
                          "{\"StatInfo\":\"extra_raw_battery\"}],"
                          "\"ExtraInfo\":[{\"ExtraRawKey\":\"extra_temperature\","
                          "\"ExtraValue\":\"21.5\"},{\"ExtraRawKey\":\"extra_battery\","
                          "\"ExtraValue\":\"80\"},{\"ExtraRawKey\":\"extra_rssi\","
                          "\"ExtraValue\":\"-61\"}],"
                          "\"StatusList\":[{\"Status_str\":\"%5\"}]}")
        .arg(id, QString::number(i), QLatin1String(kinds[i % 8]), time, QLatin1String(status));
}

// An address answer as the handler receives it: one character per byte of the wire (Latin-1).
// `every` picks which addresses it holds (1 = all, 100 = one in a hundred).
QString addressAnswer(int count, int every, const QString &time, const char *status)
{
    QString body = QStringLiteral("[");
    for (int i = 0; i < count; i += every) {
        if (i > 0)
            body += u',';
        body += addressObject(i, time, status);
    }
    body += u']';
    return body;
}

struct Fixture
{
    Fixture()
    {
        DebugLogSetFolder(logFolder.path());
        ProgramSettings program;
        program.PrimaryHost = QStringLiteral("https://127.0.0.1:1");
        h = std::make_unique<Handler>(program);
        h->pollTimer().stop();
        Site *site = FindOrAddSite(*h, SiteId);
        site->Visible = 1;
    }
    QTemporaryDir logFolder;
    std::unique_ptr<Handler> h;
};

void BM_ParseRaw(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QByteArray utf8 =
        addressAnswer(count, 1, QStringLiteral("2026-12-16 10:00:00"), "fault:battery").toUtf8();
    simdjson::dom::parser parser;
    const simdjson::padded_string padded(utf8.constData(), size_t(utf8.size()));
    for (auto _ : state) {
        simdjson::dom::element doc;
        const auto error = parser.parse(padded).get(doc);
        benchmark::DoNotOptimize(error);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * utf8.size());
}

// The same body through the façade every handling reads it through: the parse plus the
// client's own tree of the answer.
void BM_ParseFacade(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString body =
        addressAnswer(count, 1, QStringLiteral("2026-12-16 10:00:00"), "fault:battery");
    for (auto _ : state) {
        const JsonValue value = JsonValue::parse(body);
        benchmark::DoNotOptimize(value.size());
    }
}

void BM_HandleAddresses(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString body =
        addressAnswer(count, 1, QStringLiteral("2026-12-16 10:00:00"), "fault:battery");
    for (auto _ : state) {
        state.PauseTiming();
        auto fixture = std::make_unique<Fixture>();
        state.ResumeTiming();
        fixture->h->HandleResponse(body, CMD_GET_SITE_ADDRESSES, SiteId);
        state.PauseTiming();
        if (fixture->h->addresses().size() != count)
            state.SkipWithError("not every address arrived");
        fixture.reset();
        state.ResumeTiming();
    }
}

void BM_HandlePartial(benchmark::State &state)
{
    const int count = int(state.range(0));
    Fixture fixture;
    fixture.h->HandleResponse(
        addressAnswer(count, 1, QStringLiteral("2026-12-16 10:00:00"), "fault:battery"),
        CMD_GET_SITE_ADDRESSES, SiteId);
    // Alternate between two states so every round changes a status of 1 % of the addresses.
    const QString alarm =
        addressAnswer(count, 100, QStringLiteral("2026-12-16 10:05:00"), "alarm:fire");
    const QString restored =
        addressAnswer(count, 100, QStringLiteral("2026-12-16 10:06:00"), "fault:battery");
    bool flip = false;
    for (auto _ : state) {
        fixture.h->HandleResponse(flip ? restored : alarm, CMD_GET_SITE_ADDRESSES, SiteId);
        flip = !flip;
    }
}

void BM_FindAddress(benchmark::State &state)
{
    const int count = int(state.range(0));
    Fixture fixture;
    fixture.h->HandleResponse(
        addressAnswer(count, 1, QStringLiteral("2026-12-16 10:00:00"), "fault:battery"),
        CMD_GET_SITE_ADDRESSES, SiteId);
    QStringList ids;
    for (int i = 0; i < count; ++i)
        ids << QString::number(100000 + i);
    for (auto _ : state) {
        for (const QString &id : ids)
            benchmark::DoNotOptimize(FindAddress(*fixture.h, id, 0));
    }
}

// A site answer lists all its address ids in the service's order, numbers counting up; the
// site's id list is ordered as texts ("10" before "2"), so most ids land between others.
void BM_HandleSite(benchmark::State &state)
{
    const int count = int(state.range(0));
    QString body = QStringLiteral(
        "{\"Name\":\"Kontoret\",\"Description\":\"\",\"Location\":\"\",\"AddressList\":[");
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            body += u',';
        body += u'"' + QString::number(i + 1) + u'"';
    }
    body += QStringLiteral("]}");
    Fixture fixture;
    for (auto _ : state) {
        fixture.h->HandleResponse(body, CMD_GET_SITE, SiteId);
        if (FindSite(*fixture.h, SiteId)->AddressList.count() != count)
            state.SkipWithError("not every id arrived");
    }
}

} // namespace

BENCHMARK(BM_ParseRaw)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseFacade)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandleAddresses)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandlePartial)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindAddress)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandleSite)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
