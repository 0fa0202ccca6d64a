#include "traffic.h"

namespace standin {

void Traffic::recordRequest(RecordedRequest request)
{
    ++m_requests;
    std::lock_guard lock(m_mutex);
    m_log.push_back(std::move(request));
    while (m_log.size() > kRequestLogSize)
        m_log.pop_front();
}

Json Traffic::counters() const
{
    return Json::object()
        .set(QStringLiteral("requests"), qint64(m_requests))
        .set(QStringLiteral("connections"), qint64(m_connections))
        .set(QStringLiteral("handshakes"), qint64(m_handshakes));
}

void Traffic::resetCounters()
{
    m_requests = 0;
    m_connections = 0;
    m_handshakes = 0;
}

Json Traffic::requests() const
{
    std::lock_guard lock(m_mutex);
    Json list = Json::array();
    for (const RecordedRequest &request : m_log) {
        list.append(Json::object()
                        .set(QStringLiteral("method"), request.method)
                        .set(QStringLiteral("path"), request.path)
                        .set(QStringLiteral("rawPath"), QString::fromLatin1(request.rawPath))
                        .set(QStringLiteral("query"), QString::fromLatin1(request.query))
                        .set(QStringLiteral("body"), QString::fromLatin1(request.body))
                        .set(QStringLiteral("session"), request.session));
    }
    return list;
}

void Traffic::clearRequests()
{
    std::lock_guard lock(m_mutex);
    m_log.clear();
}

} // namespace standin
