// Every answer of the service through the same door the worker uses (HttpComplete): the first
// byte picks the command code (and, above the number of codes, the action the alarm settings
// screen shows), the second which screens are shown and how they stand, the rest is the body.
// The status screen builds its real lists. After each answer the model must still keep its
// promises: site ids are positive integers, and the indexed lookups return what a walk of the
// lists in order returns; only a list answer can give a site two alarm rules of one id, the
// rules' sets stay sorted, and only an answer about a receiver ends a receiver request, the
// oldest one.

#include "fuzzsupport.h"

#include "api/alarm.h"
#include "api/commands.h"
#include "api/handler.h"
#include "api/lookup.h"
#include "api/users.h"
#include "core/text.h"
#include "model/address.h"
#include "model/alarmrecords.h"
#include "model/site.h"
#include "model/statschart.h"
#include "model/userrecords.h"
#include "status/listrowmodel.h"
#include "status/lists.h"
#include "ui/addressinfomodel.h"
#include "ui/addresslistmodel.h"
#include "ui/loglistmodel.h"

#include <QHash>
#include <QSet>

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

// The status screen builds its real lists from whatever the answers left in the model, when
// the answers tell what they changed.
class RecordingStatus
{
public:
    explicit RecordingStatus(Handler &handler)
        : h(handler)
    {}
    void listen()
    {
        QObject::connect(&h.sites(), &SiteList::addressesChanged, &context,
                         [this](int siteId, const QStringList &ids) {
                             if (page == 1 && ids.contains(address))
                                 printAdrInfoList(address);
                             if (siteId != h.selection().siteId() || page != 0)
                                 return;
                             if (tab == 0)
                                 printStatusList();
                             else if (tab == 1)
                                 printAddressList(siteId);
                         });
        QObject::connect(&h.sites(), &SiteList::logChanged, &context, [this](int siteId) {
            if (siteId == h.selection().siteId())
                tab == 2 ? printLogList() : printStatusList();
        });
        QObject::connect(&h.sites(), &SiteList::listed, &context, [this] { ++calls; });
        QObject::connect(&h.selection(), &Selection::reselected, &context, [this] { ++calls; });
        QObject::connect(&h.chart(), &StatsChart::changed, &context, [this] { printChart(); });
    }
    void printStatusList() { PrintStatusList(h, statusList); }
    void printAddressList(int siteId) { PrintAddressList(h, addressList, siteId); }
    void printAdrInfoList(const QString &a) { PrintAdrInfoList(h, infoList, a); }
    void printLogList() { PrintLogList(h, logList); }
    // Whatever the answers held, each series keeps one point per time, in time order.
    void printChart()
    {
        for (const StatsSeries &series : h.chart().series()) {
            for (qsizetype i = 1; i < series.Points.size(); ++i) {
                if (!(series.Points[i - 1].X < series.Points[i].X))
                    __builtin_trap();
            }
        }
    }
    Handler &h;
    // The connections end with the screen.
    QObject context;
    ListRowModel statusList;
    AddressListModel addressList;
    AddressInfoModel infoList;
    LogListModel logList;
    int page = 0;
    int tab = 0;
    QString address;
    int calls = 0;
};

// The alarm settings screen, shown, reads the selected site's rules as a screen would. It is
// asked for the details of an action that site holds, or of the one it showed before the answer
// came: an answer about a receiver redraws that one, even when it is gone from the site.
class RecordingAlarmSettings
{
public:
    explicit RecordingAlarmSettings(Handler &handler)
        : h(handler)
    {}
    // Shown with `actionId`'s details, as the screen tells the selection.
    void listen()
    {
        h.selection().setAlarmActionOnDisplay(actionId);
        QObject::connect(&h.sites(), &SiteList::rulesChanged, &context,
                         [this] { printActionList(); });
        QObject::connect(&h.sites(), &SiteList::actionChanged, &context,
                         [this](const QString &id) { printActionDetails(id); });
        QObject::connect(&h.sites(), &SiteList::actionSaved, &context, [this](const QString &id) {
            tag = QStringLiteral("ACTION:") + id;
            actionId = id;
            h.selection().setAlarmActionOnDisplay(id);
            printActionList();
            printActionDetails(id);
        });
    }
    void printActionList()
    {
        if (const Site *const site = FindSite(h, h.selection().siteId())) {
            for (const auto &action : site->Actions)
                readAction(*site, *action);
        }
    }
    void printActionDetails(const QString &id)
    {
        const Site *const site = FindSite(h, h.selection().siteId());
        if (!site)
            return;
        const AlarmAction *const action = FindAction(site->Actions, id);
        FUZZ_CHECK(action || id == shownBefore,
                   QStringLiteral("details of action \"%1\", which site %2 does not hold")
                       .arg(id, site->SiteID));
        if (action)
            readAction(*site, *action);
    }
    // What a row shows: the address, the triggers and the targets of the action's receiver.
    void readAction(const Site &site, const AlarmAction &action)
    {
        texts += action.Address.size() + action.TriggerList.count();
        if (const Receiver *const receiver = FindLinkedReceiver(action, site.Receivers)) {
            texts += receiver->Name.size() + receiver->SmsList.count() +
                     receiver->EmailList.count() + receiver->UserList.count();
        }
    }
    Handler &h;
    // The connections end with the screen.
    QObject context;
    QString tag;
    QString actionId;
    QString shownBefore;
    qsizetype texts = 0;
};

struct Screens
{
    explicit Screens(Handler &h)
        : status(h)
        , alarm(h)
    {}
    RecordingDialogs dialogs;
    RecordingStatus status;
    RecordingAlarmSettings alarm;
};

// Every code with a handling, and 9 (log out), which has none. New codes go at the end, so that
// the first bytes of the corpus keep naming the same codes.
// (The corpus files that pick a shown action by the first byte's higher part were rewritten
// when the table grew from 19 to 28 codes.)
constexpr std::array<int, 28> commands{CMD_LOGIN,
                                       CMD_GET_ALL_SITES,
                                       CMD_GET_SITE,
                                       CMD_GET_SITE_LOGS,
                                       CMD_GET_SITE_ADDRESSES,
                                       CMD_CONTROL_ADDRESS,
                                       CMD_FORGOT_PASSWORD,
                                       CMD_CONFIG_ADDRESS,
                                       CMD_GET_ADDRESS_STATS,
                                       CMD_CHANGE_PASSWORD,
                                       CMD_GET_ALL_CUSTOMER_SITES,
                                       CMD_CHANGE_MY_INFO,
                                       CMD_LOGOUT,
                                       CMD_GET_SITE_ACTIONS,
                                       CMD_GET_SITE_RECEIVERS,
                                       CMD_CONFIG_RECEIVER,
                                       CMD_DELETE_RECEIVER,
                                       CMD_CONFIG_ACTION,
                                       CMD_DELETE_ACTION,
                                       CMD_CONFIG_SITE,
                                       CMD_NEW_SITE,
                                       CMD_DELETE_SITE,
                                       CMD_ADD_ADDRESS,
                                       CMD_DEL_ADDRESS,
                                       CMD_GET_USERS,
                                       CMD_NEW_USER,
                                       CMD_CONFIG_USER,
                                       CMD_DELETE_USER};

bool aboutAlarmRules(int command)
{
    return command >= CMD_GET_SITE_ACTIONS && command <= CMD_DELETE_ACTION;
}

bool answersPost(int command)
{
    switch (command) {
    case CMD_LOGIN:
    case CMD_CONTROL_ADDRESS:
    case CMD_FORGOT_PASSWORD:
    case CMD_CONFIG_ADDRESS:
    case CMD_CHANGE_PASSWORD:
    case CMD_CHANGE_MY_INFO:
    case CMD_CONFIG_RECEIVER:
    case CMD_DELETE_RECEIVER:
    case CMD_CONFIG_ACTION:
    case CMD_DELETE_ACTION:
    case CMD_CONFIG_SITE:
    case CMD_NEW_SITE:
    case CMD_DELETE_SITE:
    case CMD_ADD_ADDRESS:
    case CMD_DEL_ADDRESS:
    case CMD_NEW_USER:
    case CMD_CONFIG_USER:
    case CMD_DELETE_USER:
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

// The action the alarm settings screen shows: none, one of the two every site starts with, or one
// that no site holds (deleted since).
constexpr std::array<const char *, 4> shownActions{"", "11", "12", "99"};

// The receiver requests under way before every answer, oldest first.
const std::array<ReceiverRequest, 2> &receiverRequests()
{
    static const std::array<ReceiverRequest, 2> requests{
        {{1, true, QStringLiteral("rcv_actionID_12")}, {2, false, QString()}}};
    return requests;
}

// Two actions, one linked to a receiver named after it, one to an id that names none and to a
// receiver named after the other.
void seedAlarmRules(Site &site)
{
    AlarmAction *const everything =
        site.AddAction(std::make_unique<AlarmAction>(QStringLiteral("11")));
    everything->Address = QStringLiteral("*");
    everything->SiteID = site.SiteID;
    everything->TriggerList.add(QStringLiteral("alarm:*"));
    everything->ReceiverList.add(QStringLiteral("21"));
    AlarmAction *const door = site.AddAction(std::make_unique<AlarmAction>(QStringLiteral("12")));
    door->Address = QStringLiteral("1001");
    door->SiteID = site.SiteID;
    door->TriggerList.add(QStringLiteral("alarm:door_forced"));
    door->TriggerList.add(QStringLiteral("fault:*"));
    door->ReceiverList.add(QStringLiteral("29"));
    door->ReceiverList.add(QStringLiteral("22"));
    Receiver *const own = site.AddReceiver(std::make_unique<Receiver>(QStringLiteral("21")));
    own->Name = ActionReceiverName(QStringLiteral("11"));
    own->SiteID = site.SiteID;
    own->SmsList.add(QStringLiteral("+4670000000"));
    own->EmailList.add(QStringLiteral("op@example.com"));
    Receiver *const other = site.AddReceiver(std::make_unique<Receiver>(QStringLiteral("22")));
    other->Name = ActionReceiverName(QStringLiteral("11"));
    other->SiteID = site.SiteID;
    other->UserList.add(QStringLiteral("op"));
}

// Addresses are never removed, so a handler gathers every address any answer named; a fresh
// one now and then keeps the lists (and the checks' walks) short.
constexpr int inputsPerHandler = 500;

Handler &handler()
{
    static std::unique_ptr<Handler> h;
    static int inputs = 0;
    if (!h || ++inputs >= inputsPerHandler) {
        h.reset();
        h = Fuzz::offlineHandler();
        inputs = 0;
    }
    return *h;
}

// The same few sites and addresses before every answer.
void resetModel(Handler &h, bool logAnswerAwaited)
{
    h.ClearQueue();
    h.sites().clear();
    for (const qint32 id : siteIds) {
        Site *const site = FindOrAddSite(h, id);
        site->Visible = id == 42 ? 0 : 1;
        site->Name = QStringLiteral("Site ") + QString::number(id);
        if (id != 7) {
            for (const AddressSeed &seed : addressSeeds)
                site->AddressList.add(QLatin1String(seed.id));
        }
        if (id == 1)
            site->LogList.append(QStringLiteral("2024-01-01 10:00:00;Alarm;1001;Door;;;;"));
        if (id == 1 || id == 2)
            seedAlarmRules(*site);
    }
    for (const ReceiverRequest &request : receiverRequests())
        h.alarmRequests().receivers.push_back(request);
    for (const AddressSeed &seed : addressSeeds) {
        Address *const address = FindOrAddAddress(h, QLatin1String(seed.id));
        h.addresses().setName(*address, QLatin1String(seed.name));
    }
    h.selection().setSiteId(1);
    h.selection().setSiteName(QStringLiteral("Site 1"));
    h.session().setLoggedIn(true);
    h.chart().clear();
    if (logAnswerAwaited)
        h.logPaging().asked(0);
    ClearUsers(h);
    for (const char *name : {"anna", "bo"})
        FindOrAddUser(h, QLatin1String(name))->Sites.add(QStringLiteral("1"));
}

void checkModel(const Handler &h)
{
    QHash<QString, const Site *> firstSite;
    for (const auto &site : h.sites()) {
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
    QHash<QString, const Address *> firstAddress;
    for (const auto &address : h.addresses()) {
        if (!firstAddress.contains(address->Id))
            firstAddress.insert(address->Id, address.get());
        if (!firstAddress.contains(address->Name))
            firstAddress.insert(address->Name, address.get());
    }
    for (auto it = firstAddress.cbegin(); it != firstAddress.cend(); ++it) {
        FUZZ_CHECK(FindAddress(h, it.key(), 0) == it.value(),
                   QStringLiteral("FindAddress(\"%1\", 0) is not the first match").arg(it.key()));
    }

    // Within a site only what its AddressList names exactly counts.
    int sitesChecked = 0;
    for (const auto &site : h.sites()) {
        if (++sitesChecked > 6)
            break;
        for (const AddressSeed &seed : addressSeeds) {
            for (const QString &key :
                 {QString::fromLatin1(seed.id), QString::fromLatin1(seed.name)}) {
                const Address *expected = nullptr;
                for (const auto &address : h.addresses()) {
                    if (address->Id != key && address->Name != key)
                        continue;
                    const qsizetype position = site->AddressList.indexOf(address->Id);
                    if (position >= 0 && site->AddressList.at(position) == address->Id) {
                        expected = address.get();
                        break;
                    }
                }
                const Site *const first = firstSite.value(site->SiteID);
                if (first != site.get())
                    continue; // a later record of the same id is not what FindSite reaches
                FUZZ_CHECK(FindAddress(h, key, site->SiteID.toInt()) == expected,
                           QStringLiteral("FindAddress(\"%1\", %2) is not the first match")
                               .arg(key, site->SiteID));
            }
        }
    }
}

void checkSorted(const SortedTextSet &set, const QString &what)
{
    for (qsizetype i = 1; i < set.count(); ++i) {
        FUZZ_CHECK(set.at(i - 1).compare(set.at(i), Qt::CaseInsensitive) < 0,
                   QStringLiteral("%1: \"%2\" before \"%3\"").arg(what, set.at(i - 1), set.at(i)));
    }
}

// `answered` is the site the answer was about.
void checkAlarmRules(const Handler &h, int command, qint32 answered)
{
    const QString answeredId = QString::number(answered);
    for (const auto &site : h.sites()) {
        // Every site starts with ids given once; a list answer keeps what it lists, repeats
        // included, and no other answer adds a record whose id is there already.
        const bool listedActions = command == CMD_GET_SITE_ACTIONS && site->SiteID == answeredId;
        const bool listedReceivers =
            command == CMD_GET_SITE_RECEIVERS && site->SiteID == answeredId;
        QSet<QString> ids;
        for (const auto &action : site->Actions) {
            FUZZ_CHECK(
                listedActions || !ids.contains(action->Id),
                QStringLiteral("site %1 holds action \"%2\" twice").arg(site->SiteID, action->Id));
            ids.insert(action->Id);
            checkSorted(action->TriggerList, QStringLiteral("TriggerList"));
            checkSorted(action->ReceiverList, QStringLiteral("ReceiverList"));
        }
        ids.clear();
        for (const auto &receiver : site->Receivers) {
            FUZZ_CHECK(listedReceivers || !ids.contains(receiver->Id),
                       QStringLiteral("site %1 holds receiver \"%2\" twice")
                           .arg(site->SiteID, receiver->Id));
            ids.insert(receiver->Id);
            checkSorted(receiver->SmsList, QStringLiteral("SmsList"));
            checkSorted(receiver->EmailList, QStringLiteral("EmailList"));
            checkSorted(receiver->UserList, QStringLiteral("UserList"));
        }
    }

    // Whatever its body held, a receiver answer ends the oldest receiver request; the other
    // alarm answers end none.
    if (!aboutAlarmRules(command))
        return;
    const auto &before = receiverRequests();
    const auto &after = h.alarmRequests().receivers;
    const size_t ended = command == CMD_CONFIG_RECEIVER ? 1 : 0;
    FUZZ_CHECK(after.size() == before.size() - ended,
               QStringLiteral("%1 receiver requests under way after answer %2, %3 before")
                   .arg(after.size())
                   .arg(command)
                   .arg(before.size()));
    for (size_t i = 0; i < after.size(); ++i) {
        const ReceiverRequest &kept = before[i + ended];
        FUZZ_CHECK(after[i].siteId == kept.siteId && after[i].creation == kept.creation &&
                       after[i].name == kept.name,
                   QStringLiteral("receiver request %1 changed by answer %2").arg(i).arg(command));
    }
}

// However the list answers name them, the customer's users are found by one name each.
void checkUsers(const Handler &h)
{
    QSet<QString> names;
    for (const auto &user : h.users()) {
        FUZZ_CHECK(!names.contains(user->Username),
                   QStringLiteral("user \"%1\" held twice").arg(user->Username));
        names.insert(user->Username);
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
    const char *const shownAction = shownActions[(data[0] / commands.size()) % shownActions.size()];
    const uint8_t flags = data[1];
    const qint32 id = siteIds[(flags >> 6) % siteIds.size()];
    const auto *body = reinterpret_cast<const char *>(data + 2);
    const qsizetype bodySize = qsizetype(size - 2);

    Handler &h = handler();
    resetModel(h, (flags & 0x20) != 0);

    Screens screens(h);
    screens.status.addressList.setSearchVisible((flags & 0x04) != 0);
    screens.status.addressList.setSearchText(QStringLiteral("1"));
    screens.status.page = (flags >> 1) % 3;
    screens.status.tab = (flags >> 3) % 3;
    screens.status.address = (flags & 0x20) ? QStringLiteral("1001") : QString();
    h.selection().setShownSiteName((flags & 0x02) ? QStringLiteral("Site 1") : QString());
    if ((flags & 0x08) != 0)
        h.addressEdits().awaitRemoval(id);
    else
        h.addressEdits().forgetRemovalWait();
    screens.alarm.actionId = QLatin1String(shownAction);
    screens.alarm.shownBefore = screens.alarm.actionId;
    const bool shown = (flags & 0x01) != 0;
    h.setViews(shown ? Views{&screens.dialogs} : Views());
    h.selection().setAlarmActionOnDisplay(QString());
    if (shown) {
        screens.status.listen();
        screens.alarm.listen();
    }

    const QString url = h.host() + QLatin1String(ORVANE_API_PREFIX) + QStringLiteral("fuzz");
    if (answersPost(command))
        h.HttpComplete(url, 200, QByteArray(), TextFromBytes(body, bodySize), command, id);
    else
        h.HttpComplete(url, 200, QByteArray(body, bodySize), QString(), command, id);

    // Every list built once more from what the answer left, whichever screen it reached.
    if (shown) {
        screens.status.printStatusList();
        screens.status.printAddressList(id);
        screens.status.printLogList();
        screens.status.printAdrInfoList(QStringLiteral("1001"));
    }
    if (shown) {
        screens.alarm.printActionList();
        if (!screens.alarm.actionId.isEmpty())
            screens.alarm.printActionDetails(screens.alarm.actionId);
    }
    // Before the queue is emptied, which ends every receiver request.
    checkAlarmRules(h, command, id);

    // The screens live on this stack only.
    h.setViews(Views());
    h.ClearQueue();
    checkModel(h);
    checkUsers(h);
    return 0;
}
