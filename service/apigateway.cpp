#include "apigateway.h"

#include "accounts.h"
#include "apirouter.h"
#include "faults.h"
#include "httpframing.h"
#include "sessionroutes.h"
#include "traffic.h"

#include <httplib.h>

#include <sys/socket.h>

#include <algorithm>
#include <regex>
#include <string_view>

namespace standin {

namespace {

std::string toStd(const QByteArray &bytes)
{
    return std::string(bytes.constData(), size_t(bytes.size()));
}

// The value of our cookie among all Cookie headers ("a=1; OrvaneSession=...; b=2").
QString sessionIdOf(const httplib::Request &request)
{
    const QByteArray name = QByteArray(kSessionCookie) + '=';
    const size_t count = request.get_header_value_count("Cookie");
    for (size_t i = 0; i < count; ++i) {
        const QByteArray header = QByteArray::fromStdString(request.get_header_value("Cookie", i));
        for (const QByteArray &part : header.split(';')) {
            const QByteArray cookie = part.trimmed();
            if (cookie.startsWith(name))
                return QString::fromLatin1(cookie.mid(name.size()));
        }
    }
    return QString();
}

// The path after the API prefix as it came, still percent-encoded: the library decodes the
// path it hands over, which would turn an encoded "/" inside a segment into a separator.
QByteArray rawPath(const httplib::Request &request, const std::string &decodedPath)
{
    const std::string_view target(request.target);
    const std::string_view path = target.substr(0, target.find('?'));
    const std::string_view prefix(kApiPrefix);
    if (path.substr(0, prefix.size()) == prefix)
        return QByteArray(path.data() + prefix.size(), qsizetype(path.size() - prefix.size()));
    // A target that spells the prefix itself with escapes: the decoded path is all there is.
    return QByteArray::fromStdString(decodedPath);
}

QByteArray rawQuery(const httplib::Request &request)
{
    const size_t mark = request.target.find('?');
    return mark == std::string::npos ? QByteArray()
                                     : QByteArray::fromStdString(request.target.substr(mark + 1));
}

void write(const ApiAnswer &answer, httplib::Response &response)
{
    response.status = answer.status;
    for (const auto &header : answer.headers)
        response.set_header(toStd(header.first), toStd(header.second));
    response.set_content(answer.body.constData(), size_t(answer.body.size()),
                         toStd(answer.contentType));
}

// Announces the whole answer but sends only its first half; the library closes the
// connection when the content provider gives up.
void writeTruncated(const ApiAnswer &answer, httplib::Response &response)
{
    const std::string full = toStd(answer.body);
    const size_t sent = full.size() / 2;
    const size_t announced = std::max(full.size(), sent + 1);
    response.status = answer.status;
    for (const auto &header : answer.headers)
        response.set_header(toStd(header.first), toStd(header.second));
    response.set_content_provider(
        announced, toStd(answer.contentType),
        [part = full.substr(0, sent)](size_t offset, size_t, httplib::DataSink &sink) {
            if (offset == 0 && !part.empty())
                sink.write(part.data(), part.size());
            return false;
        });
}

// A body a proxy in trouble might send: HTML where JSON was expected.
constexpr char kGarbage[] = "<html><body><h1>502 Proxy Error</h1>The upstream answer was "
                            "not understood.</body></html>\n";

} // namespace

ApiGateway::ApiGateway(const ApiRouter &router, AccountStore &accounts, FaultTable &faults,
                       Traffic &traffic)
    : m_router(router)
    , m_accounts(accounts)
    , m_faults(faults)
    , m_traffic(traffic)
{}

void ApiGateway::install(httplib::Server &server)
{
    const std::string pattern = std::string(kApiPrefix) + "(.*)";
    const httplib::Server::Handler get = [this](const httplib::Request &request,
                                                httplib::Response &response) {
        serve(request, response, request.body);
    };
    // The body is read here rather than by the library, which would parse form bodies itself
    // and refuse large ones.
    const httplib::Server::HandlerWithContentReader post =
        [this](const httplib::Request &request, httplib::Response &response,
               const httplib::ContentReader &reader) {
            std::string body;
            reader([&body](const char *data, size_t length) {
                body.append(data, length);
                return true;
            });
            serve(request, response, std::move(body));
        };
    server.Get(pattern, get);
    server.Post(pattern, post);
    const std::regex api(pattern);
    server.set_pre_routing_handler(
        [this, api](const httplib::Request &request, httplib::Response &response) {
            if (!hasNoBody(request))
                return httplib::Server::HandlerResponse::Unhandled;
            // The library has not matched the route yet, so the path is matched here.
            httplib::Request matched = request;
            if (!std::regex_match(matched.path, matched.matches, api))
                return httplib::Server::HandlerResponse::Unhandled;
            serve(matched, response, std::string());
            return httplib::Server::HandlerResponse::Handled;
        });
}

void ApiGateway::serve(const httplib::Request &httpRequest, httplib::Response &response,
                       std::string body)
{
    ApiRequest request;
    request.method = QString::fromStdString(httpRequest.method);
    const std::string decodedPath = httpRequest.matches[1].str();
    request.path = QString::fromLatin1(QByteArray::fromStdString(decodedPath));
    request.rawPath = rawPath(httpRequest, decodedPath);
    request.query = rawQuery(httpRequest);
    request.body = QByteArray::fromStdString(body);
    request.sessionId = sessionIdOf(httpRequest);
    if (!request.sessionId.isEmpty())
        request.user = m_accounts.sessionUser(request.sessionId);

    m_traffic.recordRequest({request.method, request.path, request.rawPath, request.query,
                             request.body, request.user.has_value()});

    // Faults are keyed by the decoded path, as tests write it ("site/7/address").
    const std::optional<Fault> fault = m_faults.take(request.path);
    const bool truncate = fault && fault->kind == Fault::Kind::Truncate;
    if (fault && !truncate && applyFault(*fault, httpRequest, response))
        return;

    const ApiAnswer answer = m_router.handle(std::move(request));
    if (truncate)
        writeTruncated(answer, response);
    else
        write(answer, response);
}

bool ApiGateway::applyFault(const Fault &fault, const httplib::Request &request,
                            httplib::Response &response)
{
    switch (fault.kind) {
    case Fault::Kind::Status:
        write(ApiAnswer::error(fault.status), response);
        return true;
    case Fault::Kind::Stall:
        stall(std::chrono::duration<double>(fault.seconds));
        return false;
    case Fault::Kind::Drop:
        // Shutting the socket down makes the library's attempt to answer fail, after which it
        // closes the connection: the client sees the connection end with no answer at all.
        if (request.ssl) {
            const int fd = SSL_get_fd(request.ssl);
            if (fd >= 0)
                ::shutdown(fd, SHUT_RDWR);
        }
        response.status = 500;
        return true;
    case Fault::Kind::Garbage: {
        ApiAnswer answer;
        answer.body = kGarbage;
        write(answer, response);
        return true;
    }
    case Fault::Kind::Respond: {
        ApiAnswer answer;
        answer.status = fault.status;
        answer.body = fault.body;
        if (!fault.contentType.isEmpty())
            answer.contentType = fault.contentType;
        write(answer, response);
        return true;
    }
    case Fault::Kind::Truncate: // needs the normal answer, see serve()
        break;
    }
    return false;
}

void ApiGateway::stall(std::chrono::duration<double> seconds)
{
    std::unique_lock lock(m_stallMutex);
    m_stallWake.wait_for(lock, seconds, [this] { return m_stopping; });
}

void ApiGateway::interruptStalls()
{
    {
        std::lock_guard lock(m_stallMutex);
        m_stopping = true;
    }
    m_stallWake.notify_all();
}

} // namespace standin
