#pragma once

#include "alarmrules.h"
#include "jsonwriter.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>
#include <vector>

namespace standin {

// The sites of every customer with their addresses and event logs, as the API hands them out.
// Field names follow the members of the answers that carry them.

struct AddressCommand
{
    QString text;    // "CommandText"
    QString command; // "Command"
};

struct ExtraReading
{
    QString key;   // "ExtraRawKey"
    QString value; // "ExtraValue"
};

struct Address
{
    QString id; // "Address"
    QString name;
    QString system;
    QString systemName;
    QString signalType;
    QString ownerSourceId;
    QString lastTimestamp; // "yyyy-mm-dd hh:nn:ss", local time
    QList<AddressCommand> commands;
    QStringList stats; // "AvailableStatsList"
    QList<ExtraReading> extraInfo;
    QStringList statuses; // "StatusList", no two equal

    bool hasStatus(const QString &status) const { return statuses.contains(status); }
    // The value of the first reading with that key; empty when there is none.
    QString extraValue(const QString &key) const;
    // Gives the first reading with that key the value, or adds one at the end when none has it.
    void setExtraValue(const QString &key, const QString &value);
    void removeExtra(const QString &key);
    void addStatus(const QString &status);
    void removeStatus(const QString &status) { statuses.removeAll(status); }
    // Removes every status for which the predicate holds; returns what it removed.
    QStringList removeStatuses(const std::function<bool(const QString &)> &which);
};

// One line of a site's event log.
struct LogEvent
{
    QString timestamp;
    int code = 0;        // "TypeData"; "Type" is its text
    QString addressName; // "Address", "-" when the event concerns no address
    QString info;
    QString user; // "-" when nobody caused it
    QString infoRaw;
    QString addressId; // "AddressRaw"
};

struct Site
{
    int id = 0;
    QString customer;
    QString name;
    QString description;
    QString location;
    int siteType = 0;
    QString infoText;
    // What the site-list answers carry for this site; the seed decides per site, so that the
    // client meets sites with and without each of them.
    bool listsAddresses = true; // "AddressList"
    bool reportsCounts = true;  // "Status" with "DivergentCount"
    std::vector<Address> addresses;
    std::vector<LogEvent> log; // oldest first
    AlarmRules alarm;          // the site's notification rules
    // The greatest time stamp handed out in this site so far (addresses and log).
    QString newest;

    Address *address(const QString &addressId);
    const Address *address(const QString &addressId) const;
    // Rebuilds the lookup by address id and the newest time stamp; after loading or generating.
    void reindex();

private:
    QHash<QString, qsizetype> m_index;
};

// Addresses of a site in alarm, in fault and disabled. An address counts once per class however
// many statuses of that class it has: alarm, prealarm, ackalarm and ackprealarm are alarms;
// fault and ackfault are faults; disabled is disabled.
struct DivergentCount
{
    int alarm = 0;
    int fault = 0;
    int disabled = 0;
};
DivergentCount countDivergent(const Site &site);

// Whether an address takes a command: those of its command list, and the three area commands
// for every area.
bool acceptsCommand(const Address &address, const QString &command);
// Changes the address as the installation would after the command, made at the time stamp.
// Most commands change the statuses. Test mode shows as the text reading "Testläge på" while it
// lasts; a detector information request reads the device out again, which shows as the read-out
// time in its device information reading.
void applyCommand(Address &address, const QString &command, const QString &stamp);

Json toJson(const Address &address);
Json toJson(const LogEvent &event);

// "yyyy-mm-dd hh:nn:ss" of the time as it reads in its own time zone.
QString formatStamp(const QDateTime &time);

// Deterministic mixing for generated data: the same input gives the same output on every run
// and machine (qHash is seeded per process).
quint64 scramble(quint64 value);
quint64 textHash(const QString &text);

// Every site; the store below guards it.
class SiteWorld
{
public:
    using Clock = std::function<QDateTime()>;

    SiteWorld() = default;
    SiteWorld(std::vector<Site> sites, Clock clock);

    std::vector<Site> &sites() { return m_sites; }
    const std::vector<Site> &sites() const { return m_sites; }
    Site *site(int id);
    const Site *site(int id) const;
    QDateTime now() const;

    // The time stamp of a change in the site: the present time, or one second after the site's
    // newest stamp when the present time is not later. A client asks for the addresses changed
    // after the newest stamp it has seen, so every change must get a stamp greater than every
    // earlier one of its site, even a change in the same second.
    QString nextStamp(Site &site);
    // Gives the address the site's next stamp and returns it.
    QString touch(Site &site, Address &address);

    // A new id for an action or a receiver: one sequence for the whole service, so an id never
    // names two rules, not even of different sites.
    int issueRuleId() { return ++m_lastRuleId; }

    // Adds the site under a new id, greater than that of every site the service has held, so
    // that a deleted site's id never comes back; returns the site as stored.
    Site &addSite(Site site);
    // Removes the site with its addresses, log and notification rules; false when there is none.
    bool removeSite(int id);

private:
    void reindexSites();

    std::vector<Site> m_sites;
    int m_lastRuleId = 0;
    int m_lastSiteId = 0;
    QHash<int, size_t> m_index;
    Clock m_clock;
};

// The world under one lock: the API threads, the control interface and the simulation all
// reach the sites through here.
class SiteStore
{
public:
    explicit SiteStore(SiteWorld world)
        : m_world(std::move(world))
    {}

    template<typename Fn> auto read(Fn fn) const
    {
        std::lock_guard lock(m_mutex);
        return fn(static_cast<const SiteWorld &>(m_world));
    }
    template<typename Fn> auto edit(Fn fn)
    {
        std::lock_guard lock(m_mutex);
        return fn(m_world);
    }

private:
    mutable std::mutex m_mutex;
    SiteWorld m_world;
};

} // namespace standin
