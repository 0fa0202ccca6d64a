#include "sitedata.h"

#include "vocabulary.h"

#include <QTimeZone>

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace standin {

// Keeps the statuses free of duplicates and in the order they were added; the simulation relies on
// that order when it reads the last one.
void Address::addStatus(const QString &status)
{
    if (!statuses.contains(status))
        statuses.append(status);
}

// An empty result means either that the key is missing or that its reading is empty. If a key
// occurs twice, the first one counts.
QString Address::extraValue(const QString &key) const
{
    for (const ExtraReading &reading : extraInfo) {
        if (reading.key == key)
            return reading.value;
    }
    return QString();
}

// Overwrites in place, so a known reading keeps its position in the JSON, while a new key goes to
// the end.
void Address::setExtraValue(const QString &key, const QString &value)
{
    for (ExtraReading &reading : extraInfo) {
        if (reading.key == key) {
            reading.value = value;
            return;
        }
    }
    extraInfo.append({key, value});
}

void Address::removeExtra(const QString &key)
{
    extraInfo.removeIf([&key](const ExtraReading &reading) { return reading.key == key; });
}

// Splits the list in one pass, with both parts keeping their order. The removed part is returned
// so that a caller can log what went.
QStringList Address::removeStatuses(const std::function<bool(const QString &)> &which)
{
    QStringList removed;
    QStringList kept;
    for (const QString &status : std::as_const(statuses))
        (which(status) ? removed : kept).append(status);
    statuses = kept;
    return removed;
}

Address *Site::address(const QString &addressId)
{
    const auto it = m_index.constFind(addressId);
    return it == m_index.cend() ? nullptr : &addresses[size_t(*it)];
}

const Address *Site::address(const QString &addressId) const
{
    return const_cast<Site *>(this)->address(addressId);
}

// Besides the index, this raises newest to the latest stamp the site came with, so that stamps
// given out later follow it.
void Site::reindex()
{
    m_index.clear();
    m_index.reserve(qsizetype(addresses.size()));
    for (size_t i = 0; i < addresses.size(); ++i) {
        m_index.insert(addresses[i].id, qsizetype(i));
        if (addresses[i].lastTimestamp > newest)
            newest = addresses[i].lastTimestamp;
    }
    // The log is taken to be in time order, so its last entry is enough.
    if (!log.empty() && log.back().timestamp > newest)
        newest = log.back().timestamp;
}

// Counts addresses, not statuses: one with two alarms and a fault adds 1 to alarm and 1 to fault.
DivergentCount countDivergent(const Site &site)
{
    DivergentCount count;
    for (const Address &address : site.addresses) {
        bool alarm = false;
        bool fault = false;
        bool disabled = false;
        for (const QString &status : address.statuses) {
            alarm = alarm || isAlarmClass(status);
            fault = fault || isFaultClass(status);
            disabled = disabled || isDisabledClass(status);
        }
        count.alarm += alarm;
        count.fault += fault;
        count.disabled += disabled;
    }
    return count;
}

bool acceptsCommand(const Address &address, const QString &command)
{
    // An area takes the area commands even when its own command list lacks them.
    if (address.signalType == QLatin1String("area") && isAreaCommand(command))
        return true;
    for (const AddressCommand &entry : address.commands) {
        if (entry.command == command)
            return true;
    }
    return false;
}

namespace {

// The statuses an acknowledgement turns a status into.
QString acknowledged(const QString &status)
{
    const QString kind = statusClass(status);
    if (kind == QLatin1String("alarm"))
        return QStringLiteral("ackalarm:ackalarm");
    if (kind == QLatin1String("prealarm"))
        return QStringLiteral("ackprealarm:ackprealarm");
    if (kind == QLatin1String("fault"))
        return QStringLiteral("ackfault:ackfault");
    return status;
}

const QString &testModeKey()
{
    static const QString key = QStringLiteral("extra_text");
    return key;
}

const QString &deviceInfoKey()
{
    static const QString key = QStringLiteral("extra_device_info");
    return key;
}

// "Zelk SD-3 rökdetektor, fw 2.7, avläst 2017-06-08 12:00:00": the device information with the
// time of the latest read-out in place of any earlier one.
QString readOut(const QString &deviceInfo, const QString &stamp)
{
    static const QString mark = QStringLiteral("avläst ");
    QString info = deviceInfo;
    // Everything from the mark onwards is cut, so repeated read-outs do not lengthen the text.
    // What is left then usually ends in ", " already, and no second separator is added; with no
    // text at all, the result is just the mark and the stamp.
    const qsizetype earlier = info.indexOf(mark);
    if (earlier >= 0)
        info.truncate(earlier);
    if (!info.isEmpty() && !info.endsWith(QLatin1String(", ")))
        info += QLatin1String(", ");
    return info + mark + stamp;
}

} // namespace

// Carries out the command without asking acceptsCommand(), so a caller must check that itself. An
// unknown name changes nothing and is not reported. The stamp is used by get_detector_info alone.
void applyCommand(Address &address, const QString &command, const QString &stamp)
{
    const auto is = [&command](const char *name) { return command == QLatin1String(name); };
    // The old area state is removed first, whichever it was, so the states exclude each other and
    // the new one stands last in the list.
    const auto setArea = [&address](const QString &state) {
        address.removeStatuses(
            [](const QString &status) { return statusClass(status) == QLatin1String("area"); });
        address.addStatus(state);
    };

    if (is("enable_area")) {
        setArea(QStringLiteral("area:enabled"));
    } else if (is("enable_area_home")) {
        setArea(QStringLiteral("area:enabled_home"));
    } else if (is("disable_area")) {
        setArea(QStringLiteral("area:disabled"));
    } else if (is("open_door")) {
        address.addStatus(QStringLiteral("door:open"));
    } else if (is("unlock_door")) {
        address.addStatus(QStringLiteral("door:unlocked"));
    } else if (is("lock_door")) {
        address.removeStatus(QStringLiteral("door:unlocked"));
    } else if (is("block_door")) {
        address.addStatus(QStringLiteral("door:blocked"));
    } else if (is("unblock_door")) {
        address.removeStatus(QStringLiteral("door:blocked"));
    } else if (is("output_high")) {
        address.addStatus(QStringLiteral("output:high"));
    } else if (is("output_low")) {
        address.removeStatus(QStringLiteral("output:high"));
    } else if (is("output_high_1")) {
        address.addStatus(QStringLiteral("output:high1"));
    } else if (is("output_low_1")) {
        address.removeStatus(QStringLiteral("output:high1"));
    } else if (is("output_high_2")) {
        address.addStatus(QStringLiteral("output:high2"));
    } else if (is("output_low_2")) {
        address.removeStatus(QStringLiteral("output:high2"));
    } else if (is("enable_input")) {
        address.removeStatus(QStringLiteral("disabled:disabled"));
    } else if (is("disable_input")) {
        address.addStatus(QStringLiteral("disabled:disabled"));
    } else if (is("acknowledge")) {
        // Refilled through addStatus(), so equal results merge: "alarm:door_forced" and
        // "alarm:door_open_too_long" become a single "ackalarm:ackalarm". The copy is needed
        // because the list is emptied before the loop.
        const QStringList before = address.statuses;
        address.statuses.clear();
        for (const QString &status : before)
            address.addStatus(acknowledged(status));
    } else if (is("reset")) {
        address.removeStatuses(
            [](const QString &status) { return isAlarmClass(status) || isFaultClass(status); });
    } else if (is("testmode_on")) {
        address.setExtraValue(testModeKey(), QStringLiteral("Testläge på"));
    } else if (is("testmode_off")) {
        address.removeExtra(testModeKey());
    } else if (is("get_detector_info")) {
        address.setExtraValue(deviceInfoKey(), readOut(address.extraValue(deviceInfoKey()), stamp));
    }
}

Json toJson(const Address &address)
{
    Json commands = Json::array();
    for (const AddressCommand &command : address.commands) {
        commands.append(Json::object()
                            .set(QStringLiteral("CommandText"), command.text)
                            .set(QStringLiteral("Command"), command.command));
    }
    Json stats = Json::array();
    for (const QString &stat : address.stats)
        stats.append(Json::object().set(QStringLiteral("StatInfo"), stat));
    Json extra = Json::array();
    for (const ExtraReading &reading : address.extraInfo) {
        extra.append(Json::object()
                         .set(QStringLiteral("ExtraRawKey"), reading.key)
                         .set(QStringLiteral("ExtraValue"), reading.value));
    }
    Json statuses = Json::array();
    for (const QString &status : address.statuses)
        statuses.append(Json::object().set(QStringLiteral("Status_str"), status));
    return Json::object()
        .set(QStringLiteral("Address"), address.id)
        .set(QStringLiteral("Name"), address.name)
        .set(QStringLiteral("System"), address.system)
        .set(QStringLiteral("SystemName"), address.systemName)
        .set(QStringLiteral("SignalType"), address.signalType)
        .set(QStringLiteral("OwnerSourceID"), address.ownerSourceId)
        .set(QStringLiteral("LastTimestamp"), address.lastTimestamp)
        .set(QStringLiteral("CommandList"), std::move(commands))
        .set(QStringLiteral("AvailableStatsList"), std::move(stats))
        .set(QStringLiteral("ExtraInfo"), std::move(extra))
        .set(QStringLiteral("StatusList"), std::move(statuses));
}

// "Address" holds the name here and "AddressRaw" the id, unlike the JSON of an address, where
// "Address" is the id. The code goes out as text, not as a number.
Json toJson(const LogEvent &event)
{
    return Json::object()
        .set(QStringLiteral("Timestamp"), event.timestamp)
        .set(QStringLiteral("Type"), eventTypeText(event.code))
        .set(QStringLiteral("Address"), event.addressName)
        .set(QStringLiteral("Info"), event.info)
        .set(QStringLiteral("User"), event.user)
        .set(QStringLiteral("TypeData"), QString::number(event.code))
        .set(QStringLiteral("InfoRaw"), event.infoRaw)
        .set(QStringLiteral("AddressRaw"), event.addressId);
}

// Zero padding gives every part a fixed width, so for four-digit years comparing two stamps as
// strings compares their times. reindex() and nextStamp() depend on this.
QString formatStamp(const QDateTime &time)
{
    // By hand rather than through a format string: the load-test fleet stamps a million
    // addresses at start.
    const QDate date = time.date();
    const QTime clock = time.time();
    char text[64];
    const int length =
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.year(), date.month(),
                      date.day(), clock.hour(), clock.minute(), clock.second());
    return QString::fromLatin1(text, length);
}

quint64 scramble(quint64 value)
{
    // splitmix64's finaliser.
    value += 0x9e3779b97f4a7c15ULL;
    // Without the addition above, 0 would stay 0 through the shifts and multiplications. The
    // unsigned arithmetic wraps by definition, so the result is the same on every platform.
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

// Takes in one UTF-16 unit per round, not one byte, so "Kök" needs three rounds and its value
// differs from that of a hash over its UTF-8 bytes.
quint64 textHash(const QString &text)
{
    quint64 hash = 0xcbf29ce484222325ULL; // FNV-1a
    for (const QChar ch : text) {
        hash ^= ch.unicode();
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

SiteWorld::SiteWorld(std::vector<Site> sites, Clock clock)
    : m_sites(std::move(sites))
    , m_clock(std::move(clock))
{
    // m_lastSiteId ends up no lower than the highest id present, so that addSite() cannot hand out
    // one already in use.
    for (Site &site : m_sites) {
        site.reindex();
        m_lastSiteId = std::max(m_lastSiteId, site.id);
    }
    reindexSites();
}

void SiteWorld::reindexSites()
{
    m_index.clear();
    for (size_t i = 0; i < m_sites.size(); ++i)
        m_index.insert(m_sites[i].id, i);
}

// Replaces whatever id the argument carries. Removing a site does not lower m_lastSiteId, so ids
// are not used twice: after 15 has been added and removed, the next one is 16.
Site &SiteWorld::addSite(Site site)
{
    site.id = ++m_lastSiteId;
    site.reindex();
    // The size before the insertion is the position the site is about to take.
    m_index.insert(site.id, m_sites.size());
    return m_sites.emplace_back(std::move(site));
}

bool SiteWorld::removeSite(int id)
{
    const auto found = m_index.constFind(id);
    if (found == m_index.cend())
        return false;
    // Later sites move down by one: if 12 goes from the front, 14 moves from position 1 to 0,
    // hence the full rebuild. Pointers and references to sites obtained earlier must not be used
    // after this.
    m_sites.erase(std::next(m_sites.begin(), std::ptrdiff_t(*found)));
    reindexSites();
    return true;
}

Site *SiteWorld::site(int id)
{
    const auto it = m_index.constFind(id);
    return it == m_index.cend() ? nullptr : &m_sites[*it];
}

const Site *SiteWorld::site(int id) const
{
    return const_cast<SiteWorld *>(this)->site(id);
}

QDateTime SiteWorld::now() const
{
    // Without a clock of its own the world runs on the system's local time.
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

// Gives a stamp later than any the site has had, even for several changes within one second: with
// newest at 12:00:00 and the clock still there, the answers are 12:00:01, then 12:00:02. A busy
// site can thus run ahead of the clock until the clock catches up.
QString SiteWorld::nextStamp(Site &site)
{
    QString stamp = formatStamp(now());
    if (stamp <= site.newest) {
        // Counted on the calendar, free of any time zone, so that a clock turned back (or an
        // hour repeated when summer time ends) still moves forward here.
        const QDateTime newest(QDate::fromString(site.newest.left(10), Qt::ISODate),
                               QTime::fromString(site.newest.mid(11), Qt::ISODate),
                               QTimeZone::utc());
        // If newest cannot be read as a date and time, the clock's own stamp stands.
        if (newest.isValid())
            stamp = formatStamp(newest.addSecs(1));
    }
    site.newest = stamp;
    return stamp;
}

// Returns the stamp it has set, so the caller can give the same one to its log events.
QString SiteWorld::touch(Site &site, Address &address)
{
    address.lastTimestamp = nextStamp(site);
    return address.lastTimestamp;
}

} // namespace standin
