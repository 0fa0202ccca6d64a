#pragma once

#include "jsonwriter.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <deque>
#include <mutex>

namespace standin {

// One API request as it arrived, for tests that check what the client really sent.
struct RecordedRequest
{
    QString method;
    QString path;         // after the API prefix, without the query, percent-decoded
    QByteArray rawPath;   // the same, as in the request line
    QByteArray query;     // raw, as in the request line
    QByteArray body;      // raw, as received, less passwords (see Traffic::recordRequest)
    bool session = false; // carried the cookie of an open session
};

// What the API listeners saw: TCP connections accepted, TLS handshakes completed, API requests
// answered, and the last requests themselves. Counted from the server threads and the TLS
// callbacks, read by the control interface.
class Traffic
{
public:
    static constexpr size_t kRequestLogSize = 200;

    void countConnection() { ++m_connections; }
    void countHandshake() { ++m_handshakes; }
    // Counts the request and keeps it in the log, dropping the oldest beyond the log size. The
    // value of every "p" field of a login or password change is left out ("u=anna&p="), as the
    // client's own debug log does: the log is shown to anyone who asks the control interface.
    void recordRequest(RecordedRequest request);

    Json counters() const;
    void resetCounters();
    Json requests() const;
    void clearRequests();

private:
    std::atomic<qint64> m_requests{0};
    std::atomic<qint64> m_connections{0};
    std::atomic<qint64> m_handshakes{0};
    mutable std::mutex m_mutex;
    std::deque<RecordedRequest> m_log;
};

} // namespace standin
