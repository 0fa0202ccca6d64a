#pragma once

namespace httplib {
class Server;
}

namespace standin {

class FaultTable;
class RecordedActions;
class TlsEndpoint;
class Traffic;

// The loopback-only HTTP interface through which tests steer the stand-in and look inside it.
// JSON in and out; the output escapes everything beyond ASCII so any JSON reader decodes it.
//
//   POST /control/fault             {"path","kind","status","seconds","body","bodyBase64",
//                                    "contentType","times"}  (see faults.h)
//   POST /control/clear             removes every fault
//   POST /control/tls               {"tls13only": true|false}
//   GET  /control/counters          {"requests","connections","handshakes"}
//   POST /control/counters/reset
//   GET  /control/requests          the last API requests, oldest first
//   POST /control/requests/clear
//   GET  /control/recorded          push registrations, password reminders, own-account changes
class ControlInterface
{
public:
    ControlInterface(FaultTable &faults, Traffic &traffic, RecordedActions &recorded,
                     TlsEndpoint &tls);

    void install(httplib::Server &server);

private:
    FaultTable &m_faults;
    Traffic &m_traffic;
    RecordedActions &m_recorded;
    TlsEndpoint &m_tls;
};

} // namespace standin
