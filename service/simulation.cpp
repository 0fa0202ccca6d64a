/*
 * Changes one randomly picked address at a time and logs what happened, either at a steady pace on
 * a thread or on demand. Both ways end in Simulation::step(), which holds the random mutex, enters
 * the store through edit() and lets a Stepper do the work. The Stepper draws a site and an
 * address, stamps them, lets change() alter the statuses and collect events, then moves those
 * events to the site's log. The wake mutex and its condition serve to end the thread without
 * waiting out the interval.
 */
#include "simulation.h"

#include "fleet.h"
#include "sitedata.h"
#include "vocabulary.h"

#include <optional>

namespace standin {

namespace {

class Stepper
{
public:
    Stepper(SiteWorld &world, std::mt19937_64 &random)
        : m_world(world)
        , m_random(random)
    {}

    std::optional<Simulation::Change> step()
    {
        // Sites without addresses are left out, because roll(0) would divide by zero.
        std::vector<Site *> candidates;
        for (Site &site : m_world.sites()) {
            if (!site.addresses.empty())
                candidates.push_back(&site);
        }
        if (candidates.empty())
            return std::nullopt;
        Site &site = *candidates[roll(int(candidates.size()))];
        Address &address = site.addresses[size_t(roll(int(site.addresses.size())))];
        const QString stamp = m_world.touch(site, address);
        change(address, stamp);

        // The last event's code stands for the whole step: a card entry logs Entry and then
        // DoorOpen, and DoorOpen is reported.
        int code = 0;
        for (LogEvent &event : m_events) {
            event.timestamp = stamp;
            event.addressName = address.name;
            event.addressId = address.id;
            code = event.code;
            site.log.push_back(std::move(event));
        }
        // The events were moved from but still sit in the vector; left there, they would be logged
        // again in the next step.
        m_events.clear();
        return Simulation::Change{site.id, address.id, code, stamp};
    }

private:
    int roll(int below) { return int(m_random() % quint64(below)); }

    void log(int code, const QString &raw, const QString &info = QString(),
             const QString &user = QStringLiteral("-"))
    {
        LogEvent event;
        event.code = code;
        event.infoRaw = raw;
        event.info = info.isEmpty() ? eventInfo(code, raw) : info;
        event.user = user;
        m_events.push_back(std::move(event));
    }

    void raise(Address &address, int code, const QString &status)
    {
        address.addStatus(status);
        log(code, status);
    }

    // Puts right one kind of trouble per call, in the order alarm, fault, disabled, so an address
    // with both an alarm and a fault needs two visits. Where several statuses go at once, the
    // first one is logged for all of them.
    void change(Address &address, const QString &stamp)
    {
        // Whatever is wrong is put right first, so that alarms and faults do not pile up.
        QStringList gone = address.removeStatuses(isAlarmClass);
        if (!gone.isEmpty()) {
            const bool preAlarm = statusClass(gone.first()).contains(QLatin1String("prealarm"));
            log(preAlarm ? EventCode::PreAlarmRestored : EventCode::AlarmRestored, gone.first());
            return;
        }
        gone = address.removeStatuses(isFaultClass);
        if (!gone.isEmpty()) {
            log(EventCode::FaultRestored, gone.first());
            return;
        }
        const QString disabled = QStringLiteral("disabled:disabled");
        if (address.hasStatus(disabled)) {
            address.removeStatus(disabled);
            log(EventCode::Enabled, disabled);
            return;
        }

        const AddressKind *kind = addressKind(address.signalType);
        // Drawn after the early returns, so a step that restores something uses two random numbers
        // and other steps three. Moving this line would change what a given seed produces.
        const int dice = roll(10);
        if (address.signalType == u"area") {
            const bool armed = address.hasStatus(QStringLiteral("area:enabled")) ||
                               address.hasStatus(QStringLiteral("area:enabled_home"));
            // An armed area is disarmed whatever the dice show; a disarmed one is armed in home
            // mode for 0 to 2 and fully for 3 to 9.
            const char *command = armed      ? "disable_area"
                                  : dice < 3 ? "enable_area_home"
                                             : "enable_area";
            applyCommand(address, QLatin1String(command), stamp);
            const QString state = address.statuses.isEmpty() ? QString() : address.statuses.last();
            log(armed      ? EventCode::AreaDisarmed
                : dice < 3 ? EventCode::AreaArmedHome
                           : EventCode::AreaArmed,
                state, QString(), QStringLiteral("Tidsstyrning"));
        } else if (address.signalType == u"door") {
            const QString open = QStringLiteral("door:open");
            const QString unlocked = QStringLiteral("door:unlocked");
            // With the door not open, 0 to 5 is a card entry that leaves it open, 6 and 7 toggle
            // the lock, and 8 and 9 raise one alarm each.
            if (address.hasStatus(open)) {
                address.removeStatus(open);
                log(EventCode::DoorClosed, open);
            } else if (dice < 6) {
                const QString card = address.extraValue(QStringLiteral("extra_card_name"));
                log(EventCode::Entry, QStringLiteral("event_door_access"),
                    QStringLiteral("Kort:") +
                        (card.isEmpty() ? QStringLiteral("Okänt kort") : card));
                raise(address, EventCode::DoorOpen, open);
            } else if (dice < 8) {
                const bool wasUnlocked = address.hasStatus(unlocked);
                applyCommand(address, QLatin1String(wasUnlocked ? "lock_door" : "unlock_door"),
                             stamp);
                log(wasUnlocked ? EventCode::DoorLocked : EventCode::DoorUnlocked, unlocked);
            } else {
                raise(address, EventCode::Alarm,
                      QLatin1String(dice == 8 ? "alarm:door_open_too_long" : "alarm:door_forced"));
            }
        } else if (address.signalType == u"output") {
            const QString high = QStringLiteral("output:high");
            if (address.hasStatus(high)) {
                address.removeStatus(high);
                log(EventCode::OutputLow, high);
            } else {
                raise(address, EventCode::OutputHigh, high);
            }
        } else if (kind && dice < 5 && !kind->alarm.isEmpty()) {
            // Dice 0 to 4 raise the kind's alarm and 5 to 7 its fault. A kind without an alarm
            // text falls through to the fault, so there 3 means a fault too.
            raise(address, EventCode::Alarm, kind->alarm);
        } else if (kind && dice < 8 && !kind->fault.isEmpty()) {
            raise(address, EventCode::Fault, kind->fault);
        } else if (acceptsCommand(address, QStringLiteral("disable_input"))) {
            raise(address, EventCode::Disabled, disabled);
        } else {
            raise(address, EventCode::Fault,
                  kind && !kind->fault.isEmpty() ? kind->fault : QStringLiteral("fault:comerr"));
        }
    }

    SiteWorld &m_world;
    std::mt19937_64 &m_random;
    std::vector<LogEvent> m_events;
};

} // namespace

Simulation::Simulation(SiteStore &store, quint64 seed)
    : m_store(store)
    , m_random(seed)
{}

Simulation::~Simulation()
{
    // Destroying a std::thread that is still joinable ends the program, so the thread is joined
    // first.
    stop();
}

void Simulation::start(std::chrono::milliseconds interval)
{
    if (interval.count() <= 0 || m_thread.joinable())
        return;
    m_thread = std::thread([this, interval] { run(interval); });
}

void Simulation::stop()
{
    {
        // Set under the mutex, so the flag cannot change between run()'s test and its wait, where
        // the notification would be lost. The lock is released before the join, since run() needs
        // it to finish.
        std::lock_guard lock(m_wakeMutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void Simulation::run(std::chrono::milliseconds interval)
{
    std::unique_lock lock(m_wakeMutex);
    // wait_for() returns the flag: false after a full interval, when a step is due, and true once
    // stop() has set it.
    while (!m_wake.wait_for(lock, interval, [this] { return m_stopping; })) {
        // Unlocked during the step, so that stop() can set the flag meanwhile.
        lock.unlock();
        step(1);
        lock.lock();
    }
}

std::vector<Simulation::Change> Simulation::step(int count)
{
    // Held for the whole batch, so steps asked for together use consecutive random numbers.
    std::lock_guard randomLock(m_randomMutex);
    return m_store.edit([this, count](SiteWorld &world) {
        std::vector<Change> changes;
        Stepper stepper(world, m_random);
        for (int i = 0; i < count; ++i) {
            if (std::optional<Change> change = stepper.step())
                changes.push_back(std::move(*change));
        }
        return changes;
    });
}

Json Simulation::toJson(const std::vector<Change> &changes)
{
    Json list = Json::array();
    for (const Change &change : changes) {
        list.append(Json::object()
                        .set(QStringLiteral("site"), change.site)
                        .set(QStringLiteral("address"), change.address)
                        .set(QStringLiteral("code"), change.code)
                        .set(QStringLiteral("LastTimestamp"), change.timestamp));
    }
    return list;
}

} // namespace standin
