#pragma once

#include "sitedata.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace standin {

// How the demo installations are made up: what each kind of address can do and report, the
// addresses generated from the seed's short descriptions, the event history of each site and
// the large fleet for load tests. Everything here is deterministic: the same seed (and the same
// start time, for the time stamps) gives the same data.

// What every address of one SignalType has in common.
struct AddressKind
{
    QString signalType;
    QString model; // shown in the device information reading
    QList<AddressCommand> commands;
    QStringList stats;
    QString alarm; // the alarm status the installation raises; empty when it raises none
    QString fault; // likewise the fault status
    unsigned readings = 0;
};

// The kind of a SignalType; nullptr for one the stand-in does not know.
const AddressKind *addressKind(const QString &signalType);
QStringList knownSignalTypes();

// The system an address belongs to, made once and shared by all its addresses.
struct AddressSystem
{
    QString id;
    QString name;
    QString owner; // "OwnerSourceID"

    static AddressSystem of(const QString &id, const QString &name);
};

// A new address of a kind, with its commands, statistic types and readings; variety picks the
// reading values. Its statuses are empty and its time stamp is set later by writeHistory().
Address newAddress(const AddressKind &kind, const QString &id, const QString &name,
                   const AddressSystem &system, quint64 variety);

// The statuses a generated address starts with: most are normal, a few are in alarm, in fault
// or disabled, some doors unlocked and some outputs on.
QStringList initialStatuses(const AddressKind &kind, quint64 variety);

// A run of addresses of one kind for a site: count addresses named name + " " + a room of
// rooms (numbered once the rooms run out) or name + " " + a number when rooms is empty.
struct AddressRun
{
    QString signalType;
    int count = 0;
    QString name;
    QStringList rooms;
    QString system; // empty: the site's
    QString systemName;
};

// Appends the run to the site, giving ids siteId * 10000 + *nextNumber onwards.
void generateAddresses(Site &site, const AddressRun &run, const QString &system,
                       const QString &systemName, int *nextNumber);

// Fills the site's event log with some days of made-up history up to now, several events of
// them today, and gives every address the time of its last event (or an older time when it has
// none).
void writeHistory(Site &site, const QDateTime &now);

// Sites for load tests: count sites of addressesPerSite addresses each, ids from firstId on,
// for the customer. Even-numbered ones (the first, the third, ...) carry their address list and
// counts in the site list; the others carry neither.
std::vector<Site> generateFleet(int count, int addressesPerSite, int firstId,
                                const QString &customer, const QDateTime &now);

} // namespace standin
