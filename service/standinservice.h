#pragma once

#include <QString>

#include <memory>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace standin {

class AccountStore;
class ApiGateway;
class ApiRouter;
class ControlInterface;
class FaultTable;
class RecordedActions;
class Simulation;
class SiteStore;
class TlsEndpoint;
class Traffic;
struct ServerIdentity;

struct ServiceOptions
{
    int port = 0; // 0 = any free port
    int controlPort = 0;
    QString stateDir;
    QString seedFile;
    double simulationSeconds = 5.0;     // pace of the simulation; 0 = only on request
    double sessionIdleSeconds = 1800.0; // a session without a request for longer ends; 0 = never
    // Load-test fleet: that many extra sites of that many addresses each for the customer of the
    // "demo" account (or else the first customer); 0 = none.
    int fleetSites = 0;
    int fleetAddresses = 0;
};

// The whole stand-in: the API over HTTPS on 127.0.0.1 and [::1] (one port, shared handlers and
// state), the control interface over plain HTTP on 127.0.0.1, and the simulation that keeps the
// demo installations alive.
class StandinService
{
public:
    StandinService();
    ~StandinService();
    StandinService(const StandinService &) = delete;
    StandinService &operator=(const StandinService &) = delete;

    // Loads the seed, prepares the certificates, binds and starts every listener, and returns
    // once all of them accept connections. Warnings (no IPv6) go to stderr.
    bool start(const ServiceOptions &options, QString *error);
    void stop();

    int port() const { return m_port; }
    int controlPort() const { return m_controlPort; }
    QString caFile() const;

private:
    bool listen(std::unique_ptr<httplib::Server> server);
    void configureApiListener(httplib::Server &server);

    std::unique_ptr<ServerIdentity> m_identity;
    std::unique_ptr<Traffic> m_traffic;
    std::unique_ptr<AccountStore> m_accounts;
    std::unique_ptr<RecordedActions> m_recorded;
    std::unique_ptr<FaultTable> m_faults;
    std::unique_ptr<SiteStore> m_sites;
    std::unique_ptr<Simulation> m_simulation;
    std::unique_ptr<TlsEndpoint> m_tls;
    std::unique_ptr<ApiRouter> m_router;
    std::unique_ptr<ApiGateway> m_gateway;
    std::unique_ptr<ControlInterface> m_control;
    // Declared last: destroyed first, while everything their threads use still exists.
    std::vector<std::unique_ptr<httplib::Server>> m_servers;
    std::vector<std::thread> m_threads;
    int m_port = 0;
    int m_controlPort = 0;
};

} // namespace standin
