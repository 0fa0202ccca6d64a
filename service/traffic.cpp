#include "traffic.h"

#include "formdecoder.h"

namespace standin {

namespace {

// Everything of the body as it came but the values of its password fields. The name is
// compared decoded, as the routes read it, so "%70=..." loses its value as well.
QByteArray withoutPasswords(const QString &path, const QByteArray &body)
{
    if (path != QLatin1String("login") && path != QLatin1String("changepassword"))
        return body;
    const char *const begin = body.constData();
    const char *const end = begin + body.size();
    const char *copied = begin;
    QByteArray kept;
    kept.reserve(body.size());
    form::forEachPair(begin, end,
                      [&](const char *name, const char *nameEnd, const char *value,
                          const char *valueEnd, bool hasEquals) {
                          if (!hasEquals ||
                              decodeFormComponent(name, nameEnd) != QLatin1String("p"))
                              return;
                          kept.append(copied, value - copied);
                          copied = valueEnd;
                      });
    kept.append(copied, end - copied);
    return kept;
}

} // namespace

void Traffic::recordRequest(RecordedRequest request)
{
    // Stripped before the log holds it, so that no later reader can see a password.
    request.body = withoutPasswords(request.path, request.body);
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
