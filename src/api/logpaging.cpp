#include "api/logpaging.h"

int LogPaging::takeOldest()
{
    if (m_asked.empty())
        return NoAnswerAwaited;
    const int offset = m_asked.front();
    m_asked.pop_front();
    return offset;
}
