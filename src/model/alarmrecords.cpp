/*
 * Looks up a site's alarm actions and receivers by id and provides the fixed table of triggers.
 * The lookups walk the lists in order and compare ids exactly, including case. The pointers they
 * return are still owned by the lists, so they last only as long as the record does.
 */
#include "model/alarmrecords.h"

OrvaneActionClass *FindAction(const ActionRecords &actions, const QString &id)
{
    for (const auto &action : actions) {
        if (action->Id == id)
            return action.get();
    }
    return nullptr;
}

OrvaneReceiverClass *FindReceiver(const ReceiverRecords &receivers, const QString &id)
{
    for (const auto &receiver : receivers) {
        if (receiver->Id == id)
            return receiver.get();
    }
    return nullptr;
}

OrvaneReceiverClass *FindLinkedReceiver(const OrvaneActionClass &action,
                                        const ReceiverRecords &receivers)
{
    // With the ids "4" and "9" in the list and only receiver "9" in the site, the result is
    // receiver "9".
    for (const QString &id : action.ReceiverList.items()) {
        if (OrvaneReceiverClass *const receiver = FindReceiver(receivers, id))
            return receiver;
    }
    return nullptr;
}

const std::array<QString, TriggerTableSize> &TriggerTable()
{
    // Filled once, on the first call.
    static const std::array<QString, TriggerTableSize> table = [] {
        static const char *const triggers[] = {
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
        };
        std::array<QString, TriggerTableSize> filled;
        // The 19 triggers take entries 0 to 18; entries 19 to 999 stay empty.
        for (size_t i = 0; i < std::size(triggers); ++i)
            filled[i] = QLatin1String(triggers[i]);
        return filled;
    }();
    return table;
}
