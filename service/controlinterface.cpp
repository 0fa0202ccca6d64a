#include "controlinterface.h"

#include "faults.h"
#include "httpframing.h"
#include "jsonwriter.h"
#include "recordedactions.h"
#include "tlsendpoint.h"
#include "traffic.h"

#include <httplib.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <string_view>
#include <vector>

namespace standin {

namespace {

void answer(httplib::Response &response, const Json &value, int status = 200)
{
    response.status = status;
    const QByteArray body = writeJson(value, JsonCharset::Ascii);
    response.set_content(body.constData(), size_t(body.size()), "application/json");
}

void answerOk(httplib::Response &response)
{
    answer(response, Json::object().set(QStringLiteral("ok"), true));
}

void answerBadRequest(httplib::Response &response, const QString &reason)
{
    answer(response, Json::object().set(QStringLiteral("error"), reason), 400);
}

bool readObject(const QByteArray &body, QJsonObject *object, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (!document.isObject()) {
        *error = QStringLiteral("the body must be a JSON object: ") + parseError.errorString();
        return false;
    }
    *object = document.object();
    return true;
}

} // namespace

ControlInterface::ControlInterface(FaultTable &faults, Traffic &traffic, RecordedActions &recorded,
                                   TlsEndpoint &tls)
    : m_faults(faults)
    , m_traffic(traffic)
    , m_recorded(recorded)
    , m_tls(tls)
{}

void ControlInterface::install(httplib::Server &server)
{
    using Body = QByteArray;
    using httplib::Response;
    struct Route
    {
        const char *method;
        const char *path;
        std::function<void(const Body &, Response &)> handler;
    };
    const std::vector<Route> routes = {
        {"POST", "/control/fault",
         [this](const Body &body, Response &response) {
             QJsonObject object;
             QString error;
             if (!readObject(body, &object, &error))
                 return answerBadRequest(response, error);
             std::optional<Fault> fault = parseFault(object, &error);
             if (!fault)
                 return answerBadRequest(response, error);
             m_faults.add(std::move(*fault));
             answerOk(response);
         }},
        {"POST", "/control/clear",
         [this](const Body &, Response &response) {
             m_faults.clear();
             answerOk(response);
         }},
        {"POST", "/control/tls",
         [this](const Body &body, Response &response) {
             QJsonObject object;
             QString error;
             if (!readObject(body, &object, &error))
                 return answerBadRequest(response, error);
             const QJsonValue on = object.value(QLatin1String("tls13only"));
             if (!on.isBool())
                 return answerBadRequest(response,
                                         QStringLiteral("\"tls13only\" must be true or false"));
             m_tls.setTls13Only(on.toBool());
             answerOk(response);
         }},
        {"GET", "/control/counters",
         [this](const Body &, Response &response) { answer(response, m_traffic.counters()); }},
        {"POST", "/control/counters/reset",
         [this](const Body &, Response &response) {
             m_traffic.resetCounters();
             answerOk(response);
         }},
        {"GET", "/control/requests",
         [this](const Body &, Response &response) { answer(response, m_traffic.requests()); }},
        {"POST", "/control/requests/clear",
         [this](const Body &, Response &response) {
             m_traffic.clearRequests();
             answerOk(response);
         }},
        {"GET", "/control/recorded",
         [this](const Body &, Response &response) { answer(response, m_recorded.toJson()); }},
    };

    for (const Route &route : routes) {
        const auto handler = [handler = route.handler](const httplib::Request &request,
                                                       Response &response) {
            handler(QByteArray::fromStdString(request.body), response);
        };
        if (std::string_view(route.method) == "GET")
            server.Get(route.path, handler);
        else
            server.Post(route.path, handler);
    }
    server.set_pre_routing_handler([routes](const httplib::Request &request, Response &response) {
        if (!hasNoBody(request))
            return httplib::Server::HandlerResponse::Unhandled;
        for (const Route &route : routes) {
            if (request.method == route.method && request.path == route.path) {
                route.handler(QByteArray(), response);
                return httplib::Server::HandlerResponse::Handled;
            }
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
}

} // namespace standin
