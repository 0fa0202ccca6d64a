#include "model/alarmrecords.h"

#include "core/text.h"

namespace {

// The record of `records` whose id is `id`, or null.
template<class Records>
auto findById(const Records &records, const QString &id) -> decltype(records.front().get())
{
    for (const auto &record : records) {
        if (record->Id == id)
            return record.get();
    }
    return nullptr;
}

} // namespace

AlarmAction *FindAction(const ActionRecords &actions, const QString &id)
{
    return findById(actions, id);
}

Receiver *FindReceiver(const ReceiverRecords &receivers, const QString &id)
{
    return findById(receivers, id);
}

Receiver *FindLinkedReceiver(const AlarmAction &action, const ReceiverRecords &receivers)
{
    for (const QString &id : action.ReceiverList.items()) {
        if (Receiver *const receiver = FindReceiver(receivers, id))
            return receiver;
    }
    return nullptr;
}

const std::array<QString, TriggerTableSize> &TriggerTable()
{
    static const std::array<QString, TriggerTableSize> table = TextTable<TriggerTableSize>({
        "*:*",
        "alarm:*",
        "fault:*",
        "prealarm:prealarm",
        "prealarm:fire",
        "alarm:fire",
        "alarm:test",
        "alarm:burglary",
        "alarm:assault",
        "alarm:operational",
        "alarm:water",
        "alarm:temperature",
        "alarm:door_open_too_long",
        "alarm:door_forced",
        "fault:power",
        "fault:battery",
        "fault:ip",
        "fault:gprs",
        "fault:comerr",
    });
    return table;
}
