#pragma once

#include "core/sortedtextset.h"
#include "model/alarmrecords.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class Address;

// The address records a site's AddressList resolves to, kept with the site by SiteAddresses
// (lookup.h) for the lists and counts that walk every address of a site; nothing else reads or
// writes it.
struct SiteAddressRecords
{
    // The list the records were worked out for. While the site's list is unchanged the two
    // share their data, so telling them equal takes one comparison.
    QStringList ids;
    std::vector<Address *> records;
    // The store's rename stamp and size when the records were last brought up to date.
    quint64 renameStamp = 0;
    qsizetype storeSize = -1;
    // How many entries resolve to no record: only these can change when records are added.
    qsizetype unresolved = 0;
};

// One site (installation) that the user can see.
class Site
{
public:
    explicit Site(qint32 siteId)
        : SiteID(QString::number(siteId))
    {}

    const QString SiteID;
    QString Name;
    QString Description;
    QString Location;
    qint32 SiteType = 0;
    QString InfoText;
    // 1 when the site belongs to the user's own site list; only those sites are polled.
    qint32 Visible = 0;
    SortedTextSet AddressList;
    // Event log lines, eight fields joined by ";", in the order received.
    QStringList LogList;
    // True while a first log page asked for because the site's statuses changed is awaited:
    // its answer puts the new lines in front of those held instead of replacing them.
    bool LogRefreshAwaited = false;
    // True once an answer about the site's addresses arrived (an empty one too): until then
    // nothing is known about its state, and the lists say they are loading.
    bool AddressesAnswered = false;
    // The greatest "LastTimestamp" of the site's addresses seen so far; sent back as
    // "from_last_change" so the service answers only what changed.
    QString LastChange;
    qint32 AlarmCount = 0;
    qint32 FaultCount = 0;
    qint32 DisabledCount = 0;
    qint32 PendingRemoval = 0;
    // The site's alarm notification rules, in the order they arrived; destroyed with the site.
    ActionRecords Actions;
    ReceiverRecords Receivers;
    mutable SiteAddressRecords ResolvedAddresses;

    void ClearActions() { Actions.clear(); }
    AlarmAction *AddAction(std::unique_ptr<AlarmAction> action)
    {
        Actions.push_back(std::move(action));
        return Actions.back().get();
    }
    void ClearReceivers() { Receivers.clear(); }
    Receiver *AddReceiver(std::unique_ptr<Receiver> receiver)
    {
        Receivers.push_back(std::move(receiver));
        return Receivers.back().get();
    }
};
