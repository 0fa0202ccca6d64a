/*
 * Answers the /control/ requests by turning each one into calls on the objects the class holds by
 * reference, and their results into JSON. One table built in install() drives everything: its
 * handlers are registered with httplib for requests that carry a body, and a pre-routing handler
 * runs the same handlers directly for requests that have none. Handlers that take JSON check the
 * whole body before they change anything, so a 400 answer leaves the state as it was. Site data is
 * reached only inside the callbacks given to SiteStore's read and edit, which build Json values
 * there, and the response is written after the callback has returned.
 */
#include "controlinterface.h"

#include "accounts.h"
#include "apirouter.h"
#include "faults.h"
#include "httpframing.h"
#include "jsonwriter.h"
#include "recordedactions.h"
#include "simulation.h"
#include "sitedata.h"
#include "tlsendpoint.h"
#include "traffic.h"
#include "userroutes.h"

#include <httplib.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace standin {

namespace {

// set_content copies the bytes by pointer and length, so the local array may go out of scope once
// this returns.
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

// Like the other answer helpers this returns void, so a handler can refuse and leave in one
// statement with "return answerBadRequest(...)".
void answerBadRequest(httplib::Response &response, const QString &reason)
{
    answer(response, Json::object().set(QStringLiteral("error"), reason), 400);
}

// Used for an unknown site as well as for an unknown address within a known site; the caller gets
// the same 404 for both.
void answerNotFound(httplib::Response &response)
{
    answer(response, Json::object().set(QStringLiteral("error"), QStringLiteral("no such address")),
           404);
}

// Enough for any test; a mistyped count should not hold the sites for minutes.
constexpr int kMostSteps = 100000;

// Fills object only on success and error only on failure. An empty body fails too, because the
// parser then yields a document that holds no object, so handlers that need no input must not call
// this.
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
                                   TlsEndpoint &tls, SiteStore &sites, AccountStore &accounts,
                                   Simulation &simulation, const ApiRouter &router)
    : m_faults(faults)
    , m_traffic(traffic)
    , m_recorded(recorded)
    , m_tls(tls)
    , m_sites(sites)
    , m_accounts(accounts)
    , m_simulation(simulation)
    , m_router(router)
{}

// The handlers capture this and are kept by the server, so this object and everything it refers to
// must live for as long as the server may still serve requests.
void ControlInterface::install(httplib::Server &server)
{
    using Body = QByteArray;
    using httplib::Request;
    using httplib::Response;
    // The path serves twice: as the pattern given to httplib and as plain text compared with ==.
    // Keep it free of regular expression characters and path parameters, or the two ways of
    // dispatching will no longer agree.
    struct Route
    {
        const char *method;
        const char *path;
        std::function<void(const Request &, const Body &, Response &)> handler;
    };
    const std::vector<Route> routes = {
        {"POST", "/control/fault",
         [this](const Request &, const Body &body, Response &response) {
             QJsonObject object;
             QString error;
             if (!readObject(body, &object, &error))
                 return answerBadRequest(response, error);
             // The same error string is reused: it is still empty here, since readObject
             // succeeded, and parseFault supplies the reason when it returns nothing.
             std::optional<Fault> fault = parseFault(object, &error);
             if (!fault)
                 return answerBadRequest(response, error);
             m_faults.add(std::move(*fault));
             answerOk(response);
         }},
        {"POST", "/control/clear",
         [this](const Request &, const Body &, Response &response) {
             m_faults.clear();
             answerOk(response);
         }},
        {"POST", "/control/tls",
         [this](const Request &, const Body &body, Response &response) {
             QJsonObject object;
             QString error;
             if (!readObject(body, &object, &error))
                 return answerBadRequest(response, error);
             // Either member may be left out; both are checked before either applies.
             const QJsonValue on = object.value(QLatin1String("tls13only"));
             const QJsonValue certificate = object.value(QLatin1String("certificate"));
             // A missing or non-string member becomes an empty string here and so gives no kind.
             // The check below therefore looks at the JSON value itself to tell "left out" from
             // "wrong".
             const std::optional<CertificateKind> kind =
                 certificateKindFromName(certificate.toString());
             // Traced: {"certificate":"expired"} passes with on undefined; {"tls13only":1} is
             // refused because 1 is neither a boolean nor undefined; {} is refused because both
             // are undefined. A JSON null counts as given, and is refused as well.
             if ((!on.isBool() && !on.isUndefined()) || (!kind && !certificate.isUndefined()) ||
                 (on.isUndefined() && certificate.isUndefined()))
                 return answerBadRequest(
                     response, QStringLiteral("give \"tls13only\" (true or false) and/or "
                                              "\"certificate\" (\"valid\", \"expired\" or "
                                              "\"wrong-host\")"));
             // Tests for presence, not for truth, so that {"tls13only":false} switches the setting
             // off instead of being ignored.
             if (on.isBool())
                 m_tls.setTls13Only(on.toBool());
             if (kind)
                 m_tls.setCertificateKind(*kind);
             answerOk(response);
         }},
        {"GET", "/control/counters",
         [this](const Request &, const Body &, Response &response) {
             answer(response, m_traffic.counters());
         }},
        {"POST", "/control/counters/reset",
         [this](const Request &, const Body &, Response &response) {
             m_traffic.resetCounters();
             answerOk(response);
         }},
        {"GET", "/control/requests",
         [this](const Request &, const Body &, Response &response) {
             answer(response, m_traffic.requests());
         }},
        {"POST", "/control/requests/clear",
         [this](const Request &, const Body &, Response &response) {
             m_traffic.clearRequests();
             answerOk(response);
         }},
        {"GET", "/control/recorded",
         [this](const Request &, const Body &, Response &response) {
             answer(response, m_recorded.toJson());
         }},
        {"POST", "/control/simulate",
         [this](const Request &, const Body &body, Response &response) {
             QJsonObject object;
             QString error;
             if (!readObject(body, &object, &error))
                 return answerBadRequest(response, error);
             // A missing, non-numeric or fractional count turns into 0, which the lower bound then
             // refuses: both {} and {"steps":2.5} answer 400.
             const int steps = object.value(QLatin1String("steps")).toInt(0);
             if (steps < 1 || steps > kMostSteps)
                 return answerBadRequest(
                     response,
                     QStringLiteral("\"steps\" must lie between 1 and %1").arg(kMostSteps));
             // The steps run within this request, so the answer comes only after the last of them.
             answer(response, Simulation::toJson(m_simulation.step(steps)));
         }},
        {"GET", "/control/routes",
         [this](const Request &, const Body &, Response &response) {
             Json list = Json::array();
             for (const ApiRouter::RouteInfo &route : m_router.routes())
                 list.append(Json::object()
                                 .set(QStringLiteral("method"), route.method)
                                 .set(QStringLiteral("pattern"), route.pattern)
                                 .set(QStringLiteral("session"),
                                      route.access == ApiRouter::Access::Session));
             answer(response, list);
         }},
        {"GET", "/control/address",
         [this](const Request &request, const Body &, Response &response) {
             bool ok = false;
             // A missing parameter reads as an empty string, which fails the conversion just as
             // "12x" does. The number is then 0, so ok has to be checked before the lookup or site
             // 0 would be asked for.
             const int site = QString::fromStdString(request.get_param_value("site")).toInt(&ok);
             const QString id = QString::fromStdString(request.get_param_value("address"));
             // The record is turned into Json inside the callback, so no pointer into the site
             // data is used after read has returned.
             const std::optional<Json> address = m_sites.read([&](const SiteWorld &world) {
                 const Site *found = ok ? world.site(site) : nullptr;
                 const Address *record = found ? found->address(id) : nullptr;
                 return record ? std::optional<Json>(toJson(*record)) : std::nullopt;
             });
             if (!address)
                 return answerNotFound(response);
             answer(response, *address);
         }},
        {"GET", "/control/alarm",
         [this](const Request &request, const Body &, Response &response) {
             bool ok = false;
             const int site = QString::fromStdString(request.get_param_value("site")).toInt(&ok);
             // An empty optional means the site is unknown and gives 404; a known site without
             // rules gives 200 with two empty arrays.
             const std::optional<Json> rules = m_sites.read([&](const SiteWorld &world) {
                 const Site *found = ok ? world.site(site) : nullptr;
                 if (!found)
                     return std::optional<Json>();
                 Json actions = Json::array();
                 for (const AlarmAction &action : found->alarm.actions)
                     actions.append(toJson(action, site));
                 Json receivers = Json::array();
                 for (const AlarmReceiver &receiver : found->alarm.receivers)
                     receivers.append(toJson(receiver, site));
                 return std::optional<Json>(
                     Json::object()
                         .set(QStringLiteral("actions"), std::move(actions))
                         .set(QStringLiteral("receivers"), std::move(receivers)));
             });
             if (!rules)
                 return answer(
                     response,
                     Json::object().set(QStringLiteral("error"), QStringLiteral("no such site")),
                     404);
             answer(response, *rules);
         }},
        {"GET", "/control/sites",
         [this](const Request &request, const Body &, Response &response) {
             const QString customer = QString::fromStdString(request.get_param_value("customer"));
             Json sites = Json::array();
             // This callback returns nothing and fills the array outside it instead. When no site
             // matches, the array stays empty and the answer is still 200.
             m_sites.read([&](const SiteWorld &world) {
                 for (const Site &site : world.sites()) {
                     if (site.customer != customer)
                         continue;
                     sites.append(
                         Json::object()
                             .set(QStringLiteral("SiteID"), site.id)
                             .set(QStringLiteral("Name"), site.name)
                             .set(QStringLiteral("Description"), site.description)
                             .set(QStringLiteral("Location"), site.location)
                             .set(QStringLiteral("SiteType"), site.siteType)
                             .set(QStringLiteral("InfoText"), site.infoText)
                             .set(QStringLiteral("AddressCount"), qint64(site.addresses.size())));
                 }
             });
             answer(response, Json::object().set(QStringLiteral("sites"), std::move(sites)));
         }},
        {"GET", "/control/users",
         [this](const Request &request, const Body &, Response &response) {
             const QString customer = QString::fromStdString(request.get_param_value("customer"));
             Json users = Json::array();
             for (const Account &account : m_accounts.customerAccounts(customer))
                 users.append(userJson(account));
             answer(response, Json::object().set(QStringLiteral("users"), std::move(users)));
         }},
        {"POST", "/control/address",
         [this](const Request &, const Body &body, Response &response) {
             QJsonObject object;
             QString error;
             if (!readObject(body, &object, &error))
                 return answerBadRequest(response, error);
             // Missing members become 0 and an empty string and go to the lookup like other
             // values; a failed lookup gives 404, not 400.
             const int site = object.value(QLatin1String("site")).toInt(0);
             const QString id = object.value(QLatin1String("address")).toString();
             const QJsonValue statuses = object.value(QLatin1String("StatusList"));
             const QJsonValue name = object.value(QLatin1String("Name"));
             // Anything but an array converts to an empty list, over which all_of is true. That is
             // why the check below also asks isArray: without it, "StatusList":"x" would pass.
             const QJsonArray statusList = statuses.toArray();
             const bool statusesReadable =
                 statuses.isUndefined() ||
                 (statuses.isArray() &&
                  std::all_of(statusList.begin(), statusList.end(), [](const QJsonValue &status) {
                      // A non-string element converts to an empty string, so this one test refuses
                      // both ["OK",5] and ["OK",""].
                      return !status.toString().isEmpty();
                  }));
             // Checked before the edit starts, so that a bad name cannot leave the statuses
             // already replaced.
             if (!statusesReadable || (!name.isUndefined() && name.toString().isEmpty()))
                 return answerBadRequest(
                     response, QStringLiteral("\"StatusList\" must be an array of status strings "
                                              "and \"Name\" a non-empty string"));
             const std::optional<Json> changed = m_sites.edit([&](SiteWorld &world) {
                 Site *found = world.site(site);
                 Address *address = found ? found->address(id) : nullptr;
                 if (!address)
                     return std::optional<Json>();
                 // A given list replaces the old one entirely, and [] leaves the address with no
                 // statuses from the request; leaving the member out keeps the present ones.
                 if (statuses.isArray()) {
                     address->statuses.clear();
                     for (const QJsonValue &status : statusList)
                         address->addStatus(status.toString());
                 }
                 if (name.isString())
                     address->name = name.toString();
                 // Comes after the changes and before toJson, so that the answer shows the address
                 // as touched. It runs even when neither member was given.
                 world.touch(*found, *address);
                 return std::optional<Json>(toJson(*address));
             });
             if (!changed)
                 return answerNotFound(response);
             answer(response, *changed);
         }},
    };

    // The adapter holds its own copy of the handler, since the table is local to install(). Every
    // method other than GET is registered as POST, so a route with a third method needs a branch
    // of its own here.
    for (const Route &route : routes) {
        const auto handler = [handler = route.handler](const httplib::Request &request,
                                                       Response &response) {
            handler(request, QByteArray::fromStdString(request.body), response);
        };
        if (std::string_view(route.method) == "GET")
            server.Get(route.path, handler);
        else
            server.Post(route.path, handler);
    }
    // Runs before httplib's own routing and before it reads a body. The table is captured by value
    // to outlive this function. A server has room for one pre-routing handler, so setting another
    // on the same server replaces this one.
    server.set_pre_routing_handler([routes](const httplib::Request &request, Response &response) {
        if (!hasNoBody(request))
            return httplib::Server::HandlerResponse::Unhandled;
        for (const Route &route : routes) {
            // The path excludes the query, so "/control/address?site=1" matches
            // "/control/address", and the method then picks between its GET and POST entries.
            if (request.method == route.method && request.path == route.path) {
                // A route that needs JSON gets an empty body here and answers 400 through
                // readObject, while one such as POST /control/clear works as usual.
                route.handler(request, QByteArray(), response);
                return httplib::Server::HandlerResponse::Handled;
            }
        }
        // A path outside the table is left to the server's other routes.
        return httplib::Server::HandlerResponse::Unhandled;
    });
}

} // namespace standin
