/*
 * Answers an API request by trying the routes in the order they were added: the first whose method
 * and pattern both fit decides, and later ones are not looked at. Where two patterns overlap, the
 * narrower must therefore be added first. Refusals go through error(), handlers' results are
 * returned as they are.
 */
#include "apirouter.h"

namespace standin {

ApiAnswer ApiAnswer::json(const Json &value, int status)
{
    ApiAnswer answer;
    answer.status = status;
    // Latin1 has to agree with the charset in kJsonContentType, which the answer keeps as its
    // default content type.
    answer.body = writeJson(value, JsonCharset::Latin1);
    return answer;
}

ApiAnswer ApiAnswer::error(int status, const QString &reason)
{
    Json body = Json::object()
                    .set(QStringLiteral("Status"), QStringLiteral("error"))
                    .set(QStringLiteral("Code"), status);
    if (!reason.isEmpty())
        body.set(QStringLiteral("Reason"), reason);
    return json(body, status);
}

void ApiRouter::add(const QString &method, const QString &pattern, Access access, Handler handler)
{
    QRegularExpression expression(QRegularExpression::anchoredPattern(pattern));
    // Compiled now, while only one thread exists: the server threads then only read it.
    expression.optimize();
    m_routes.push_back({method, pattern, std::move(expression), access, std::move(handler)});
}

std::vector<ApiRouter::RouteInfo> ApiRouter::routes() const
{
    std::vector<RouteInfo> list;
    list.reserve(m_routes.size());
    for (const Route &route : m_routes)
        list.push_back({route.method, route.source, route.access});
    return list;
}

ApiAnswer ApiRouter::handle(ApiRequest request) const
{
    for (const Route &route : m_routes) {
        if (route.method != request.method)
            continue;
        const QRegularExpressionMatch match =
            route.pattern.match(QString::fromLatin1(request.rawPath));
        if (!match.hasMatch())
            continue;
        if (route.access == Access::Session && !request.user)
            return ApiAnswer::error(401);
        // Group 0 is the whole match, so captures start at 1. With "([^/]+)" the raw segment a%2Fb
        // matches as one piece and only then becomes a/b.
        for (qsizetype i = 1; i <= match.lastCapturedIndex(); ++i)
            request.captures.append(decodePathSegment(match.captured(i).toLatin1()));
        return route.handler(request);
    }
    return ApiAnswer::error(request.user ? 404 : 401);
}

} // namespace standin
