#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Runs the stand-in service for a test: starts the program named by the environment variable
// ORVANE_STANDIN on free ports with a fresh state folder, reads where it listens, and steers it
// through its control interface. The process is stopped when this object goes away.
//
// The simulation does not run by itself (--sim-interval 0): the demo sites change only when a
// test asks (simulate(), setAddress(), or the API), so that what a test reads is what it made.
//
// Control calls are plain blocking HTTP/1.0 exchanges on a socket: they never run an event
// loop, so no unrelated queued event of the test can slip in while one is in progress. A failed
// call leaves its reason in errorString() (and an empty result).
class StandinProcess
{
public:
    // seedFile: accounts and data to start from (default: the seed beside the program).
    // stateDir: where the certificates live (default: a temporary folder of this object).
    explicit StandinProcess(const QString &seedFile = QString(),
                            const QString &stateDir = QString());
    ~StandinProcess();
    StandinProcess(const StandinProcess &) = delete;
    StandinProcess &operator=(const StandinProcess &) = delete;

    // Program arguments given after the defaults, so that they win over them (for example
    // {"--scale", "2:500"} or {"--sim-interval", "1"}). Takes effect at the next start().
    void setExtraArguments(const QStringList &arguments) { m_extraArguments = arguments; }

    // Starts the program and waits (at most 20 s) until it accepts connections.
    bool start();
    // Asks the program to end (SIGTERM) and waits for it; true when it exited on its own with
    // status 0.
    bool stop();

    int port() const { return m_port; }
    int controlPort() const { return m_controlPort; }
    QString caFile() const { return m_caFile; }
    QString stateDir() const;
    QString seedFile() const;
    QString urlV4() const;
    QString urlV6() const;
    QString urlLocalhost() const;
    QString errorString() const { return m_error; }

    // The seed entry of an account ("user", "password", "Email", "SMS", "Rights"), so that tests
    // log in without writing a password into code.
    QJsonObject seedAccount(const QString &user) const;

    void injectFault(const QJsonObject &fault);
    void clearFaults();
    void setTls13Only(bool on);
    // The server certificate shown from the next handshake on: "valid", "expired" (chains to
    // the CA, validity ended) or "wrong-host" (chains to the CA, names only
    // wrong-host.invalid).
    void setCertificate(const QString &kind);
    QJsonObject counters();
    void resetCounters();
    QJsonArray requests();
    void clearRequests();
    QJsonObject recorded();
    // Every API route: {"method", "pattern" (a regular expression over the raw path after the
    // API prefix), "session" (whether it needs one)}.
    QJsonArray routes();

    // Runs simulation steps now; returns the changes, each {"site", "address", "code",
    // "LastTimestamp"}.
    QJsonArray simulate(int steps);
    // An address as the API shows it; empty when there is none.
    QJsonObject address(int site, const QString &address);
    // A site's alarm notification rules as the API lists them: {"actions": [...],
    // "receivers": [...]}; empty when there is no such site.
    QJsonObject alarmRules(int site);
    // The users of a customer as the API lists them, in the order made; empty when the
    // customer has none.
    QJsonArray users(const QString &customer);
    // The sites of a customer in the order the service holds them, each {"SiteID", "Name",
    // "Description", "Location", "SiteType", "InfoText", "AddressCount"}; empty when the
    // customer has none.
    QJsonArray sites(const QString &customer);
    // Sets an address's "StatusList" and/or "Name" (the members of change) as if its installation
    // had reported them, with a new time stamp; returns the address as it is now.
    QJsonObject setAddress(int site, const QString &address, const QJsonObject &change);

private:
    // One control exchange; returns the body of a 200 answer, or nothing on failure.
    QByteArray control(const QByteArray &method, const QByteArray &path,
                       const QByteArray &body = QByteArray());
    QJsonObject controlObject(const QByteArray &method, const QByteArray &path,
                              const QByteArray &body = QByteArray());

    QString m_seedFile;
    QString m_stateDir;
    QStringList m_extraArguments;
    QTemporaryDir m_temporaryState;
    QProcess m_process;
    int m_port = 0;
    int m_controlPort = 0;
    QString m_caFile;
    QString m_error;
    bool m_cleanExit = false;
};
