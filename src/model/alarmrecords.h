#pragma once

// The alarm notification rules of a site. An action watches one address of the site (or "*",
// every address) for a set of triggers and names the receivers to notify; a receiver holds the
// targets: SMS numbers, e-mail addresses and user names (push). The site record owns both
// lists; a receiver is reached from an action by looking its id up in the site's receivers, and
// an id that names none is skipped.

#include "core/sortedtextset.h"

#include <QString>

#include <array>
#include <memory>
#include <utility>
#include <vector>

class AlarmAction
{
public:
    explicit AlarmAction(QString id)
        : Id(std::move(id))
    {}

    const QString Id;
    // An address id of the site, or "*" for every address.
    QString Address;
    QString SiteID;
    // As the service reports it; kept, never used.
    QString Owner;
    // Trigger strings: a class and a kind joined by ":", "*" standing for any.
    SortedTextSet TriggerList;
    // Ids of receivers of the same site.
    SortedTextSet ReceiverList;
};

class Receiver
{
public:
    explicit Receiver(QString id)
        : Id(std::move(id))
    {}

    const QString Id;
    QString Name;
    QString SiteID;
    QString Owner;
    SortedTextSet SmsList;
    SortedTextSet EmailList;
    // Users who get push notifications.
    SortedTextSet UserList;
};

// A site's records in the order they arrived.
using ActionRecords = std::vector<std::unique_ptr<AlarmAction>>;
using ReceiverRecords = std::vector<std::unique_ptr<Receiver>>;

// The first record whose Id equals the text, or null.
AlarmAction *FindAction(const ActionRecords &actions, const QString &id);
Receiver *FindReceiver(const ReceiverRecords &receivers, const QString &id);
// The receiver of the first id in the action's ReceiverList (set order) that names one of the
// receivers, or null.
Receiver *FindLinkedReceiver(const AlarmAction &action, const ReceiverRecords &receivers);

// The triggers offered for adding, in the order offered. The table has room for 1000; the
// entries after the last trigger are empty, and whoever walks it skips empty entries.
inline constexpr int TriggerTableSize = 1000;
const std::array<QString, TriggerTableSize> &TriggerTable();
