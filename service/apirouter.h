#pragma once

#include "formdecoder.h"
#include "jsonwriter.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace standin {

// Every JSON answer of the API: one byte per character, as the client reads it.
inline constexpr char kJsonContentType[] = "application/json; charset=ISO-8859-1";
inline constexpr char kApiPrefix[] = "/OrvaneCloud/webapp_mobile/api/";

// An API request as the routes see it, free of the HTTP library.
struct ApiRequest
{
    QString method;
    QString path;                // after the API prefix, without the query, percent-decoded
    QByteArray rawPath;          // the same as it came, still percent-encoded
    QByteArray query;            // raw
    QByteArray body;             // raw form body
    QString sessionId;           // the session cookie, empty when none came
    std::optional<QString> user; // the user of that session while it is open
    QStringList captures;        // groups of the matched route pattern, percent-decoded

    FormFields form() const { return FormFields::decode(body); }
};

struct ApiAnswer
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = kJsonContentType;
    std::vector<std::pair<QByteArray, QByteArray>> headers;

    static ApiAnswer json(const Json &value, int status = 200);
    // A failure status with a short JSON body naming it: {"Status":"error","Code":400}, and
    // with a reason {"Status":"error","Code":400,"Reason":"..."}, a sentence for whoever reads
    // the traffic saying what was wrong with the request.
    static ApiAnswer error(int status, const QString &reason = QString());
};

// Maps method and path to the handler of a route. Routes that need a session answer 401
// Unauthorized without one; a path no route knows answers 401 without a session and 404 with
// one, so that nothing about the API is told to a caller that has not logged in.
class ApiRouter
{
public:
    enum class Access { Open, Session };
    using Handler = std::function<ApiAnswer(const ApiRequest &)>;

    // pattern is matched against the whole raw path, before percent-decoding, so that an
    // encoded "/" (%2F) inside an address id does not split a segment; write a segment as
    // "([^/]+)". Each capture group reaches the handler percent-decoded.
    void add(const QString &method, const QString &pattern, Access access, Handler handler);

    ApiAnswer handle(ApiRequest request) const;

    // Every route as it was added, in order, so that tests can check they reach each one.
    struct RouteInfo
    {
        QString method;
        QString pattern;
        Access access;
    };
    std::vector<RouteInfo> routes() const;

private:
    struct Route
    {
        QString method;
        QString source; // the pattern as written
        QRegularExpression pattern;
        Access access;
        Handler handler;
    };
    std::vector<Route> m_routes;
};

} // namespace standin
