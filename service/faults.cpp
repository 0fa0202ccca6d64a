/*
 * Turns a control request's JSON into a Fault and keeps the faults in force in a list that API
 * requests are matched against. parseFault checks the fields in turn and stops at the first bad
 * one, writing the error text only then. A fault enters the table through add, and take hands out
 * a copy while counting the stored one down. The table's mutex is held for each access, so these
 * calls may come from different threads.
 */
#include "faults.h"

#include <cmath>

namespace standin {

namespace {

struct KindName
{
    const char *name;
    Fault::Kind kind;
};

constexpr KindName kKinds[] = {
    {"status", Fault::Kind::Status},   {"stall", Fault::Kind::Stall},
    {"drop", Fault::Kind::Drop},       {"truncate", Fault::Kind::Truncate},
    {"garbage", Fault::Kind::Garbage}, {"respond", Fault::Kind::Respond},
};

// Control bodies carry text bodies as JSON strings; the wire is one byte per character.
QByteArray latin1Bytes(const QString &text)
{
    // Anything above U+00FF becomes '?', one for each UTF-16 unit, so an emoji gives two.
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar ch : text)
        bytes += ch.unicode() <= 0xFF ? char(ch.unicode()) : '?';
    return bytes;
}

} // namespace

std::optional<Fault> parseFault(const QJsonObject &object, QString *error)
{
    Fault fault;
    fault.path = object.value(QLatin1String("path")).toString();
    if (fault.path.isEmpty()) {
        *error = QStringLiteral("a fault needs a \"path\" (or \"*\")");
        return std::nullopt;
    }
    const QString kind = object.value(QLatin1String("kind")).toString();
    bool known = false;
    for (const KindName &entry : kKinds) {
        if (kind == QLatin1String(entry.name)) {
            fault.kind = entry.kind;
            known = true;
        }
    }
    if (!known) {
        *error = QStringLiteral("unknown fault kind \"%1\"").arg(kind);
        return std::nullopt;
    }

    // Only "respond" may leave the status out. A "status" fault without a usable number gets 0 and
    // fails the range check below.
    const int defaultStatus = fault.kind == Fault::Kind::Respond ? 200 : 0;
    fault.status = object.value(QLatin1String("status")).toInt(defaultStatus);
    const bool answersStatus =
        fault.kind == Fault::Kind::Status || fault.kind == Fault::Kind::Respond;
    if (answersStatus && (fault.status < 200 || fault.status > 599)) {
        *error = QStringLiteral("this fault needs a \"status\" between 200 and 599");
        return std::nullopt;
    }

    fault.seconds = object.value(QLatin1String("seconds")).toDouble(0.0);
    if (!std::isfinite(fault.seconds) || fault.seconds < 0 || fault.seconds > 600) {
        *error = QStringLiteral("\"seconds\" must lie between 0 and 600");
        return std::nullopt;
    }

    const QJsonValue base64 = object.value(QLatin1String("bodyBase64"));
    if (base64.isString()) {
        const auto decoded = QByteArray::fromBase64Encoding(
            base64.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) {
            *error = QStringLiteral("\"bodyBase64\" is not valid base64");
            return std::nullopt;
        }
        fault.body = *decoded;
    } else {
        fault.body = latin1Bytes(object.value(QLatin1String("body")).toString());
    }
    fault.contentType = object.value(QLatin1String("contentType")).toString().toLatin1();

    const QJsonValue times = object.value(QLatin1String("times"));
    // Missing or null leaves remaining at -1, in force until cleared. Otherwise 0, 2.5 or the
    // string "3" all come out below 1 and are refused.
    if (!times.isUndefined() && !times.isNull()) {
        fault.remaining = times.toInt(0);
        if (fault.remaining < 1) {
            *error = QStringLiteral("\"times\" must be a positive count");
            return std::nullopt;
        }
    }
    return fault;
}

void FaultTable::add(Fault fault)
{
    std::lock_guard lock(m_mutex);
    m_faults.push_back(std::move(fault));
}

void FaultTable::clear()
{
    std::lock_guard lock(m_mutex);
    m_faults.clear();
}

std::optional<Fault> FaultTable::take(const QString &path)
{
    std::lock_guard lock(m_mutex);
    for (auto it = m_faults.rbegin(); it != m_faults.rend(); ++it) {
        if (it->path != QLatin1String("*") && it->path != path)
            continue;
        // Copied before the countdown, because the erase below destroys the stored fault.
        Fault fault = *it;
        // With "times" 2 the stored count goes to 1, then to 0 and the fault is erased; -1 is
        // never counted down. Stepping the reverse iterator once before base() yields the forward
        // iterator to this same element.
        if (it->remaining > 0 && --it->remaining == 0)
            m_faults.erase(std::next(it).base());
        return fault;
    }
    return std::nullopt;
}

} // namespace standin
