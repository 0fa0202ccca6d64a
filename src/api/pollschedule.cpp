#include "api/pollschedule.h"

PollSchedule::Due PollSchedule::tick(bool loggedIn)
{
    if (m_sitePoll > 0)
        --m_sitePoll;
    if (m_siteList > 0)
        --m_siteList;
    Due due;
    if (m_siteList == 0 && loggedIn) {
        m_siteList = SiteListPeriod;
        due.siteList = true;
    }
    if (m_sitePoll == 0 && loggedIn) {
        m_sitePoll = SitePollPeriod;
        due.sitePoll = true;
    }
    return due;
}

void PollSchedule::restart()
{
    m_sitePoll = FirstSitePoll;
    m_siteList = SiteListPeriod;
}
