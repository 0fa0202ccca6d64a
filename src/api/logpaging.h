#pragma once

// Where the paging of the event log stands: how many lines of the selected site's log are held
// (the next page starts there), the offsets of the log requests still waiting for their
// answers (oldest first, so that each answer is handled with the offset it asked for even when
// two are under way), and whether the status summary asked for the log of a site that had none.

#include <deque>

class LogPaging
{
public:
    // The offset of no request: none waits.
    static constexpr int NoAnswerAwaited = 0xFFFF;

    int currentOffset() const { return m_currentOffset; }
    void setCurrentOffset(int offset) { m_currentOffset = offset; }

    // A page was asked for from `offset`.
    void asked(int offset)
    {
        m_lastAsked = offset;
        m_asked.push_back(offset);
    }
    // The offset last asked for among the requests still waiting; NoAnswerAwaited when none
    // waits (as it stands after the last answer or lost request was settled).
    int lastAskedOffset() const { return m_lastAsked; }
    bool answerAwaited() const { return !m_asked.empty(); }
    // The offset of the oldest waiting request, which is no longer waited for; NoAnswerAwaited
    // when none waits. lastAskedOffset() follows only with settle().
    int takeOldest();
    // After an answer or a lost request: the last asked offset among those still waiting.
    void settle() { m_lastAsked = m_asked.empty() ? NoAnswerAwaited : m_asked.back(); }
    // The queue went: no request waits.
    void forgetAll()
    {
        m_asked.clear();
        settle();
    }

    // 1 once the status summary asked for the log of the selected site that had none.
    int statusLogsRequested() const { return m_statusLogsRequested; }
    void setStatusLogsRequested(int requested) { m_statusLogsRequested = requested; }

private:
    int m_currentOffset = 0;
    int m_lastAsked = 0;
    std::deque<int> m_asked;
    int m_statusLogsRequested = 0;
};
