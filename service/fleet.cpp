/*
 * Builds made-up alarm sites: addresses with commands, readings and starting states, and a log of
 * the last five days that fits those states. One table of address kinds drives all of it. An
 * address gets its readings from newAddress and its state from initialStatuses, both fed the same
 * scrambled number, so a rerun gives the same ones. writeHistory has to run once the addresses and
 * their statuses are in place, since it draws events from them, stamps them and reindexes the
 * site. generateFleet calls it for each site; generateAddresses leaves that to its caller.
 */
#include "fleet.h"

#include "vocabulary.h"

#include <QTimeZone>

#include <algorithm>
#include <random>

namespace standin {

namespace {

// Bit flags, so a kind's readings fit in one number. A new reading needs an unused bit here and a
// branch in readingsFor, or it yields nothing.
enum Reading : unsigned {
    Temperature = 1u << 0,
    Battery = 1u << 1,
    Rssi = 1u << 2,
    Resends = 1u << 3,
    DeviceInfo = 1u << 4,
    DeviceName = 1u << 5,
    Power = 1u << 6,
    Network = 1u << 7,
    Cards = 1u << 8,
    DoorInfo = 1u << 9,
    InputDelay = 1u << 10,
    FullStatus = 1u << 11,
};

// People of the demo customer: card holders, and the users who arm and disarm.
const QStringList &people()
{
    // The number of names is the modulus of each draw of a person, so adding or removing one
    // changes who appears throughout the generated readings and logs.
    static const QStringList names = {
        QStringLiteral("Anna Svensson"), QStringLiteral("Erik Johansson"),
        QStringLiteral("Märta Öberg"),   QStringLiteral("Åsa Lindström"),
        QStringLiteral("Jörgen Ek"),     QStringLiteral("Sofia Åkesson"),
        QStringLiteral("Lars Nyström"),  QStringLiteral("Karin Bäckström"),
    };
    return names;
}

// Keeps the order given, which matters because historyEvent draws a command by its index.
QList<AddressCommand> commandsOf(std::initializer_list<const char *> names)
{
    QList<AddressCommand> commands;
    for (const char *name : names) {
        const QString command = QLatin1String(name);
        commands.append({commandText(command), command});
    }
    return commands;
}

QStringList words(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *word : list)
        result.append(QLatin1String(word));
    return result;
}

const std::vector<AddressKind> &kinds()
{
    // Built once, on first use, and constant from then on, which lets addressKind hand out
    // pointers into it. A row holds signal type, model, commands, stats, alarm status, fault
    // status and reading bits. An empty alarm or fault status tells initialStatuses and
    // historyEvent that the kind has no such state. Signal types must be unique, as the lookup
    // stops at the first match.
    static const std::vector<AddressKind> table = [] {
        const QList<AddressCommand> detector =
            commandsOf({"acknowledge", "reset", "testmode_on", "testmode_off", "get_detector_info",
                        "enable_input", "disable_input"});
        const unsigned radio = Battery | Rssi | Resends | DeviceInfo;
        return std::vector<AddressKind>{
            {QStringLiteral("area"),
             QString(),
             commandsOf({"enable_area", "enable_area_home", "disable_area"}),
             {},
             {},
             {},
             0},
            {QStringLiteral("door"), QStringLiteral("Zelk DC-2 dörrmodul"),
             commandsOf({"open_door", "unlock_door", "lock_door", "block_door", "unblock_door"}),
             words({"extra_raw_rssi"}), QStringLiteral("alarm:door_forced"),
             QStringLiteral("fault:lock"), Cards | DoorInfo | Rssi | DeviceInfo},
            {QStringLiteral("output"),
             QStringLiteral("Zelk RO-1 reläutgång"),
             commandsOf({"output_high", "output_low"}),
             {},
             {},
             QStringLiteral("fault:comerr"),
             Rssi | DeviceInfo},
            {QStringLiteral("unit"), QStringLiteral("Orvane Zelk centralapparat"),
             commandsOf({"get_detector_info", "reset"}), words({"extra_raw_power"}),
             QStringLiteral("alarm:tamper"), QStringLiteral("fault:power"),
             Power | Network | DeviceInfo | FullStatus},
            {QStringLiteral("zelk_smoke_rpt"),
             QStringLiteral("Zelk SR-1 repeater"),
             commandsOf({"get_detector_info"}),
             words({"extra_raw_rssi", "extra_raw_power"}),
             {},
             QStringLiteral("fault:comerr"),
             Rssi | Power | Resends | DeviceInfo},
            {QStringLiteral("zelk_mini_rpt"),
             QStringLiteral("Zelk MR-1 minirepeater"),
             commandsOf({"get_detector_info"}),
             words({"extra_raw_rssi", "extra_raw_battery"}),
             {},
             QStringLiteral("fault:comerr"),
             radio},
            {QStringLiteral("smoke"), QStringLiteral("Zelk SD-3 rökdetektor"), detector,
             words({"extra_raw_temp", "extra_raw_battery", "extra_raw_rssi"}),
             QStringLiteral("alarm:fire"), QStringLiteral("fault:battery"),
             radio | Temperature | DeviceName},
            {QStringLiteral("heat"), QStringLiteral("Zelk HD-1 värmedetektor"), detector,
             words({"extra_raw_temp", "extra_raw_battery", "extra_raw_rssi"}),
             QStringLiteral("alarm:fire"), QStringLiteral("fault:temperature"),
             radio | Temperature | DeviceName},
            {QStringLiteral("pir"), QStringLiteral("Zelk PIR-4 rörelsedetektor"),
             commandsOf({"enable_input", "disable_input", "testmode_on", "testmode_off",
                         "get_detector_info"}),
             words({"extra_raw_battery", "extra_raw_rssi"}), QStringLiteral("alarm:burglary"),
             QStringLiteral("fault:tamper"), radio},
            {QStringLiteral("magnet"), QStringLiteral("Zelk MC-2 magnetkontakt"),
             commandsOf({"enable_input", "disable_input", "get_detector_info"}),
             words({"extra_raw_battery", "extra_raw_rssi"}), QStringLiteral("alarm:burglary"),
             QStringLiteral("fault:battery"), radio},
            {QStringLiteral("water"), QStringLiteral("Zelk WL-1 vattenlarm"),
             commandsOf({"acknowledge", "reset", "enable_input", "disable_input"}),
             words({"extra_raw_humid", "extra_raw_battery", "extra_raw_rssi"}),
             QStringLiteral("alarm:water"), QStringLiteral("fault:battery"), Battery | Rssi},
            {QStringLiteral("temperature"), QStringLiteral("Zelk TH-2 temperaturgivare"),
             commandsOf({"acknowledge", "reset", "get_detector_info"}),
             words({"extra_raw_temp", "extra_raw_humid", "extra_raw_battery"}),
             QStringLiteral("alarm:temperature"), QStringLiteral("fault:temperature"),
             Temperature | Battery | Rssi | DeviceInfo},
            {QStringLiteral("input"), QStringLiteral("Zelk IN-4 ingångsmodul"),
             commandsOf({"enable_input", "disable_input", "acknowledge", "reset"}),
             words({"extra_raw_rssi"}), QStringLiteral("alarm:alarm"),
             QStringLiteral("fault:comerr"), Rssi | InputDelay | DeviceInfo},
        };
    }();
    return table;
}

// Read off the command list instead of a separate flag: a kind given disable_input in the table
// can at once start out disabled and have such events in its log.
bool canBeDisabled(const AddressKind &kind)
{
    return std::any_of(kind.commands.cbegin(), kind.commands.cend(),
                       [](const AddressCommand &c) { return c.command == u"disable_input"; });
}

// Bits of a 64-bit variety, taken from a given position, as a number below limit.
int pick(quint64 variety, int shift, int limit)
{
    // All bits from shift upwards take part, so picks at nearby shifts may be related. The limit
    // must be above zero. For example, 0x1234 at shift 8 leaves 18, which limit 66 keeps as 18 and
    // limit 5 turns into 3.
    return int((variety >> shift) % quint64(limit));
}

// The order of the branches is the order of the readings in the result. Each value is taken at a
// fixed shift, so giving a kind one more reading leaves its other values as they were.
QList<ExtraReading> readingsFor(const AddressKind &kind, quint64 v)
{
    QList<ExtraReading> readings;
    // The keys are literals, shared by every address instead of copied into each.
    const auto add = [&readings](const QString &key, const QString &value) {
        readings.append({key, value});
    };
    const unsigned r = kind.readings;
    // The pick of 0 to 49 counts tenths of a degree, giving 19.0 to 23.9.
    if (r & Temperature)
        add(QStringLiteral("extra_temperature"),
            QString::number(19.0 + pick(v, 0, 50) / 10.0, 'f', 1));
    // Runs from 35 % to 100 %.
    if (r & Battery)
        add(QStringLiteral("extra_battery"),
            QString::number(35 + pick(v, 8, 66)) + QStringLiteral(" %"));
    if (r & Power)
        add(QStringLiteral("extra_power"), QStringLiteral("13.%1 V").arg(pick(v, 8, 9)));
    // Runs from -48 down to -87 dBm.
    if (r & Rssi)
        add(QStringLiteral("extra_rssi"),
            QString::number(-48 - pick(v, 16, 40)) + QStringLiteral(" dBm"));
    if (r & Resends)
        add(QStringLiteral("extra_resends"), QString::number(pick(v, 24, 5)));
    if (r & Cards) {
        // Two card holders go in under the same keys, so the readings must stay a list and not
        // become a map. The second is three places further on, wrapping round: with eight names, 6
        // is paired with 1, and the two always differ. Their card numbers cannot collide either,
        // running from 100200 to 100999 and from 101000 to 101799.
        const int first = pick(v, 28, int(people().size()));
        add(QStringLiteral("extra_card_name"), people()[first]);
        add(QStringLiteral("extra_card_nr"), QString::number(100200 + pick(v, 32, 800)));
        add(QStringLiteral("extra_card_name"), people()[(first + 3) % people().size()]);
        add(QStringLiteral("extra_card_nr"), QString::number(101000 + pick(v, 36, 800)));
    }
    if (r & DoorInfo)
        add(QStringLiteral("extra_door_info"), QStringLiteral("Stängd, låst"));
    // Whole steps of ten seconds, from 10 to 60.
    if (r & InputDelay)
        add(QStringLiteral("extra_input_delay"),
            QStringLiteral("%1 s").arg(10 * (1 + pick(v, 40, 6))));
    if (r & Network) {
        // The last part runs from 2 to 251, clear of 0, 1 and 255.
        add(QStringLiteral("extra_ip_address"),
            QStringLiteral("10.20.%1.%2").arg(pick(v, 40, 250)).arg(2 + pick(v, 48, 250)));
        // The zero fill keeps each byte at two hex digits: 10 is written 0A.
        add(QStringLiteral("extra_mac_address"), QStringLiteral("00:1A:7D:%1:%2:%3")
                                                     .arg(pick(v, 16, 256), 2, 16, QLatin1Char('0'))
                                                     .arg(pick(v, 24, 256), 2, 16, QLatin1Char('0'))
                                                     .arg(pick(v, 32, 256), 2, 16, QLatin1Char('0'))
                                                     .toUpper());
    }
    if (r & DeviceInfo)
        add(QStringLiteral("extra_device_info"),
            kind.model + QStringLiteral(", fw 2.%1").arg(pick(v, 44, 20)));
    if (r & DeviceName)
        add(QStringLiteral("extra_device_name"),
            kind.signalType.toUpper() + QStringLiteral("-%1").arg(1000 + pick(v, 52, 9000)));
    if (r & FullStatus)
        add(QStringLiteral("extra_full_status"),
            QStringLiteral("Drift OK, %1 enheter i drift").arg(20 + pick(v, 20, 80)));
    return readings;
}

} // namespace

// Null for a type that is not in the table; generateAddresses then adds nothing and writeHistory
// passes over the address. The pointer stays valid because the table never changes.
const AddressKind *addressKind(const QString &signalType)
{
    for (const AddressKind &kind : kinds()) {
        if (kind.signalType == signalType)
            return &kind;
    }
    return nullptr;
}

QStringList knownSignalTypes()
{
    QStringList types;
    for (const AddressKind &kind : kinds())
        types.append(kind.signalType);
    return types;
}

// The owner follows from the id: system "9012" is owned by "zelk-9012".
AddressSystem AddressSystem::of(const QString &id, const QString &name)
{
    return {id, name, QStringLiteral("zelk-") + id};
}

// Leaves statuses and lastTimestamp unset. The caller fills the statuses from initialStatuses with
// the same variety, and writeHistory sets the time stamp.
Address newAddress(const AddressKind &kind, const QString &id, const QString &name,
                   const AddressSystem &system, quint64 variety)
{
    Address address;
    address.id = id;
    address.name = name;
    address.system = system.id;
    address.systemName = system.name;
    address.signalType = kind.signalType;
    address.ownerSourceId = system.owner;
    address.commands = kind.commands;
    address.stats = kind.stats;
    address.extraInfo = readingsFor(kind, variety);
    return address;
}

// An empty list means a normal state. An area always gets exactly one status, since it is either
// armed or disarmed.
QStringList initialStatuses(const AddressKind &kind, quint64 variety)
{
    // One roll of 0 to 99 is split into bands: 0 to 3 alarm, 4 to 8 fault, 9 to 12 disabled. The
    // bands for unlocked doors and high outputs start at 20, so they take nothing from those. A
    // kind that lacks the state of its band stays normal: a 10 disables a smoke detector but
    // leaves a door as it is.
    const int roll = pick(variety, 56, 100);
    if (kind.signalType == u"area")
        return {roll < 70 ? QStringLiteral("area:enabled") : QStringLiteral("area:disabled")};
    if (kind.signalType == u"door" && roll >= 20 && roll < 35)
        return {QStringLiteral("door:unlocked")};
    if (kind.signalType == u"output" && roll >= 20 && roll < 45)
        return {QStringLiteral("output:high")};
    if (roll < 4 && !kind.alarm.isEmpty())
        return {kind.alarm};
    if (roll >= 4 && roll < 9 && !kind.fault.isEmpty())
        return {kind.fault};
    if (roll >= 9 && roll < 13 && canBeDisabled(kind))
        return {QStringLiteral("disabled:disabled")};
    return {};
}

// Appends one run of like addresses to the site. The caller keeps nextNumber from run to run, so
// numbers go on where the last run stopped; an unknown signal type uses up none. A system named by
// the run takes precedence over the one passed in.
void generateAddresses(Site &site, const AddressRun &run, const QString &system,
                       const QString &systemName, int *nextNumber)
{
    const AddressKind *kind = addressKind(run.signalType);
    if (!kind)
        return;
    const AddressSystem runSystem =
        AddressSystem::of(run.system.isEmpty() ? system : run.system,
                          run.systemName.isEmpty() ? systemName : run.systemName);
    for (int i = 0; i < run.count; ++i) {
        QString name = run.name + QLatin1Char(' ');
        if (run.rooms.isEmpty()) {
            name += QString::number(i + 1);
        } else {
            // Rooms are reused in turn, and from the second round on a number keeps the names
            // apart. With three rooms, i = 4 gives the second room followed by 2.
            name += run.rooms[i % run.rooms.size()];
            if (i >= run.rooms.size())
                name += QLatin1Char(' ') + QString::number(i / run.rooms.size() + 1);
        }
        // Site 12 with counter 5 gives 120005. Ids stay distinct between sites as long as a site's
        // counter stays below 10000.
        const qint64 number = qint64(site.id) * 10000 + (*nextNumber)++;
        const quint64 variety = scramble(quint64(number));
        Address address = newAddress(*kind, QString::number(number), name, runSystem, variety);
        address.statuses = initialStatuses(*kind, variety);
        site.addresses.push_back(std::move(address));
    }
}

namespace {

// One made-up event of the history for an address, as its installation would have logged it.
LogEvent historyEvent(const Address &address, const AddressKind &kind, std::mt19937_64 &random)
{
    // The number of draws from the engine depends on the branch taken, so changing one branch
    // shifts all later events of the same site.
    LogEvent event;
    event.addressName = address.name;
    event.addressId = address.id;
    event.user = QStringLiteral("-");
    const auto person = [&random] { return people()[qsizetype(random() % people().size())]; };
    // The raw status names the state itself, whether the event begins or ends it. agreeWithState
    // relies on this when it looks the raw text up among the address's statuses.
    const auto status = [&event](int code, const QString &raw) {
        event.code = code;
        event.infoRaw = raw;
        event.info = eventInfo(code, raw);
    };
    // A kind without an alarm, a fault or disable_input lets that share fall through to the next
    // test. For a smoke detector 0 is an alarm, 1 its end, 2 and 3 a fault, 4 its end, 5
    // disabling, 6 enabling and 7 a command. A repeater has no alarm and cannot be disabled, so 0
    // to 3 are faults, 4 a fault's end and 5 to 7 commands.
    const int roll = int(random() % 8);

    if (kind.signalType == u"area") {
        static const int codes[] = {EventCode::AreaArmed, EventCode::AreaDisarmed,
                                    EventCode::AreaArmedHome};
        static const char *const states[] = {"area:enabled", "area:disabled", "area:enabled_home"};
        // Indexes codes and states together, so both arrays must keep the same order.
        const int which = roll % 3;
        status(codes[which], QLatin1String(states[which]));
        event.user = person();
    } else if (kind.signalType == u"door") {
        if (roll < 4) {
            event.code = EventCode::Entry;
            event.infoRaw = QStringLiteral("event_door_access");
            event.info = QStringLiteral("Kort:") + person();
        } else if (roll < 6) {
            status(EventCode::DoorOpen, QStringLiteral("door:open"));
        } else if (roll < 7) {
            status(EventCode::DoorUnlocked, QStringLiteral("door:unlocked"));
            event.user = person();
        } else {
            event.code = EventCode::IllegalEntry;
            event.infoRaw = QStringLiteral("event_door_illegal_access");
            event.info = QStringLiteral("Kort:Okänt kort");
        }
    } else if (kind.signalType == u"output") {
        // Both codes carry "output:high": the low event marks the end of that state.
        status(roll < 4 ? EventCode::OutputHigh : EventCode::OutputLow,
               QStringLiteral("output:high"));
        event.user = roll % 2 ? person() : QStringLiteral("-");
    } else if (roll < 2 && !kind.alarm.isEmpty()) {
        status(roll == 0 ? EventCode::Alarm : EventCode::AlarmRestored, kind.alarm);
    } else if (roll < 5 && !kind.fault.isEmpty()) {
        status(roll < 4 ? EventCode::Fault : EventCode::FaultRestored, kind.fault);
    } else if (roll < 7 && canBeDisabled(kind)) {
        status(roll == 5 ? EventCode::Disabled : EventCode::Enabled,
               QStringLiteral("disabled:disabled"));
        event.user = person();
    } else if (!kind.commands.isEmpty()) {
        const AddressCommand &command = kind.commands[qsizetype(random() % kind.commands.size())];
        event.code = commandEventCode(command.command);
        event.infoRaw = command.command;
        event.info = command.text;
        event.user = person();
    } else {
        status(EventCode::Fault, QStringLiteral("fault:comerr"));
    }
    return event;
}

// Makes an address's last event of the history agree with the state it starts in: an alarm
// whose address is normal now was restored, an area's last arming is the one in force, and so on.
void agreeWithState(LogEvent &event, const Address &address)
{
    // Looked up once, before any flip; the flips change the code and its text but leave the raw
    // status alone. An event outside these pairs, such as a door entry, stays as it is. For
    // example, a last event of Alarm on an address without that alarm becomes AlarmRestored.
    const bool present = address.hasStatus(event.infoRaw);
    const auto flip = [&event, present](int raised, int ended) {
        if (event.code == raised || event.code == ended) {
            event.code = present ? raised : ended;
            event.info = eventInfo(event.code, event.infoRaw);
        }
    };
    flip(EventCode::Alarm, EventCode::AlarmRestored);
    flip(EventCode::Fault, EventCode::FaultRestored);
    flip(EventCode::Disabled, EventCode::Enabled);
    flip(EventCode::OutputHigh, EventCode::OutputLow);
    flip(EventCode::DoorOpen, EventCode::DoorClosed);
    if (address.signalType == u"area") {
        // Arming has three states rather than a begin and an end, so the event is rewritten from
        // the status in force. A logged disarming of an area that starts as "area:enabled" becomes
        // an arming, keeping its user and time.
        for (const QString &status : address.statuses) {
            const int code = status == u"area:enabled"        ? EventCode::AreaArmed
                             : status == u"area:enabled_home" ? EventCode::AreaArmedHome
                             : status == u"area:disabled"     ? EventCode::AreaDisarmed
                                                              : 0;
            if (code) {
                event.code = code;
                event.infoRaw = status;
                event.info = statusText(status);
            }
        }
    }
}

} // namespace

// Replaces the site's log, and stamps each address with the time of its latest event. The statuses
// are only read: the log is bent to fit them, never the other way round.
void writeHistory(Site &site, const QDateTime &now)
{
    site.log.clear();
    // Without addresses there is nothing to draw from, and the modulo by their number below would
    // divide by zero.
    if (site.addresses.empty()) {
        site.reindex();
        return;
    }
    // Seeded from the site id alone, and the C++ standard fixes this engine's sequence, so a site
    // gets the same draws on each run. The log holds up to 60 to 120 events, 8 to 15 of them from
    // today.
    std::mt19937_64 random(quint64(site.id) * 7919 + 17);
    const int count = 60 + int(random() % 61);
    const int today = 8 + int(random() % 8);
    // Counted on the calendar as read on the wall clock (free of any time zone): a made-up
    // history need not know about summer time, and a million addresses are stamped quickly.
    const QDateTime wallNow(now.date(), now.time(), QTimeZone::utc());
    const QDateTime midnight(now.date(), QTime(0, 0), QTimeZone::utc());
    const QDateTime start = wallNow.addDays(-5);
    // Both spans serve as moduli below, so they are held at 1 or more; at exactly midnight the
    // second would otherwise be 0.
    const qint64 earlier = std::max<qint64>(1, start.secsTo(midnight));
    const qint64 sinceMidnight = std::max<qint64>(1, midnight.secsTo(wallNow));

    std::vector<qint64> offsets; // seconds after start
    offsets.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const bool isToday = i >= count - today;
        // At 10:00 the start lies 432000 seconds back and midnight is 396000 seconds after it.
        // Earlier events then fall on 0 to 395999 and today's on 396000 to 431999, so today has
        // entries however early it is.
        offsets.push_back(isToday ? earlier + qint64(random() % quint64(sinceMidnight))
                                  : qint64(random() % quint64(earlier)));
    }
    // Events are appended in this order, so sorting makes the log run from oldest to newest and
    // makes an address's last event its latest.
    std::sort(offsets.begin(), offsets.end());

    // Positions in the log rather than pointers, because push_back may move the entries; -1 means
    // no event.
    std::vector<qsizetype> lastEvent(site.addresses.size(), -1);
    for (const qint64 offset : offsets) {
        const size_t which = size_t(random() % site.addresses.size());
        Address &address = site.addresses[which];
        const AddressKind *kind = addressKind(address.signalType);
        if (!kind)
            continue;
        LogEvent event = historyEvent(address, *kind, random);
        // The cap keeps events at least one second before now. It takes effect at midnight, when
        // today's offsets would land on now itself.
        event.timestamp = formatStamp(start.addSecs(std::min(offset, start.secsTo(wallNow) - 1)));
        address.lastTimestamp = event.timestamp;
        lastEvent[which] = qsizetype(site.log.size());
        site.log.push_back(std::move(event));
    }
    // Only the latest event of an address has to match its state; earlier ones may say anything,
    // since later events could have changed it. This waits until the loop above has settled which
    // event is the last.
    for (size_t i = 0; i < site.addresses.size(); ++i) {
        if (lastEvent[i] >= 0)
            agreeWithState(site.log[size_t(lastEvent[i])], site.addresses[i]);
    }
    // Addresses without an event in the history last changed before it.
    for (Address &address : site.addresses) {
        if (address.lastTimestamp.isEmpty()) {
            // Between one hour and just under 20 days and one hour before the start. Taken from
            // the address id and not from the engine, so it does not depend on the draws made
            // before. An address that already has a stamp keeps it.
            const quint64 v = scramble(textHash(address.id));
            address.lastTimestamp = formatStamp(start.addSecs(-qint64(3600 + v % (20 * 86400))));
        }
    }
    // Comes last, once the log and the stamps are final.
    site.reindex();
}

// Site ids run upwards from firstId, while the names count from 001 whatever the ids are.
// Everything but the log's times follows from the arguments other than now.
std::vector<Site> generateFleet(int count, int addressesPerSite, int firstId,
                                const QString &customer, const QDateTime &now)
{
    // A mix like a real installation: mostly detectors, some doors and outputs, a few areas,
    // repeaters and one system unit per site.
    static const char *const mix[] = {
        "smoke", "smoke", "pir",           "smoke",  "magnet", "heat",        "pir",
        "smoke", "door",  "output",        "water",  "input",  "temperature", "zelk_smoke_rpt",
        "smoke", "pir",   "zelk_mini_rpt", "magnet", "smoke",  "area"};
    // Runs parallel to mix: entry n names the kind in mix[n], so both must be changed together.
    static const QString names[] = {
        QStringLiteral("Rökdetektor"),
        QStringLiteral("Rökdetektor"),
        QStringLiteral("Rörelsedetektor"),
        QStringLiteral("Rökdetektor"),
        QStringLiteral("Magnetkontakt"),
        QStringLiteral("Värmedetektor"),
        QStringLiteral("Rörelsedetektor"),
        QStringLiteral("Rökdetektor"),
        QStringLiteral("Dörr"),
        QStringLiteral("Utgång"),
        QStringLiteral("Vattenlarm"),
        QStringLiteral("Ingång"),
        QStringLiteral("Temperaturgivare"),
        QStringLiteral("Repeater"),
        QStringLiteral("Rökdetektor"),
        QStringLiteral("Rörelsedetektor"),
        QStringLiteral("Minirepeater"),
        QStringLiteral("Magnetkontakt"),
        QStringLiteral("Rökdetektor"),
        QStringLiteral("Område"),
    };
    constexpr int mixSize = int(std::size(mix));

    std::vector<Site> fleet;
    fleet.reserve(size_t(count));
    for (int s = 0; s < count; ++s) {
        Site site;
        site.id = firstId + s;
        site.customer = customer;
        site.name = QStringLiteral("Anläggning %1").arg(s + 1, 3, 10, QLatin1Char('0'));
        site.description =
            QStringLiteral("Lasttestanläggning med %1 adresser").arg(addressesPerSite);
        site.location = QStringLiteral("Kvarter %1, Sundsvall").arg(s + 1);
        site.siteType = 1;
        // Both flags are set on every other site, starting with the first, so a fleet of two or
        // more holds sites of either sort.
        site.listsAddresses = s % 2 == 0;
        site.reportsCounts = s % 2 == 0;
        const AddressSystem system =
            AddressSystem::of(QString::number(9000 + site.id), QStringLiteral("Zelk ") + site.name);
        site.addresses.reserve(size_t(addressesPerSite));
        for (int i = 0; i < addressesPerSite; ++i) {
            // The first address is the system unit and the rest go round the mix by index. Entry 0
            // is thus first used at i = 20, and the area in entry 19 appears only in sites with at
            // least 20 addresses. The result of addressKind is used unchecked, so each name in mix
            // must be in the table.
            const int slot = i == 0 ? -1 : i % mixSize;
            const AddressKind *kind = addressKind(QLatin1String(slot < 0 ? "unit" : mix[slot]));
            // The id counts from 1 but the name uses i itself: in site 7, "7-00009" is "Dörr 8".
            const QString id =
                QStringLiteral("%1-%2").arg(site.id).arg(i + 1, 5, 10, QLatin1Char('0'));
            const QString name = slot < 0 ? QStringLiteral("Centralapparat")
                                          : names[slot] + QLatin1Char(' ') + QString::number(i);
            // Site id in the upper half and index in the lower make each pair distinct.
            // Unscrambled, the top byte would be 0 for site ids below 2^24, and initialStatuses
            // would roll 0 for every address.
            const quint64 variety = scramble(quint64(site.id) << 32 | quint64(i));
            Address address = newAddress(*kind, id, name, system, variety);
            address.statuses = initialStatuses(*kind, variety);
            site.addresses.push_back(std::move(address));
        }
        // Needs the complete address list with its statuses, so it follows the loop.
        writeHistory(site, now);
        fleet.push_back(std::move(site));
    }
    return fleet;
}

} // namespace standin
