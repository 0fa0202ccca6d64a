#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace standin {

class AccountStore;
class ApiRouter;
class FaultTable;
class Traffic;
struct ApiAnswer;
struct Fault;

// The HTTP side of the API: takes each request under the API prefix off the listener, records
// it, finds its session, applies an injected fault when one matches and otherwise hands it to
// the router, then writes the answer.
class ApiGateway
{
public:
    ApiGateway(const ApiRouter &router, AccountStore &accounts, FaultTable &faults,
               Traffic &traffic);

    void install(httplib::Server &server);
    // Ends every stall now and refuses further ones, so that stopping is not held up.
    void interruptStalls();

private:
    void serve(const httplib::Request &request, httplib::Response &response, std::string body);
    // Returns true when the fault has produced the whole outcome.
    bool applyFault(const Fault &fault, const httplib::Request &request,
                    httplib::Response &response);
    void stall(std::chrono::duration<double> seconds);

    const ApiRouter &m_router;
    AccountStore &m_accounts;
    FaultTable &m_faults;
    Traffic &m_traffic;

    std::mutex m_stallMutex;
    std::condition_variable m_stallWake;
    bool m_stopping = false;
};

} // namespace standin
