#include "standinservice.h"

#include "accounts.h"
#include "addressroutes.h"
#include "alarmroutes.h"
#include "apigateway.h"
#include "apirouter.h"
#include "certificates.h"
#include "controlinterface.h"
#include "faults.h"
#include "fleet.h"
#include "recordedactions.h"
#include "seedfile.h"
#include "sessionroutes.h"
#include "simulation.h"
#include "sitedata.h"
#include "siteroutes.h"
#include "tlsendpoint.h"
#include "traffic.h"
#include "userroutes.h"

#include <httplib.h>

#include <QDateTime>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace standin {

namespace {

// Clients keep one connection for all their requests; a poll every ten seconds must find it
// still open.
constexpr size_t kKeepAliveMaxCount = 100000;
constexpr time_t kKeepAliveSeconds = 20;
// Every kept-alive connection holds a thread while it lasts.
constexpr size_t kApiThreads = 32;

// A thread pool that counts what it is given: the listener hands it one task per accepted
// TCP connection.
class CountingThreadPool : public httplib::ThreadPool
{
public:
    CountingThreadPool(size_t threads, Traffic &traffic)
        : ThreadPool(threads)
        , m_traffic(traffic)
    {}
    void enqueue(std::function<void()> task) override
    {
        m_traffic.countConnection();
        ThreadPool::enqueue(std::move(task));
    }

private:
    Traffic &m_traffic;
};

// The load-test sites take ids above every seeded one and belong to the customer of the demo
// account, whose every account sees them as own sites.
void addFleet(const ServiceOptions &options, const QDateTime &now, Seed *seed)
{
    QString customer;
    for (const Account &account : seed->accounts) {
        if (account.userName == QLatin1String("demo"))
            customer = account.customer;
    }
    if (customer.isEmpty() && !seed->sites.empty())
        customer = seed->sites.front().customer;
    int firstId = 1001;
    for (const Site &site : seed->sites)
        firstId = std::max(firstId, site.id + 1);
    std::vector<Site> fleet =
        generateFleet(options.fleetSites, options.fleetAddresses, firstId, customer, now);
    for (Account &account : seed->accounts) {
        if (account.customer != customer)
            continue;
        for (const Site &site : fleet)
            account.sites.append(site.id);
    }
    std::move(fleet.begin(), fleet.end(), std::back_inserter(seed->sites));
}

} // namespace

StandinService::StandinService() = default;

StandinService::~StandinService()
{
    stop();
}

QString StandinService::caFile() const
{
    return m_identity ? m_identity->caFile : QString();
}

void StandinService::configureApiListener(httplib::Server &server)
{
    server.set_keep_alive_max_count(kKeepAliveMaxCount);
    server.set_keep_alive_timeout(kKeepAliveSeconds);
    // Headers and body leave in separate TLS records; with Nagle's algorithm the second waits
    // for the client's delayed ACK, adding some 40 ms to every answer.
    server.set_tcp_nodelay(true);
    server.new_task_queue = [this]() -> httplib::TaskQueue * {
        return new CountingThreadPool(kApiThreads, *m_traffic);
    };
    m_gateway->install(server);
}

bool StandinService::listen(std::unique_ptr<httplib::Server> server)
{
    httplib::Server *const listener = server.get();
    m_servers.push_back(std::move(server));
    m_threads.emplace_back([listener] { listener->listen_after_bind(); });
    // listen_after_bind() marks the listener running just before its accept loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!listener->is_running()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool StandinService::start(const ServiceOptions &options, QString *error)
{
    Seed seed;
    if (!loadSeed(options.seedFile, &seed, error))
        return false;
    m_identity = std::make_unique<ServerIdentity>();
    if (!loadOrIssueIdentity(options.stateDir, m_identity.get(), error))
        return false;

    // Histories and time stamps count back from the start, so that the demo looks current.
    const QDateTime now = QDateTime::currentDateTime();
    for (Site &site : seed.sites)
        writeHistory(site, now);
    if (options.fleetSites > 0)
        addFleet(options, now, &seed);

    m_traffic = std::make_unique<Traffic>();
    m_accounts = std::make_unique<AccountStore>(
        std::move(seed.accounts), std::chrono::duration_cast<AccountStore::Clock::duration>(
                                      std::chrono::duration<double>(options.sessionIdleSeconds)));
    m_sites = std::make_unique<SiteStore>(SiteWorld(std::move(seed.sites), {}));
    m_simulation = std::make_unique<Simulation>(*m_sites);
    m_recorded = std::make_unique<RecordedActions>();
    m_faults = std::make_unique<FaultTable>();
    m_tls = std::make_unique<TlsEndpoint>(*m_identity, *m_traffic);
    m_router = std::make_unique<ApiRouter>();
    addSessionRoutes(*m_router, *m_accounts, *m_recorded);
    addSiteRoutes(*m_router, *m_accounts, *m_sites);
    addAlarmRoutes(*m_router, *m_accounts, *m_sites);
    addUserRoutes(*m_router, *m_accounts, *m_sites);
    addAddressRoutes(*m_router, *m_accounts, *m_sites);
    m_gateway = std::make_unique<ApiGateway>(*m_router, *m_accounts, *m_faults, *m_traffic);
    m_control = std::make_unique<ControlInterface>(*m_faults, *m_traffic, *m_recorded, *m_tls,
                                                   *m_sites, *m_accounts, *m_simulation, *m_router);

    const auto newApiListener = [this]() {
        auto server = std::make_unique<httplib::SSLServer>(
            [this](SSL_CTX &context) { return m_tls->setUp(context); });
        if (server->is_valid())
            configureApiListener(*server);
        return server;
    };

    auto ipv4 = newApiListener();
    if (!ipv4->is_valid()) {
        *error = QStringLiteral("cannot set up TLS");
        return false;
    }
    m_port = options.port == 0
                 ? ipv4->bind_to_any_port("127.0.0.1")
                 : (ipv4->bind_to_port("127.0.0.1", options.port) ? options.port : -1);
    if (m_port <= 0) {
        *error = QStringLiteral("cannot listen on 127.0.0.1 port %1").arg(options.port);
        return false;
    }
    auto ipv6 = newApiListener();
    const bool haveIpv6 = ipv6->is_valid() && ipv6->bind_to_port("::1", m_port);
    if (!haveIpv6) {
        std::fprintf(stderr,
                     "orvane-standin: warning: cannot listen on [::1]:%d, serving IPv4 only\n",
                     m_port);
    }

    auto control = std::make_unique<httplib::Server>();
    // One request per connection: the control clients are short-lived.
    control->set_keep_alive_max_count(1);
    m_control->install(*control);
    m_controlPort =
        options.controlPort == 0
            ? control->bind_to_any_port("127.0.0.1")
            : (control->bind_to_port("127.0.0.1", options.controlPort) ? options.controlPort : -1);
    if (m_controlPort <= 0) {
        *error =
            QStringLiteral("cannot listen on 127.0.0.1 control port %1").arg(options.controlPort);
        return false;
    }

    if (!listen(std::move(ipv4)) || (haveIpv6 && !listen(std::move(ipv6))) ||
        !listen(std::move(control))) {
        *error = QStringLiteral("a listener did not start");
        return false;
    }
    m_simulation->start(
        std::chrono::milliseconds(qint64(std::llround(options.simulationSeconds * 1000.0))));
    return true;
}

void StandinService::stop()
{
    if (m_simulation)
        m_simulation->stop();
    if (m_gateway)
        m_gateway->interruptStalls();
    for (const auto &server : m_servers)
        server->stop();
    // Idle kept-alive connections would otherwise hold their threads until they time out.
    if (m_tls)
        m_tls->closeConnections();
    for (std::thread &thread : m_threads)
        thread.join();
    m_threads.clear();
    m_servers.clear();
}

} // namespace standin
