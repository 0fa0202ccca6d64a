#pragma once

#include <QString>

#include <deque>
#include <mutex>

// One request waiting to be handed to the HTTP worker.
struct QueuedRequest
{
    enum Kind { Post = 0, Get = 1 };

    Kind kind = Post;
    QString path; // after the API prefix, no leading "/"
    QString body; // form-encoded, POST only
    int command = 0;
    int id = 0; // GET only: passed through to the response handling

    // The one-line form written to the debug log. `body` may be given in place of the real
    // body, so that a password never reaches the log.
    QString logForm(const QString &shownBody) const;
    QString logForm() const { return logForm(body); }
};

// The handler's request queue: a locked list, oldest first. Only the user interface thread
// touches it today; the lock keeps it safe should that ever change.
class LockedRequestList
{
public:
    std::unique_lock<std::mutex> lock() { return std::unique_lock<std::mutex>(m_mutex); }

    // The callers hold the lock from lock() around these.
    std::deque<QueuedRequest> &items() { return m_items; }

    int count()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return int(m_items.size());
    }

private:
    std::mutex m_mutex;
    std::deque<QueuedRequest> m_items;
};
