// The client program at start: a bad program settings file stops it with a message naming the
// file and the key; a good one with a remembered login logs in to the service by itself.

#include "standin.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A complete set of settings with the same address for all four hosts, so whichever one the client
// picks leads to `host`. The failing cases start from this set and spoil a single key, which makes
// that key the one the message must name.
QJsonObject programSettings(const QString &host, const QString &caFile)
{
    return QJsonObject{
        {"FirstRunHost", host},         {"PrimaryHost", host},
        {"FallbackHost1", host},        {"FallbackHost2", host},
        {"DemoUsername", "demo"},       {"DemoPassword", ""},
        {"PushTokenPrefix", "start-"},  {"PushDeviceId", "start-device"},
        {"ApplicationTitle", "Orvane"}, {"ExtraCaFile", caFile},
        {"ConnectTimeoutMs", 5000},     {"StallTimeoutMs", 5000},
    };
}

// Returns the path, or an empty string when the file cannot be opened. The file is closed on
// return, so its content is on disk before a client is started.
QString writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(text);
    return path;
}

} // namespace

// Each test runs the real client, named by the ORVANE_CLIENT variable, as a process of its own and
// judges it from outside: exit code, error output, requests received and files left behind.
class TestStartup : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests and removed with the object, so each test uses file and home names of
    // its own.
    QTemporaryDir dir;

    // Runs the client with `arguments` in a home folder of its own.
    void startClient(QProcess &client, const QStringList &arguments, const QString &home)
    {
        // The changed variables keep the client away from the settings of whoever runs the test,
        // and an inherited ORVANE_CONFIG cannot compete with the --config argument. They must be
        // set before start(), when the process receives them.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"HOME"_qs, home);
        env.insert(u"XDG_CONFIG_HOME"_qs, home + u"/.config"_qs);
        env.insert(u"XDG_DATA_HOME"_qs, home + u"/.local/share"_qs);
        env.remove(u"ORVANE_CONFIG"_qs);
        client.setProcessEnvironment(env);
        client.start(qEnvironmentVariable("ORVANE_CLIENT"), arguments);
    }

private slots:
    void badProgramSettingsStopTheClient_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("key");
        // Nothing has to listen at this address, as the client is expected to stop over its
        // settings.
        QJsonObject wrongType = programSettings(u"https://127.0.0.1:1"_qs, QString());
        wrongType[u"StallTimeoutMs"_qs] = u"soon"_qs;
        QJsonObject missing = programSettings(u"https://127.0.0.1:1"_qs, QString());
        missing.remove(u"PrimaryHost"_qs);
        // The key stays empty here: text that cannot be parsed has no key to name, and the test
        // then checks for the path alone.
        QTest::newRow("not JSON") << QByteArray("{ hosts: none") << QString();
        QTest::newRow("value of the wrong type")
            << QJsonDocument(wrongType).toJson() << u"StallTimeoutMs"_qs;
        QTest::newRow("missing host") << QJsonDocument(missing).toJson() << u"PrimaryHost"_qs;
    }
    void badProgramSettingsStopTheClient()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, key);
        // The row's tag makes the file name, so "missing host" is written to "missing-host" and no
        // row reads another's file.
        const QString path = writeFile(
            dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-')),
            content);
        QVERIFY(!path.isEmpty());
        QProcess client;
        startClient(client, {u"--config"_qs, path}, dir.filePath(u"home-bad"_qs));
        QVERIFY(client.waitForFinished(20000));
        // Checked before the exit code, which means something only if the process did not crash.
        QCOMPARE(client.exitStatus(), QProcess::NormalExit);
        QCOMPARE(client.exitCode(), 1);
        const QString error = QString::fromUtf8(client.readAllStandardError());
        QVERIFY2(error.contains(path), qPrintable(error));
        if (!key.isEmpty())
            QVERIFY2(error.contains(key), qPrintable(error));
    }

    void missingProgramSettingsFileStopsTheClient()
    {
        QProcess client;
        // Nothing is written to this path; its absence is the case under test.
        const QString path = dir.filePath(u"nowhere.json"_qs);
        startClient(client, {u"--config"_qs, path}, dir.filePath(u"home-missing"_qs));
        QVERIFY(client.waitForFinished(20000));
        QCOMPARE(client.exitCode(), 1);
        QVERIFY(QString::fromUtf8(client.readAllStandardError()).contains(path));
    }

    void rememberedLoginAtStart()
    {
        // Has to run before the settings are written, because they carry its address and its CA
        // file.
        StandinProcess standin;
        QVERIFY(standin.start());
        const QString config =
            writeFile(dir.filePath(u"good.json"_qs),
                      QJsonDocument(programSettings(standin.urlV4(), standin.caFile())).toJson());

        // What an earlier version left: a remembered user with a plain password.
        const QString home = dir.filePath(u"home-good"_qs);
        // writeFile does not create folders, so this one must exist first.
        QVERIFY(QDir().mkpath(home + u"/Documents"_qs));
        const QJsonObject account = standin.seedAccount(u"admin"_qs);
        const QJsonObject stored{{"Host", "https://old.example"},
                                 {"SelectedSite", "0"},
                                 {"RememberMe", "1"},
                                 {"SelectedLanguage", "1"},
                                 {"Username", "admin"},
                                 {"Password", account[u"password"_qs].toString()}};
        QVERIFY(!writeFile(home + u"/Documents/OrvaneAppSettings.cfg"_qs,
                           QJsonDocument(stored).toJson())
                     .isEmpty());

        QProcess client;
        startClient(client, {u"--config"_qs, config}, home);
        QVERIFY(client.waitForStarted(10000));
        // The body of the first push token request, or an empty string while there is none. The
        // requests are fetched anew on each call, which lets the wait below poll it.
        const auto pushed = [&] {
            for (const QJsonValue r : standin.requests()) {
                if (r.toObject()[u"path"_qs].toString() == u"pushtoken"_qs)
                    return r.toObject()[u"body"_qs].toString();
            }
            return QString();
        };
        QTRY_VERIFY_WITH_TIMEOUT(!pushed().isEmpty(), 20000);
        // The body joins both sources: "start-device" and the prefix "start-" come from the
        // program settings, "admin" from the remembered login, giving the token "start-admin".
        // Spaces are form-encoded as "+".
        QCOMPARE(pushed(), u"deviceid=start-device&version=Orvane+Cloud+App+v1.0.8+-+2017-06-09"
                           "&os=3&token=start-admin&user=admin"_qs);
        // The settings file is read after the client has ended, so it is not caught half written.
        client.terminate();
        QVERIFY(client.waitForFinished(10000));

        // The login saved the settings again, now without the password in the clear.
        QFile file(home + u"/Documents/OrvaneAppSettings.cfg"_qs);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        // The tab after the colon proves the client wrote the file anew, as QJsonDocument put a
        // space there when the test wrote it.
        QVERIFY(saved.contains("\"Username\":\t\"admin\""));
        QVERIFY(!saved.contains(account[u"password"_qs].toString().toUtf8()));
    }
};

// The test itself needs no display, since the client runs as a separate process.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
