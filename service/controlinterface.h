#pragma once

namespace httplib {
class Server;
}

namespace standin {

class AccountStore;
class ApiRouter;
class FaultTable;
class RecordedActions;
class Simulation;
class SiteStore;
class TlsEndpoint;
class Traffic;

// The loopback-only HTTP interface through which tests steer the stand-in and look inside it.
// JSON in and out; the output escapes everything beyond ASCII so any JSON reader decodes it.
//
//   POST /control/fault             {"path","kind","status","seconds","body","bodyBase64",
//                                    "contentType","times"}  (see faults.h; "path" is the
//                                    percent-decoded API path)
//   POST /control/clear             removes every fault
//   POST /control/tls               {"tls13only": true|false,
//                                    "certificate": "valid"|"expired"|"wrong-host"}
//                                    either or both; for handshakes from now on. "expired"
//                                    and "wrong-host" chain to the stand-in's CA but must be
//                                    refused: the first has ended, the second names only
//                                    wrong-host.invalid
//   GET  /control/counters          {"requests","connections","handshakes"}
//   POST /control/counters/reset
//   GET  /control/requests          the last API requests, oldest first, each with "path"
//                                    (decoded), "rawPath" (as sent), "query", "body" (as sent,
//                                    but the value of the "p" field of a login or password
//                                    change is left out: "u=anna&p=") and "session" (whether
//                                    it carried an open session)
//   POST /control/requests/clear
//   GET  /control/recorded          push registrations, password reminders, own-account changes
//   POST /control/simulate          {"steps": n} runs n simulation steps now; answers the
//                                    changes: [{"site","address","code","LastTimestamp"}, ...]
//   GET  /control/address?site=ID&address=A
//                                    the address as the API shows it (404 when unknown)
//   POST /control/address           {"site": ID, "address": "A", "StatusList": [...], "Name"}
//                                    sets what is given as if the installation reported it,
//                                    with a new time stamp; answers the address
//   GET  /control/alarm?site=ID     the site's notification rules as the API lists them:
//                                    {"actions": [...], "receivers": [...]} (404 when unknown)
//   GET  /control/sites?customer=ID the customer's sites in the order held: {"sites": [{"SiteID",
//                                    "Name","Description","Location","SiteType","InfoText",
//                                    "AddressCount"}, ...]} (empty for an unknown customer)
//   GET  /control/users?customer=ID the customer's users as the API lists them:
//                                    {"users": [...]} (empty for an unknown customer)
//   GET  /control/routes            every API route: [{"method", "pattern", "session"}, ...],
//                                    "pattern" a regular expression over the whole raw path
//                                    after the API prefix, "session" whether it needs one
class ControlInterface
{
public:
    ControlInterface(FaultTable &faults, Traffic &traffic, RecordedActions &recorded,
                     TlsEndpoint &tls, SiteStore &sites, AccountStore &accounts,
                     Simulation &simulation, const ApiRouter &router);

    void install(httplib::Server &server);

private:
    FaultTable &m_faults;
    Traffic &m_traffic;
    RecordedActions &m_recorded;
    TlsEndpoint &m_tls;
    SiteStore &m_sites;
    AccountStore &m_accounts;
    Simulation &m_simulation;
    const ApiRouter &m_router;
};

} // namespace standin
