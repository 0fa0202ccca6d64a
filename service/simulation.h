#pragma once

#include "jsonwriter.h"

#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace standin {

class SiteStore;

// Life in the installations: now and then an address goes into alarm or fault, is disabled, or
// returns to normal; areas are armed and disarmed, doors opened and closed, outputs switched.
// Each step changes one address of a site chosen at random, gives it a new time stamp and
// writes the fitting events to its site's log. The random numbers come from a fixed seed, so
// that the same steps after the same start change the same addresses.
//
// Steps run on a thread of their own at a set pace (none when the pace is 0), and on request
// through the control interface, so that tests decide when the world changes.
class Simulation
{
public:
    struct Change
    {
        int site = 0;
        QString address;
        int code = 0; // event code of the change
        QString timestamp;
    };

    explicit Simulation(SiteStore &store, quint64 seed = 20170609);
    ~Simulation();
    Simulation(const Simulation &) = delete;
    Simulation &operator=(const Simulation &) = delete;

    // Runs a step every interval until stop(); an interval of 0 starts nothing.
    void start(std::chrono::milliseconds interval);
    void stop();

    std::vector<Change> step(int count);

    static Json toJson(const std::vector<Change> &changes);

private:
    void run(std::chrono::milliseconds interval);

    SiteStore &m_store;
    std::mutex m_randomMutex; // the steps of the thread and of the control interface take turns
    std::mt19937_64 m_random;

    std::mutex m_wakeMutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace standin
