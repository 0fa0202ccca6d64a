// Every answer of the service through the same door the worker uses (HttpComplete): the first
// byte picks the command code, the second which screens are shown and how they stand, the rest
// is the body. The status screen builds its real lists. After each answer the model must still
// keep its promises: site ids are positive integers, and the indexed lookups return what a walk
// of the lists in order returns.

#include "fuzzsupport.h"

#include "core/commands.h"
#include "core/handler.h"
#include "core/text.h"
#include "model/address.h"
#include "model/lookup.h"
#include "model/site.h"
#include "model/statschart.h"
#include "status/listrowmodel.h"
#include "status/lists.h"

#include <QHash>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// Screens that remember what they were asked and answer as the input set them.
class RecordingDialogs : public Dialogs
{
public:
    void showMessage(const QString &text) override { last = text; }
    void inputQuery(const QString &caption, const QList<InputQueryField> &, InputQueryDone) override
    {
        last = caption;
    }
    void confirm(const QString &text, ConfirmDone) override { last = text; }
    void chooseFile(const QString &caption, const QStringList &, FileChosen) override
    {
        last = caption;
    }
    void openUrl(const QString &url) override { last = url; }
    QString last;
};

class RecordingLogin : public LoginView
{
public:
    void showLogin() override { visible = true; }
    void hideLogin() override { visible = false; }
    void clearPassword() override { ++cleared; }
    bool visible = true;
    int cleared = 0;
};

// The status screen builds its real lists from whatever the answers left in the model.
class RecordingStatus : public StatusView
{
public:
    explicit RecordingStatus(OrvaneHandlerClass &handler)
        : h(handler)
    {}
    void showStatus() override { visible = true; }
    void closeStatus() override { visible = false; }
    void selectFirstTabs() override { ++calls; }
    QString siteNameLabel() const override { return label; }
    void setSiteNameLabel(const QString &text) override { label = text; }
    int mainPage() const override { return page; }
    int innerTab() const override { return tab; }
    QString selectedAddress() const override { return address; }
    void tabControl1Change() override { ++calls; }
    int screenWidth() const override { return 400; }
    void showAreaBar(bool) override { ++calls; }
    void setFilterPicture(int) override { ++calls; }
    void printStatusList() override { PrintStatusList(h, statusList); }
    void printAddressList(int siteId) override { PrintAddressList(h, addressList, siteId); }
    void printAdrInfoList(const QString &a) override { PrintAdrInfoList(h, infoList, a); }
    void printLogList() override { PrintLogList(h, logList); }
    // Whatever the answers held, each series keeps one point per time, in time order.
    void printChart() override
    {
        for (const StatsSeries &series : h.Chart.series()) {
            for (qsizetype i = 1; i < series.Points.size(); ++i) {
                if (!(series.Points[i - 1].X < series.Points[i].X))
                    __builtin_trap();
            }
        }
    }
    OrvaneHandlerClass &h;
    ListRowModel statusList;
    ListRowModel addressList;
    ListRowModel infoList;
    ListRowModel logList;
    bool visible = false;
    QString label;
    int page = 0;
    int tab = 0;
    QString address;
    int calls = 0;
};

class RecordingSettings : public SettingsView
{
public:
    bool isShown() const override { return shown; }
    void refreshAccountDetails() override { ++calls; }
    void returnToPreviousTab() override { ++calls; }
    bool shown = false;
    int calls = 0;
};

class RecordingSites : public SitesView
{
public:
    void printSites() override { ++printed; }
    int printed = 0;
};

class RecordingRemoval : public RemovalView
{
public:
    int siteId() const override { return site; }
    bool waitingForSite() const override { return waiting; }
    void clearWaiting() override { waiting = false; }
    void printAddressList(int) override { ++printed; }
    int site = 0;
    bool waiting = false;
    int printed = 0;
};

struct Screens
{
    explicit Screens(OrvaneHandlerClass &h)
        : status(h)
    {}
    RecordingDialogs dialogs;
    RecordingLogin login;
    RecordingStatus status;
    RecordingSettings settings;
    RecordingSites sites;
    RecordingRemoval removal;
};

// Every code with a handling, and 9 (log out), which has none.
constexpr std::array<int, 13> commands{
    CMD_LOGIN,           CMD_GET_ALL_SITES,          CMD_GET_SITE,
    CMD_GET_SITE_LOGS,   CMD_GET_SITE_ADDRESSES,     CMD_CONTROL_ADDRESS,
    CMD_FORGOT_PASSWORD, CMD_CONFIG_ADDRESS,         CMD_GET_ADDRESS_STATS,
    CMD_CHANGE_PASSWORD, CMD_GET_ALL_CUSTOMER_SITES, CMD_CHANGE_MY_INFO,
    CMD_LOGOUT};

bool answersPost(int command)
{
    switch (command) {
    case CMD_LOGIN:
    case CMD_CONTROL_ADDRESS:
    case CMD_FORGOT_PASSWORD:
    case CMD_CONFIG_ADDRESS:
    case CMD_CHANGE_PASSWORD:
    case CMD_CHANGE_MY_INFO:
        return true;
    default:
        return false;
    }
}

constexpr std::array<qint32, 4> siteIds{1, 2, 7, 42};

struct AddressSeed
{
    const char *id;
    const char *name;
};
// Two records share a name and one id is another's name, so "first match" has to choose.
constexpr std::array<AddressSeed, 5> addressSeeds{{{"1001", "Front door"},
                                                   {"1002", "Hall"},
                                                   {"AREA-1", "1001"},
                                                   {"z 9/x", "Front door"},
                                                   {"1003", ""}}};

// Addresses are never removed, so a handler gathers every address any answer named; a fresh
// one now and then keeps the lists (and the checks' walks) short.
constexpr int inputsPerHandler = 500;

OrvaneHandlerClass &handler()
{
    static std::unique_ptr<OrvaneHandlerClass> h;
    static int inputs = 0;
    if (!h || ++inputs >= inputsPerHandler) {
        h.reset();
        h = Fuzz::offlineHandler();
        inputs = 0;
    }
    return *h;
}

// The same few sites and addresses before every answer.
void resetModel(OrvaneHandlerClass &h, bool logAnswerAwaited)
{
    h.ClearQueue();
    h.Sites.clear();
    for (const qint32 id : siteIds) {
        OrvaneSiteClass *const site = FindOrAddSite(h, id);
        site->Visible = id == 42 ? 0 : 1;
        site->Name = QStringLiteral("Site ") + QString::number(id);
        if (id != 7) {
            for (const AddressSeed &seed : addressSeeds)
                site->AddressList.add(QLatin1String(seed.id));
        }
        if (id == 1)
            site->LogList.append(QStringLiteral("2024-01-01 10:00:00;Alarm;1001;Door;;;;"));
    }
    for (const AddressSeed &seed : addressSeeds) {
        OrvaneAddressClass *const address = FindOrAddAddress(h, QLatin1String(seed.id));
        h.Addresses.setName(*address, QLatin1String(seed.name));
    }
    h.SelectedSite = 1;
    h.SelectedSiteName = QStringLiteral("Site 1");
    h.LoggedIn = 1;
    h.Chart.clear();
    if (logAnswerAwaited)
        h.AskedLogOffsets.push_back(0);
}

void checkModel(const OrvaneHandlerClass &h)
{
    QHash<QString, const OrvaneSiteClass *> firstSite;
    for (const auto &site : h.Sites) {
        bool ok = false;
        const qint32 id = site->SiteID.toInt(&ok);
        FUZZ_CHECK(ok && id > 0 && QString::number(id) == site->SiteID,
                   QStringLiteral("site id \"%1\"").arg(site->SiteID));
        if (!firstSite.contains(site->SiteID))
            firstSite.insert(site->SiteID, site.get());
    }
    for (auto it = firstSite.cbegin(); it != firstSite.cend(); ++it) {
        FUZZ_CHECK(FindSite(h, it.key().toInt()) == it.value(),
                   QStringLiteral("FindSite(%1) is not the first site of that id").arg(it.key()));
    }

    // The first record, in list order, whose id or name is each text.
    QHash<QString, const OrvaneAddressClass *> firstAddress;
    for (const auto &address : h.Addresses) {
        if (!firstAddress.contains(address->Address))
            firstAddress.insert(address->Address, address.get());
        if (!firstAddress.contains(address->Name))
            firstAddress.insert(address->Name, address.get());
    }
    for (auto it = firstAddress.cbegin(); it != firstAddress.cend(); ++it) {
        FUZZ_CHECK(FindAddress(h, it.key(), 0) == it.value(),
                   QStringLiteral("FindAddress(\"%1\", 0) is not the first match").arg(it.key()));
    }

    // Within a site only what its AddressList names exactly counts.
    int sitesChecked = 0;
    for (const auto &site : h.Sites) {
        if (++sitesChecked > 6)
            break;
        for (const AddressSeed &seed : addressSeeds) {
            for (const QString &key :
                 {QString::fromLatin1(seed.id), QString::fromLatin1(seed.name)}) {
                const OrvaneAddressClass *expected = nullptr;
                for (const auto &address : h.Addresses) {
                    if (address->Address != key && address->Name != key)
                        continue;
                    const qsizetype position = site->AddressList.indexOf(address->Address);
                    if (position >= 0 && site->AddressList.at(position) == address->Address) {
                        expected = address.get();
                        break;
                    }
                }
                const OrvaneSiteClass *const first = firstSite.value(site->SiteID);
                if (first != site.get())
                    continue; // a later record of the same id is not what FindSite reaches
                FUZZ_CHECK(FindAddress(h, key, site->SiteID.toInt()) == expected,
                           QStringLiteral("FindAddress(\"%1\", %2) is not the first match")
                               .arg(key, site->SiteID));
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int command = commands[data[0] % commands.size()];
    const uint8_t flags = data[1];
    const qint32 id = siteIds[(flags >> 6) % siteIds.size()];
    const auto *body = reinterpret_cast<const char *>(data + 2);
    const qsizetype bodySize = qsizetype(size - 2);

    OrvaneHandlerClass &h = handler();
    resetModel(h, (flags & 0x20) != 0);

    Screens screens(h);
    screens.status.addressList.setSearchVisible((flags & 0x04) != 0);
    screens.status.addressList.setSearchText(QStringLiteral("1"));
    screens.status.page = (flags >> 1) % 3;
    screens.status.tab = (flags >> 3) % 3;
    screens.status.address = (flags & 0x20) ? QStringLiteral("1001") : QString();
    screens.status.label = (flags & 0x02) ? QStringLiteral("Site 1") : QString();
    screens.settings.shown = (flags & 0x10) != 0;
    screens.removal.site = id;
    screens.removal.waiting = (flags & 0x08) != 0;
    h.views = (flags & 0x01) ? Views{&screens.dialogs,  &screens.login, &screens.status,
                                     &screens.settings, &screens.sites, &screens.removal}
                             : Views();

    const QString url = h.Host + QLatin1String(ORVANE_API_PREFIX) + QStringLiteral("fuzz");
    if (answersPost(command))
        h.HttpComplete(url, 200, QByteArray(), TextFromBytes(body, bodySize), command, id);
    else
        h.HttpComplete(url, 200, QByteArray(body, bodySize), QString(), command, id);

    // Every list built once more from what the answer left, whichever screen it reached.
    if (h.views.status) {
        screens.status.printStatusList();
        screens.status.printAddressList(id);
        screens.status.printLogList();
        screens.status.printAdrInfoList(QStringLiteral("1001"));
    }

    // The screens live on this stack only.
    h.views = Views();
    h.ClearQueue();
    checkModel(h);
    return 0;
}
