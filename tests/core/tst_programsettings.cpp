// The program settings file: what a good file gives, and that every bad file is refused with
// a message naming the file and the key to blame.

#include "core/programsettings.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Gives the baseline that the tests alter one key at a time, so every value here must pass on its
// own: hosts are https addresses that end after the port, and the time-outs are positive whole
// numbers. "_comment" is the one key that stands for no setting; the load has to accept it, while
// an unknown key such as "ExtraCAFile" is refused. validFileGivesEveryValue() repeats these values
// as literals, so a change here must be made there too.
QJsonObject validObject()
{
    return QJsonObject{
        {"PrimaryHost", "https://[::1]:8443"},
        {"FallbackHost1", "https://127.0.0.1:8443"},
        {"FallbackHost2", "https://localhost:8443"},
        {"FirstRunHost", "https://[::1]:8443"},
        {"DemoUsername", "demo"},
        {"DemoPassword", "demo-pass"},
        {"PushTokenPrefix", "desktop-"},
        {"PushDeviceId", "device-1"},
        {"KnownServerAddresses", QJsonArray{"10.0.0.1", "cloud.example"}},
        {"KnownServerPrefix", "ABC"},
        {"ZelkWebsite", "www.zelk.example"},
        {"OrvaneWebsite", "www.orvane.example"},
        {"SupportEmail", "support@orvane.example"},
        {"SocialPage", "https://social.example/orvane"},
        {"ProfessionalPage", "https://pro.example/orvane"},
        {"CopyrightText", "Copyright \u00a9 Orvane"},
        {"CountryText", "Sverige"},
        {"ApplicationTitle", "Zelk Cloud"},
        {"ExtraCaFile", "state/ca.pem"},
        {"ConnectTimeoutMs", 2500},
        {"StallTimeoutMs", 7000},
        {"_comment", "ignored"},
    };
}

} // namespace

// Writes settings files into a temporary folder, hands their paths to LoadProgramSettings() and
// checks which half of the result is filled: the settings for a good file, the error text for a
// bad one. Most tests start from validObject(), change it and store it through write(). Qt Test
// calls init() before every test function and every data row, so no row sees a file from an
// earlier one. shippedFileLoads() reads from the source tree instead, and pathChoice() loads
// nothing and checks only which path is chosen.
class TestProgramSettings : public QObject
{
    Q_OBJECT

private:
    // Stops the whole run with qFatal() on failure, because QVERIFY leaves a function with a plain
    // return and cannot be used in one that returns a value. A short write counts as a failure
    // too.
    QString write(const QByteArray &content, const QString &name = QStringLiteral("p.json"))
    {
        // The name may hold a subfolder, as in "sub/p.json", but opening a file creates no
        // folders, so the caller has to make it first.
        const QString path = m_dir->filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write the test file %s", qPrintable(path));
        // The file is flushed and closed as it goes out of scope here, so the caller finds the
        // full content under the returned path.
        return path;
    }
    QString write(const QJsonObject &object) { return write(QJsonDocument(object).toJson()); }

    // Replacing the pointer in init() destroys the previous folder object, which removes that
    // folder and its files from the disk.
    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    // Covers a straight copy of each value. ExtraCaFile is not compared here because loading turns
    // it into an absolute path; caFileIsResolvedAgainstTheSettingsFolder() covers it.
    void validFileGivesEveryValue()
    {
        const QString path = write(validObject());
        const ProgramSettingsResult result = LoadProgramSettings(path);
        // Checked before the settings so that a refusal prints its own message. The next check
        // returns from the test when the settings are unset, which keeps the dereference after it
        // valid.
        QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
        QVERIFY(result.settings);
        const ProgramSettings &s = *result.settings;
        QCOMPARE(s.PrimaryHost, u"https://[::1]:8443"_qs);
        QCOMPARE(s.FallbackHost1, u"https://127.0.0.1:8443"_qs);
        QCOMPARE(s.FallbackHost2, u"https://localhost:8443"_qs);
        QCOMPARE(s.FirstRunHost, u"https://[::1]:8443"_qs);
        QCOMPARE(s.DemoUsername, u"demo"_qs);
        QCOMPARE(s.DemoPassword, u"demo-pass"_qs);
        QCOMPARE(s.PushTokenPrefix, u"desktop-"_qs);
        QCOMPARE(s.PushDeviceId, u"device-1"_qs);
        QCOMPARE(s.KnownServerAddresses, QStringList({u"10.0.0.1"_qs, u"cloud.example"_qs}));
        QCOMPARE(s.KnownServerPrefix, u"ABC"_qs);
        QCOMPARE(s.ZelkWebsite, u"www.zelk.example"_qs);
        QCOMPARE(s.OrvaneWebsite, u"www.orvane.example"_qs);
        QCOMPARE(s.SupportEmail, u"support@orvane.example"_qs);
        QCOMPARE(s.SocialPage, u"https://social.example/orvane"_qs);
        QCOMPARE(s.ProfessionalPage, u"https://pro.example/orvane"_qs);
        QCOMPARE(s.CopyrightText, u"Copyright \u00a9 Orvane"_qs);
        QCOMPARE(s.CountryText, u"Sverige"_qs);
        QCOMPARE(s.ApplicationTitle, u"Zelk Cloud"_qs);
        // The two time-outs differ from each other, so values read into the wrong member would
        // show.
        QCOMPARE(s.ConnectTimeoutMs, 2500);
        QCOMPARE(s.StallTimeoutMs, 7000);
    }

    void optionalKeysKeepTheirDefaults()
    {
        QJsonObject object = validObject();
        // All seven keys go in one pass, so the load must succeed without any of them, not just
        // with one missing.
        for (const char *key :
             {"KnownServerAddresses", "KnownServerPrefix", "ZelkWebsite", "CopyrightText",
              "ExtraCaFile", "ConnectTimeoutMs", "StallTimeoutMs"})
            object.remove(QLatin1String(key));
        const ProgramSettingsResult result = LoadProgramSettings(write(object));
        QVERIFY2(result.settings, qPrintable(result.error));
        // The expected time-outs come from a default-constructed object, so the test holds when
        // the defaults are changed.
        const ProgramSettings defaults;
        QVERIFY(result.settings->KnownServerAddresses.isEmpty());
        QVERIFY(result.settings->KnownServerPrefix.isEmpty());
        QVERIFY(result.settings->ExtraCaFile.isEmpty());
        QCOMPARE(result.settings->ConnectTimeoutMs, defaults.ConnectTimeoutMs);
        QCOMPARE(result.settings->StallTimeoutMs, defaults.StallTimeoutMs);
    }

    // A relative CA file belongs to the folder of the settings file, not to wherever the
    // program happened to be started.
    void caFileIsResolvedAgainstTheSettingsFolder_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected"); // relative to the settings file's folder
        QTest::newRow("relative") << u"state/ca.pem"_qs << u"state/ca.pem"_qs;
        QTest::newRow("relative with ..") << u"../elsewhere/ca.pem"_qs << u"../elsewhere/ca.pem"_qs;
        // An empty expectation means that the given path must come back unchanged, since an
        // absolute path has nothing to be resolved against.
        QTest::newRow("absolute") << u"/etc/orvane/ca.pem"_qs << QString();
    }
    void caFileIsResolvedAgainstTheSettingsFolder()
    {
        QFETCH(QString, given);
        QFETCH(QString, expected);
        // write() does not create folders, so "sub" must exist before the settings file goes into
        // it.
        QVERIFY(QDir(m_dir->path()).mkpath(u"sub"_qs));
        QJsonObject object = validObject();
        object.insert(u"ExtraCaFile"_qs, given);
        const QString path = write(QJsonDocument(object).toJson(), u"sub/p.json"_qs);

        // Start from another folder so a path taken relative to the working folder shows.
        const QString previous = QDir::currentPath();
        // The working folder belongs to the whole process. It is put back straight after the load
        // and before any check, because a failing check returns at once and would leave later
        // tests running in the root folder.
        QDir::setCurrent(QDir::rootPath());
        const ProgramSettingsResult result = LoadProgramSettings(path);
        QDir::setCurrent(previous);

        QVERIFY2(result.settings, qPrintable(result.error));
        // For "../elsewhere/ca.pem" the joined path is <temp>/sub/../elsewhere/ca.pem, which
        // cleanPath() shortens to <temp>/elsewhere/ca.pem. The loader must give the shortened
        // form, as the texts are compared exactly.
        const QString want =
            expected.isEmpty() ? given : QDir::cleanPath(m_dir->path() + u"/sub/"_qs + expected);
        QCOMPARE(result.settings->ExtraCaFile, want);
    }

    void unreadableFileIsRefused_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << QByteArray() << u"cannot be read"_qs;
        QTest::newRow("not JSON") << QByteArray("PrimaryHost = https://x") << u"not valid JSON"_qs;
        QTest::newRow("cut short")
            << QByteArray("{\"PrimaryHost\": \"https://x\"") << u"not valid JSON"_qs;
        // This is valid JSON with the wrong top level, so it needs a different reason from the two
        // rows before it.
        QTest::newRow("an array") << QByteArray("[\"https://x\"]") << u"one JSON object"_qs;
    }
    void unreadableFileIsRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        // init() has just made an empty folder, so "absent.json" cannot exist in it.
        const QString path =
            content.isEmpty() ? m_dir->filePath(u"absent.json"_qs) : write(content);
        const ProgramSettingsResult result = LoadProgramSettings(path);
        QVERIFY(!result.settings);
        QVERIFY2(result.error.contains(path), qPrintable(result.error));
        QVERIFY2(result.error.contains(reason), qPrintable(result.error));
    }

    // Each row changes one key of a good file; the message must name the file and that key.
    void badValueIsRefusedNamingTheKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value"); // undefined: the key is left out

        // Undefined can serve as the marker because no value read from a JSON file is ever
        // undefined; null would be a real value.
        const QJsonValue absent(QJsonValue::Undefined);
        QTest::newRow("primary host missing") << u"PrimaryHost"_qs << absent;
        QTest::newRow("first fallback missing") << u"FallbackHost1"_qs << absent;
        QTest::newRow("first-run host missing") << u"FirstRunHost"_qs << absent;
        QTest::newRow("demo user missing") << u"DemoUsername"_qs << absent;
        QTest::newRow("demo password missing") << u"DemoPassword"_qs << absent;
        QTest::newRow("push device missing") << u"PushDeviceId"_qs << absent;
        QTest::newRow("push prefix missing") << u"PushTokenPrefix"_qs << absent;
        QTest::newRow("title missing") << u"ApplicationTitle"_qs << absent;
        // A required text that is present but empty is refused just like a missing one.
        QTest::newRow("title empty") << u"ApplicationTitle"_qs << QJsonValue(u""_qs);
        // QTest checks the type of each cell against its column, so the number has to be wrapped
        // in a QJsonValue.
        QTest::newRow("host as a number") << u"PrimaryHost"_qs << QJsonValue(8443);
        QTest::newRow("host without https")
            << u"FallbackHost2"_qs << QJsonValue(u"http://127.0.0.1:8443"_qs);
        QTest::newRow("host with a path")
            << u"PrimaryHost"_qs << QJsonValue(u"https://[::1]:8443/api"_qs);
        // Even a lone slash after the port is refused and not trimmed.
        QTest::newRow("host with closing slash")
            << u"PrimaryHost"_qs << QJsonValue(u"https://[::1]:8443/"_qs);
        QTest::newRow("demo user as a list") << u"DemoUsername"_qs << QJsonValue(QJsonArray{"a"});
        QTest::newRow("website as true") << u"OrvaneWebsite"_qs << QJsonValue(true);
        // A single text is not taken as a list with one entry.
        QTest::newRow("servers as a text")
            << u"KnownServerAddresses"_qs << QJsonValue(u"10.0.0.1"_qs);
        QTest::newRow("servers with a number")
            << u"KnownServerAddresses"_qs << QJsonValue(QJsonArray{"10.0.0.1", 3});
        // Texts are not converted to numbers, and the next row shows that 2.5 is not rounded to a
        // whole number either.
        QTest::newRow("time-out as a text") << u"ConnectTimeoutMs"_qs << QJsonValue(u"10000"_qs);
        QTest::newRow("time-out with a fraction") << u"StallTimeoutMs"_qs << QJsonValue(2.5);
        QTest::newRow("time-out zero") << u"ConnectTimeoutMs"_qs << QJsonValue(0);
        QTest::newRow("time-out negative") << u"StallTimeoutMs"_qs << QJsonValue(-5);
        QTest::newRow("CA file as a number") << u"ExtraCaFile"_qs << QJsonValue(1);
        // validObject() has no key in this spelling, so the insert adds it beside the correct
        // "ExtraCaFile". The load must fail on the extra key alone, which shows that key names are
        // compared with letter case.
        QTest::newRow("misspelt key") << u"ExtraCAFile"_qs << QJsonValue(u"ca.pem"_qs);
    }
    void badValueIsRefusedNamingTheKey()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QJsonObject object = validObject();
        if (value.isUndefined())
            object.remove(key);
        else
            object.insert(key, value);
        const QString path = write(object);

        const ProgramSettingsResult result = LoadProgramSettings(path);
        QVERIFY(!result.settings);
        QVERIFY2(result.error.contains(path), qPrintable(result.error));
        // The key is looked for with its double quotes, so the message must quote it exactly and a
        // longer name that contains it does not count.
        QVERIFY2(result.error.contains(u'"' + key + u'"'), qPrintable(result.error));
    }

    // The file that ships with the client must load, and point at the stand-in on this machine.
    void shippedFileLoads()
    {
        // The shipped file is found only through this variable, so without it the test is skipped
        // and not failed.
        const QString source = qEnvironmentVariable("ORVANE_SOURCE_DIR");
        if (source.isEmpty())
            QSKIP("ORVANE_SOURCE_DIR is not set (run through ctest)");
        const QString path = source + u"/config/orvane-client.json"_qs;
        const ProgramSettingsResult result = LoadProgramSettings(path);
        QVERIFY2(result.settings, qPrintable(result.error));
        const ProgramSettings &s = *result.settings;
        QVERIFY(s.PrimaryHost.startsWith(u"https://["_qs));
        QCOMPARE(s.FirstRunHost, s.PrimaryHost);
        QVERIFY(!s.DemoUsername.isEmpty());
        QVERIFY(!s.DemoPassword.isEmpty());
        // The path is resolved against the config folder, the one that holds the settings file.
        // Only the text is compared; the certificate file itself need not exist.
        QCOMPARE(s.ExtraCaFile, QDir::cleanPath(source + u"/config/standin-state/ca.pem"_qs));
    }

    void pathChoice_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("expected"); // empty: the file that ships with the client
        QTest::newRow("argument wins")
            << u"/a/given.json"_qs << u"/b/env.json"_qs << u"/a/given.json"_qs;
        QTest::newRow("environment next") << QString() << u"/b/env.json"_qs << u"/b/env.json"_qs;
        QTest::newRow("shipped file last") << QString() << QString() << QString();
    }
    void pathChoice()
    {
        QFETCH(QString, argument);
        QFETCH(QString, environment);
        QFETCH(QString, expected);
        // qgetenv() gives a null array for an unset variable and an empty one for a variable set
        // to nothing. The isNull() test below relies on that to restore the exact earlier state.
        const QByteArray saved = qgetenv("ORVANE_CONFIG");
        // A row without an environment value has to clear the variable, or one set in the
        // developer's own shell would decide the result.
        if (environment.isEmpty())
            qunsetenv("ORVANE_CONFIG");
        else
            qputenv("ORVANE_CONFIG", environment.toUtf8());
        // The variable is restored right after this call and before the first check, since a
        // failing check would return and leave the changed value to later tests.
        const QString chosen = ProgramSettingsPath(argument);
        if (saved.isNull())
            qunsetenv("ORVANE_CONFIG");
        else
            qputenv("ORVANE_CONFIG", saved);

        if (!expected.isEmpty()) {
            QCOMPARE(chosen, expected);
            return;
        }
        // No copy lies beside the test program, so the installed location is named.
        const QString appDir = QCoreApplication::applicationDirPath();
        // Guards the assumption behind the next check, so that a stray copy beside the program is
        // reported as such and not as a wrong path.
        QVERIFY(!QFile::exists(appDir + u"/orvane-client.json"_qs));
        // With the program in /usr/bin, the expected path is
        // /usr/share/orvane-client/orvane-client.json.
        QCOMPARE(chosen,
                 QDir::cleanPath(appDir + u"/../share/orvane-client/orvane-client.json"_qs));
    }
};

// The generated main() creates a QCoreApplication, which applicationDirPath() in pathChoice()
// needs.
QTEST_GUILESS_MAIN(TestProgramSettings)
#include "tst_programsettings.moc"
