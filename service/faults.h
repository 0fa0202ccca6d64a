#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <mutex>
#include <optional>
#include <vector>

namespace standin {

// A misbehaviour the control interface asks for, applied to the next matching API requests
// before their normal handling.
struct Fault
{
    enum class Kind {
        Status,   // answer this HTTP status with a short JSON body
        Stall,    // wait, then answer normally
        Drop,     // close the connection without any answer
        Truncate, // announce more body than is sent, then close
        Garbage,  // 200 with a body that is not JSON
        Respond,  // answer exactly the given status, body and content type
    };

    // API path after the prefix, without query, percent-decoded ("site/12/address/ext 1/2/
    // control/open_door" for a request to site/12/address/ext%201%2F2/control/open_door);
    // "*" matches every path.
    QString path;
    Kind kind = Kind::Status;
    int status = 0;
    double seconds = 0.0;
    QByteArray body;
    QByteArray contentType;
    int remaining = -1; // requests still to affect; -1 = until cleared
};

// Reads a fault from its control form:
// {"path":"login","kind":"status","status":401,"seconds":2.5,"body":"...","bodyBase64":"...",
//  "contentType":"...","times":N}. On failure returns nullopt with a readable reason.
std::optional<Fault> parseFault(const QJsonObject &object, QString *error);

// The faults in force. The most recently added matching fault wins, so a test can lay a
// narrow fault over a broad one.
class FaultTable
{
public:
    void add(Fault fault);
    void clear();
    // The fault for a request to this path, counting it against the fault's remaining times.
    std::optional<Fault> take(const QString &path);

private:
    std::mutex m_mutex;
    std::vector<Fault> m_faults;
};

} // namespace standin
