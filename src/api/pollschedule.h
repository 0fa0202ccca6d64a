#pragma once

// When the handler's one-second tick next asks for the site list and for what changed at the
// sites: two countdowns in seconds, each asked for again once it reaches 0 while the session is
// logged in, and then set back to its period.

class PollSchedule
{
public:
    // Seconds from one request of the site list to the next.
    static constexpr int SiteListPeriod = 60;
    // Seconds from one poll of the sites' changes to the next.
    static constexpr int SitePollPeriod = 10;
    // Seconds from a login to its first poll of the sites.
    static constexpr int FirstSitePoll = 5;

    // What one second makes due.
    struct Due
    {
        bool siteList = false;
        bool sitePoll = false;
    };
    // One second passed: both countdowns go down; a countdown at 0 while `loggedIn` is due and
    // starts its period again.
    Due tick(bool loggedIn);

    // The next poll of the sites comes in `seconds` (0: at the next tick).
    void pollSitesIn(int seconds) { m_sitePoll = seconds; }
    // The next request of the site list comes in `seconds`.
    void askSiteListIn(int seconds) { m_siteList = seconds; }
    // Both as after a login.
    void restart();

    int sitePollCountdown() const { return m_sitePoll; }
    int siteListCountdown() const { return m_siteList; }

private:
    int m_siteList = SiteListPeriod;
    int m_sitePoll = FirstSitePoll;
};
