#pragma once

#include "jsonwriter.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace standin {

// The alarm notification rules of one site. An action watches an address of the site, or "*"
// for every address, for a set of triggers and names the receivers to notify; a receiver holds
// SMS numbers, e-mail addresses and the user names that get push notifications. Ids are issued
// by the service (see SiteWorld::issueRuleId) and never reused. Field names follow the members
// of the answers that carry them.
struct AlarmAction
{
    int id = 0;
    QString address;
    QString owner; // the user who created it
    QStringList triggers;
    QList<int> receivers; // ids of receivers of the same site
};

struct AlarmReceiver
{
    int id = 0;
    QString name;
    QString owner;
    QStringList sms;
    QStringList email;
    QStringList users;
};

struct AlarmRules
{
    std::vector<AlarmAction> actions;     // in the order created
    std::vector<AlarmReceiver> receivers; // in the order created

    AlarmAction *action(int id);
    AlarmReceiver *receiver(int id);
    const AlarmReceiver *receiver(int id) const;
    bool removeAction(int id);
    // Also takes the receiver's id out of every action that names it, so that no action is
    // left pointing at nothing (the client deletes an action's receivers before the action).
    bool removeReceiver(int id);
};

// As the list answers show them: ids and the site as numbers, an empty list left out.
Json toJson(const AlarmAction &action, int siteId);
Json toJson(const AlarmReceiver &receiver, int siteId);

// Reads a list field of a configuration request: "[", JSON strings separated by ",", "]".
// Blanks may stand around the elements; "[]" is an empty list. Anything else (an element
// without quotes, an unknown escape, a control character, text after "]") is no list.
std::optional<QStringList> parseQuotedList(const QString &text);

} // namespace standin
