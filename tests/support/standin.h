#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// Runs the stand-in service for a test: starts the program named by the environment variable
// ORVANE_STANDIN on free ports with a fresh state folder, reads where it listens, and steers it
// through its control interface. The process is stopped when this object goes away.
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
    QJsonObject counters();
    void resetCounters();
    QJsonArray requests();
    void clearRequests();
    QJsonObject recorded();

private:
    // One control exchange; returns the body of a 200 answer, or nothing on failure.
    QByteArray control(const QByteArray &method, const QByteArray &path,
                       const QByteArray &body = QByteArray());
    QJsonObject controlObject(const QByteArray &method, const QByteArray &path,
                              const QByteArray &body = QByteArray());

    QString m_seedFile;
    QString m_stateDir;
    QTemporaryDir m_temporaryState;
    QProcess m_process;
    int m_port = 0;
    int m_controlPort = 0;
    QString m_caFile;
    QString m_error;
    bool m_cleanExit = false;
};
