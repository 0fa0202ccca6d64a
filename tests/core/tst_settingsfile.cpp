// The user's settings file: what is written and in which form, what loading does with good,
// old and damaged files, the language choice, the automatic login, and that the password
// never reaches the disk readable.
//
// Every test works in its own temporary folder: documents folder, key folder and debug log.

#include "api/handler.h"
#include "api/savedsettings.h"
#include "api/session.h"
#include "core/debuglog.h"
#include "core/secretstore.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The four hosts differ from each other, so a test can tell from the host alone which one was
// chosen. All are loopback addresses, so no request leaves the machine.
ProgramSettings fakeProgram()
{
    // Nothing listens on port 1, so a login that goes out fails on its own.
    ProgramSettings p;
    p.FirstRunHost = QStringLiteral("https://127.0.0.3:1");
    p.PrimaryHost = QStringLiteral("https://[::1]:1");
    p.FallbackHost1 = QStringLiteral("https://127.0.0.1:1");
    p.FallbackHost2 = QStringLiteral("https://127.0.0.2:1");
    p.DemoUsername = QStringLiteral("demo");
    p.PushTokenPrefix = QStringLiteral("test-");
    p.PushDeviceId = QStringLiteral("test-device");
    p.ConnectTimeoutMs = 2000;
    p.StallTimeoutMs = 2000;
    return p;
}

// Matches the form SaveSettings writes, with a tab after the colon. Compact JSON such as
// "Password":"x" does not match, so a hand-written file counts as having no stored password until
// the program has saved it again.
const QRegularExpression storedPasswordPattern(QStringLiteral("\"Password\":\t\"([^\"]*)\""));

} // namespace

// Most tests follow one path: put a settings file in place, by SaveSettings or byte for byte,
// start a fresh handler on it, and compare the session, the log and the file afterwards. The
// handler is replaced between saving and loading, so a value can only come back through the file.
// The folders, the key folder and the system language are global settings of the program; init()
// points them at the test's own folder and cleanup() puts them back, which makes the tests
// independent of their order.
class TestSettingsFile : public QObject
{
    Q_OBJECT

private:
    // Made anew for each test and removed with everything in it; the documents, key and log
    // folders all lie below it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Handler> m_handler;

    QString documents() const { return m_dir->filePath(QStringLiteral("documents")); }
    // Asks the program instead of building the path, so it follows SetSettingsFolder() when a test
    // moves the folder, while documents() stays where it was.
    QString settingsPath() const { return SettingsFilePath(); }

    // Replaces the handler with a new one, as a restart of the program would. A reference from an
    // earlier call is dangling afterwards, so take what is needed from the old handler first.
    Handler &newHandler()
    {
        // Without this the new handler would be built while the old one still lives, because the
        // assignment below destroys the old one last.
        m_handler.reset();
        m_handler = std::make_unique<Handler>(fakeProgram());
        // Polling would add requests and log lines of its own to those the tests count.
        m_handler->pollTimer().stop();
        return *m_handler;
    }

    // Writes the bytes as given, so a test can store text that SaveSettings would not produce: a
    // byte-order mark, broken JSON, numbers instead of strings.
    void writeSettings(const QByteArray &content)
    {
        // Tests may call this before any save has made the folder.
        QDir().mkpath(documents());
        QFile file(settingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(content), content.size());
    }

    // A file that cannot be opened reads as empty, the same as an empty file.
    QByteArray readSettings() const
    {
        QFile file(settingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The protected password as it stands in the file; empty when there is none.
    QString storedPassword() const
    {
        const auto match = storedPasswordPattern.match(QString::fromUtf8(readSettings()));
        return match.hasMatch() ? match.captured(1) : QString();
    }

    // Counts whole messages that are equal to the text, not messages containing it. For a message
    // with a varying end, use TestSupport::logMessagesStartingWith().
    static int logCount(const QString &message)
    {
        return int(TestSupport::logMessages().count(message));
    }

    // What the program's start does with the settings file: read it, then log in with a
    // remembered password.
    static void startWith(Handler &handler)
    {
        // The order matters: the login decides from the session values that loading has just
        // filled in.
        LoadSettings(handler);
        LoginWithRememberedPassword(handler);
    }

    // Counts requests by their log lines, as nothing answers them here. The log spans the whole
    // test, so the requests of every handler since init() add up.
    static int loginRequests()
    {
        int count = 0;
        // The prefix finds all queued POSTs; the path "login" between semicolons picks the logins
        // among them.
        for (const QString &m : TestSupport::logMessagesStartingWith(u"Add HTTP POST"_qs))
            count += m.contains(u"): 0;login;"_qs) ? 1 : 0;
        return count;
    }

    // A file written by SaveSettings for a remembered user.
    void saveRemembered(const QString &user, const QString &password, int site = 0)
    {
        // Goes through a handler of its own and drops it at the end, so a following start can take
        // the values from nowhere but the file. Any handler the caller had is gone as well.
        Handler &h = newHandler();
        h.SetHost(h.program().PrimaryHost);
        h.session().setRememberMe(true);
        h.session().setUsername(user);
        h.session().setPassword(password);
        h.selection().setSiteId(site);
        h.session().setLanguage(0);
        SaveSettings(h);
        m_handler.reset();
    }

private slots:
    void initTestCase()
    {
        // Keeps Qt's standard locations away from the real ones of whoever runs the tests.
        QStandardPaths::setTestModeEnabled(true);
        // With the keyring out of use, passwords are protected under the key file and stored as
        // "aesgcm:v1:...". One test lifts this for a single save.
        qputenv("ORVANE_NO_KEYRING", "1");
    }

    void init()
    {
        // Must come first, as every folder set below is a path inside it.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        DebugLogSetFolder(m_dir->filePath(QStringLiteral("log")));
        SetSettingsFolder(documents());
        SecretStore::setKeyFolder(m_dir->filePath(QStringLiteral("appdata")));
        // A fixed system language makes the results the same on every machine: a file without a
        // language choice ends at 1, English, unless a test sets another provider.
        SetSystemLanguageProvider([] { return QStringLiteral("en"); });
    }

    void cleanup()
    {
        // The handler goes before the folders are reset and the directory is removed, so nothing
        // is still working with them by then.
        m_handler.reset();
        SetSystemLanguageProvider({});
        SecretStore::setKeyFolder(QString());
        SetSettingsFolder(QString());
        m_dir.reset();
    }

    void roundTrip_data()
    {
        QTest::addColumn<int>("remember");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("site");
        QTest::addColumn<int>("language");
        // The rows cover letters outside ASCII, characters that JSON must escape (quote,
        // backslash, tab), and a user who is not remembered.
        QTest::newRow("Swedish letters") << 1 << u"\u00c5sa \u00e4lg-\u00f6berg"_qs
                                         << u"l\u00f6sen-\u00e5\u00e4"_qs << 1234 << 0;
        QTest::newRow("quotes and backslash") << 1 << u"o\"brien\\\t"_qs << u"p\"w\\x"_qs << 7 << 1;
        QTest::newRow("not remembered") << 0 << u"\u00f6rjan"_qs << u"secret-pw"_qs << 99 << 1;
    }
    void roundTrip()
    {
        QFETCH(int, remember);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(int, site);
        QFETCH(int, language);
        {
            // The inner block ends the life of this reference before newHandler() below destroys
            // the handler behind it.
            Handler &h = newHandler();
            h.SetHost(h.program().FallbackHost2);
            h.session().setRememberMe(remember == 1);
            h.session().setUsername(user);
            h.session().setPassword(password);
            h.selection().setSiteId(site);
            h.session().setLanguage(language);
            SaveSettings(h);
        }
        QCOMPARE(logCount(u"SaveSettings Error"_qs), 0);

        Handler &h = newHandler();
        startWith(h);
        QCOMPARE(h.session().rememberMe(), remember == 1);
        // Without "remember me" the name and password do not survive, but site and language do:
        // the last row comes back with an empty user, site 99 and language 1.
        QCOMPARE(h.session().username(), remember ? user : QString());
        QCOMPARE(h.session().password(), remember ? password : QString());
        QCOMPARE(h.selection().siteId(), site);
        QCOMPARE(h.session().language(), language);
        QCOMPARE(logCount(u"LoadSettings error"_qs), 0);
    }

    // The file as cJSON's formatted printer writes it: members in order, tabs, all strings.
    void fileText_data()
    {
        QTest::addColumn<int>("remember");
        QTest::addColumn<QByteArray>("expected");
        // Numbers are written as strings, so site 42 becomes "42". The user name and password are
        // missing as members, not present with an empty value.
        QTest::newRow("not remembered: no user name, no password")
            << 0
            << QByteArray("{\n"
                          "\t\"Host\":\t\"https://[::1]:1\",\n"
                          "\t\"SelectedSite\":\t\"42\",\n"
                          "\t\"RememberMe\":\t\"0\",\n"
                          "\t\"SelectedLanguage\":\t\"255\"\n"
                          "}");
        QTest::newRow("remembered") << 1
                                    << QByteArray("{\n"
                                                  "\t\"Host\":\t\"https://[::1]:1\",\n"
                                                  "\t\"SelectedSite\":\t\"42\",\n"
                                                  "\t\"RememberMe\":\t\"1\",\n"
                                                  "\t\"SelectedLanguage\":\t\"255\",\n"
                                                  "\t\"Username\":\t\"\xc3\x85sa\",\n"
                                                  "\t\"Password\":\t\"<protected>\"\n"
                                                  "}");
    }
    void fileText()
    {
        QFETCH(int, remember);
        QFETCH(QByteArray, expected);
        Handler &h = newHandler();
        h.SetHost(h.program().PrimaryHost);
        h.selection().setSiteId(42);
        h.session().setRememberMe(remember == 1);
        // 255 means that no language was chosen. Saving keeps it as it is; the system language is
        // looked up when loading.
        h.session().setLanguage(255);
        h.session().setUsername(u"\u00c5sa"_qs);
        h.session().setPassword(u"pw-1234"_qs);
        SaveSettings(h);

        QString text = QString::fromUtf8(readSettings());
        const QString stored = storedPassword();
        if (remember) {
            // The protected form differs on every save, so it cannot be part of the expected text.
            // Its form is checked here, then a fixed word replaces it and the rest is compared
            // exactly.
            QVERIFY2(SecretStore::isProtected(stored), qPrintable(text));
            text.replace(stored, u"<protected>"_qs);
        }
        QCOMPARE(text.toUtf8(), expected);
    }

    // Loading reads what is there, logs it, and always starts on the primary host.
    void loadReadsValues_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("site");
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("members");
        // The last column counts the members of the JSON object: five here, and one in the row
        // that has just a site.
        QTest::newRow("fallback host stored")
            << QByteArray("{\"Host\":\"https://127.0.0.1:1\",\"SelectedSite\":\"5\","
                          "\"RememberMe\":\"0\",\"SelectedLanguage\":\"0\",\"Username\":\"kim\"}")
            << u"kim"_qs << 5 << 0 << 5;
        // A file with plain numbers loads like one with strings; 77 and "77" give the same site.
        QTest::newRow("second fallback, integers as numbers")
            << QByteArray("{\"Host\":\"https://127.0.0.2:1\",\"SelectedSite\":77,"
                          "\"RememberMe\":0,\"SelectedLanguage\":1}")
            << QString() << 77 << 1 << 4;
        // A missing language counts as 255 and is then settled by the system language, here "en",
        // which gives 1.
        QTest::newRow("no host at all")
            << QByteArray("{\"SelectedSite\":\"3\"}") << QString() << 3 << 1 << 1;
        // The three bytes in front of the brace must be skipped, or the parser would reject the
        // whole file.
        QTest::newRow("byte-order mark")
            << QByteArray("\xef\xbb\xbf{\"Host\":\"x\",\"Username\":\"\xc3\xa5ke\"}")
            << u"\u00e5ke"_qs << 0 << 1 << 2;
    }
    void loadReadsValues()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, user);
        QFETCH(int, site);
        QFETCH(int, language);
        QFETCH(int, members);
        writeSettings(content);
        Handler &h = newHandler();
        // Starts from a value other than zero, so that the 0 checked below can only come from
        // loading.
        h.setHostAttempt(2);
        startWith(h);

        // The stored host is read but not used: a fallback, no host and "x" all end at the primary
        // host.
        QCOMPARE(h.host(), h.program().PrimaryHost);
        QCOMPARE(h.hostAttempt(), 0);
        QCOMPARE(h.session().username(), user);
        QCOMPARE(h.selection().siteId(), site);
        QCOMPARE(h.session().language(), language);

        QStringList log = TestSupport::logMessages();
        // The spelling is that of the log message and has to match it exactly.
        const qsizetype first = log.indexOf(u"Openening "_qs + settingsPath());
        QVERIFY2(first >= 0, qPrintable(log.join(u'\n')));
        // The language is logged before the system language is consulted, so a file without the
        // member logs 255 although the session ends at 1.
        const QStringList expected{
            u"Json-ini Item Size: "_qs + QString::number(members),
            u"Host: "_qs + h.program().PrimaryHost,
            u"Username: "_qs + QString::fromLatin1(user.toLatin1()),
            u"RememberMe: 0"_qs,
            u"SelectedLanguage: "_qs +
                QString::number(content.contains("SelectedLanguage") ? language : 255),
            u"SelectedSite: "_qs + QString::number(site),
        };
        // Takes the six lines straight after the opening message, so an extra line between them or
        // another order fails too.
        QCOMPARE(log.mid(first + 1, expected.size()), expected);
    }

    void languageChoice_data()
    {
        // The text goes into the JSON unchanged, so a row also chooses the type: "\"255\"" is a
        // string, "255" a number.
        QTest::addColumn<QByteArray>("stored"); // the JSON value, or empty for no member
        QTest::addColumn<QString>("system");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("fromSystem");
        // Just 0 and 1 count as a choice. Anything else, such as 255, 7, -1 or no member, is
        // decided by the system: "sv" and "sw" give 0, other languages 1.
        QTest::newRow("not set, Swedish system") << QByteArray("\"255\"") << u"sv"_qs << 0 << true;
        QTest::newRow("not set, sw system") << QByteArray("\"255\"") << u"sw"_qs << 0 << true;
        QTest::newRow("not set, English system") << QByteArray("\"255\"") << u"en"_qs << 1 << true;
        QTest::newRow("not set, German system") << QByteArray("\"255\"") << u"de"_qs << 1 << true;
        QTest::newRow("number 255, Swedish system") << QByteArray("255") << u"sv"_qs << 0 << true;
        QTest::newRow("unknown 7, Swedish system") << QByteArray("\"7\"") << u"sv"_qs << 0 << true;
        QTest::newRow("unknown -1, English system")
            << QByteArray("\"-1\"") << u"en"_qs << 1 << true;
        QTest::newRow("no member, Swedish system") << QByteArray() << u"sv"_qs << 0 << true;
        QTest::newRow("Swedish kept on English system")
            << QByteArray("\"0\"") << u"en"_qs << 0 << false;
        QTest::newRow("English kept on Swedish system")
            << QByteArray("1") << u"sv"_qs << 1 << false;
    }
    void languageChoice()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, system);
        QFETCH(int, expected);
        QFETCH(bool, fromSystem);
        // The provider stays set until cleanup(), after this function has returned, so it needs
        // its own copy of the text.
        SetSystemLanguageProvider([system] { return system; });
        // With the number 255 this gives {"RememberMe":"0","SelectedLanguage":255}; an empty value
        // leaves the member out altogether.
        const QByteArray content =
            stored.isEmpty() ? QByteArray("{\"RememberMe\":\"0\"}")
                             : "{\"RememberMe\":\"0\",\"SelectedLanguage\":" + stored + "}";
        writeSettings(content);
        Handler &h = newHandler();
        startWith(h);

        QCOMPARE(h.session().language(), expected);
        // The system language is noted only when it decided; a kept choice leaves it empty.
        QCOMPARE(h.session().systemLanguage(), fromSystem ? system : QString());
        QCOMPARE(logCount(u"No Language Set: WIN32"_qs), fromSystem ? 1 : 0);
        QCOMPARE(logCount(u"Selecting System Language: "_qs + system), fromSystem ? 1 : 0);
        // The choice reaches the file only with the next save.
        QCOMPARE(readSettings(), content);
    }

    void automaticLogin_data()
    {
        QTest::addColumn<int>("remember");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("logins");
        // A login needs a user name and a password of at least two characters each, and
        // "RememberMe" equal to 1. The value 2 is not taken as yes.
        QTest::newRow("remembered") << 1 << u"erik"_qs << u"l\u00f6sen"_qs << 1;
        QTest::newRow("two characters each") << 1 << u"ab"_qs << u"cd"_qs << 1;
        QTest::newRow("one-character user name") << 1 << u"e"_qs << u"l\u00f6sen"_qs << 0;
        QTest::newRow("one-character password") << 1 << u"erik"_qs << u"x"_qs << 0;
        QTest::newRow("no password") << 1 << u"erik"_qs << QString() << 0;
        QTest::newRow("not remembered") << 0 << u"erik"_qs << u"l\u00f6sen"_qs << 0;
        QTest::newRow("remember set to 2") << 2 << u"erik"_qs << u"l\u00f6sen"_qs << 0;
    }
    void automaticLogin()
    {
        QFETCH(int, remember);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(int, logins);
        {
            Handler &h = newHandler();
            // Saved as remembered in every row, because otherwise the file would hold neither name
            // nor password to load.
            h.session().setRememberMe(true);
            h.session().setUsername(user);
            h.session().setPassword(password);
            SaveSettings(h);
            m_handler.reset();
        }
        // Change only "RememberMe" in the saved file, keeping the protected password.
        QByteArray content = readSettings();
        // Relies on the exact text SaveSettings writes, tab included. For 1 the replacement
        // changes nothing.
        content.replace("\"RememberMe\":\t\"1\"",
                        "\"RememberMe\":\t\"" + QByteArray::number(remember) + '"');
        writeSettings(content);

        Handler &h = newHandler();
        startWith(h);
        QCOMPARE(logCount(u"LOGIN"_qs), logins);
        QCOMPARE(loginRequests(), logins);
        // Name and password are loaded in every row, even with "RememberMe" at 0; what the rows
        // decide is whether they are used for a login.
        QCOMPARE(h.session().username(), user);
        QCOMPARE(h.session().password(), password);
    }

    void passwordIsNeverOnDisk()
    {
        const QString password = u"Hemligt-L\u00f6senord-42"_qs;
        saveRemembered(u"erik"_qs, password);
        const QByteArray first = readSettings();
        const QString firstStored = storedPassword();

        QVERIFY2(firstStored.startsWith(u"aesgcm:v1:"_qs), first.constData());
        // The password has a letter outside ASCII, which is two bytes in UTF-8 and one in Latin-1,
        // so each encoding is looked for separately. The plain ASCII start, checked last, would
        // also give away a password whose other letters were escaped.
        QVERIFY(!first.contains(password.toUtf8()));
        QVERIFY(!first.contains(password.toLatin1()));
        QVERIFY(!first.contains(password.toUtf8().toBase64()));
        QVERIFY(!first.contains("Hemligt"));

        struct stat keyStat
        {};
        QCOMPARE(::stat(QFile::encodeName(SecretStore::keyFilePath()).constData(), &keyStat), 0);
        // The mask removes the file type bits; what remains must be read and write for the owner
        // and nothing else.
        QCOMPARE(int(keyStat.st_mode & 0777), 0600);
        QFile key(SecretStore::keyFilePath());
        QVERIFY(key.open(QIODevice::ReadOnly));
        // 32 bytes make a 256-bit key, stored raw without any header or encoding.
        QCOMPARE(key.readAll().size(), 32);

        // Each save seals with a fresh nonce: the same password never looks the same twice.
        saveRemembered(u"erik"_qs, password);
        QVERIFY(storedPassword() != firstStored);
        QVERIFY(!readSettings().contains("Hemligt"));
    }

    void plainPasswordOfAnOlderClientIsReadAndThenProtected()
    {
        // Written by hand in compact form, with a password that lacks the "aesgcm:v1:" prefix and
        // is therefore taken as plain text.
        writeSettings("{\"Host\":\"https://[::1]:1\",\"SelectedSite\":\"0\",\"RememberMe\":\"1\","
                      "\"SelectedLanguage\":\"1\",\"Username\":\"erik\","
                      "\"Password\":\"gammalt-pw\"}");
        Handler &h = newHandler();
        startWith(h);
        QCOMPARE(h.session().password(), u"gammalt-pw"_qs);
        QCOMPARE(logCount(u"LoadSettings error"_qs), 0);
        // The automatic login saved the settings before its request: now protected.
        QCOMPARE(loginRequests(), 1);
        // The test makes no save itself: the login at the start did it, and the plain text is gone
        // from the file as a result.
        QVERIFY(SecretStore::isProtected(storedPassword()));
        QVERIFY(!readSettings().contains("gammalt-pw"));

        // A second start reads the protected form, which shows that the conversion kept the
        // password.
        Handler &again = newHandler();
        startWith(again);
        QCOMPARE(again.session().password(), u"gammalt-pw"_qs);
    }

    // A file that is not a settings object stops the reading where it failed; what was read
    // stays, and the program goes on with the language choice.
    void unreadableContent_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("host");
        QTest::newRow("plain text") << QByteArray("Host=https://x") << QString() << QString();
        QTest::newRow("array") << QByteArray("[\"Host\", \"x\"]") << QString() << QString();
        // The text is no valid JSON, so nothing is taken from it, not even the complete host in
        // front of the break.
        QTest::newRow("cut short") << QByteArray("{\"Host\":\"https://old:1\",\"Username\":\"bo")
                                   << QString() << QString();
        // This one parses. Host and user name are taken, then "abc" stops the reading, so neither
        // "RememberMe" nor the password has any effect.
        QTest::newRow("site not an integer")
            << QByteArray("{\"Host\":\"https://old:1\",\"Username\":\"berit\","
                          "\"SelectedSite\":\"abc\",\"RememberMe\":\"1\",\"Password\":\"pw-old\"}")
            << u"berit"_qs << u"https://old:1"_qs;
        QTest::newRow("site an object")
            << QByteArray("{\"Username\":\"berit\",\"SelectedSite\":{},\"RememberMe\":\"1\"}")
            << u"berit"_qs << QString();
        // A fraction is refused and not cut down to 0, which would have chosen Swedish.
        QTest::newRow("language a fraction")
            << QByteArray("{\"Username\":\"berit\",\"SelectedLanguage\":0.5,\"RememberMe\":\"1\"}")
            << u"berit"_qs << QString();
    }
    void unreadableContent()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, user);
        QFETCH(QString, host);
        writeSettings(content);
        Handler &h = newHandler();
        startWith(h);

        QCOMPARE(logCount(u"LoadSettings error"_qs), 1);
        QCOMPARE(h.session().username(), user);
        // The switch to the primary host comes at the end of a complete load, so here the host is
        // the stored one, or empty where the file gave none.
        QCOMPARE(h.host(), host);
        QCOMPARE(h.selection().siteId(), 0);
        QVERIFY(!h.session().rememberMe());
        // The values are logged after all of them have been read, so a load that stops early logs
        // none.
        QVERIFY(TestSupport::logMessagesStartingWith(u"Host: "_qs).isEmpty());
        // The language choice runs even after a failed load and falls back to the system's "en".
        QCOMPARE(h.session().language(), 1);
        QCOMPARE(loginRequests(), 0);
        // A damaged file is left as found; starting the program does not overwrite it.
        QCOMPARE(readSettings(), content);
    }

    void damagedProtectedPassword_data()
    {
        QTest::addColumn<QString>("damage");
        // The names fall into two groups: some replace the stored value in the settings file, the
        // others leave it alone and spoil the key file it depends on.
        QTest::newRow("one byte changed") << u"flip"_qs;
        QTest::newRow("not base64") << u"garbage"_qs;
        QTest::newRow("too short") << u"short"_qs;
        QTest::newRow("key file gone") << u"no key"_qs;
        QTest::newRow("another user's key") << u"other key"_qs;
        QTest::newRow("key file cut short") << u"short key"_qs;
        QTest::newRow("keyring marker, keyring not in use") << u"keyring"_qs;
    }
    void damagedProtectedPassword()
    {
        QFETCH(QString, damage);
        saveRemembered(u"erik"_qs, u"secret-pw"_qs, 31);
        const QString stored = storedPassword();
        QVERIFY(stored.startsWith(u"aesgcm:v1:"_qs));

        QString replacement = stored;
        if (damage == u"flip") {
            // The prefix "aesgcm:v1:" is 10 characters long; what follows is the base64 text.
            QByteArray blob = QByteArray::fromBase64(stored.mid(10).toLatin1());
            // Flips a single bit. Length and base64 stay valid, so nothing but the authentication
            // of AES-GCM can notice the change.
            blob[blob.size() / 2] = char(blob[blob.size() / 2] ^ 0x01);
            replacement = u"aesgcm:v1:"_qs + QString::fromLatin1(blob.toBase64());
        } else if (damage == u"garbage") {
            replacement = u"aesgcm:v1:***not base64***"_qs;
        } else if (damage == u"short") {
            // Decodes without trouble to ten bytes, so it is the length that must be refused.
            replacement = u"aesgcm:v1:"_qs + QString::fromLatin1(QByteArray(10, 'x').toBase64());
        } else if (damage == u"keyring") {
            // This value is a mere marker and contains no password; with the keyring switched off
            // there is nowhere to fetch it from.
            replacement = u"keyring:v1"_qs;
        } else {
            QFile key(SecretStore::keyFilePath());
            if (damage == u"no key") {
                QVERIFY(key.remove());
            } else {
                QVERIFY(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
                // The first has the right length of 32 bytes but is the wrong key, so opening the
                // password fails; the second, with 5 bytes, is no usable key at all.
                key.write(damage == u"other key" ? QByteArray(32, '\x5a') : QByteArray(5, 'k'));
            }
        }
        QByteArray content = readSettings();
        // In the key file cases the replacement equals the stored text, so the settings file keeps
        // its content.
        content.replace(stored.toLatin1(), replacement.toLatin1());
        writeSettings(content);

        Handler &h = newHandler();
        startWith(h);
        // Unlike a bad number, a password that cannot be opened costs just the password. The load
        // still runs to its end, which is why the host below is the primary one.
        QCOMPARE(logCount(u"LoadSettings error"_qs), 1);
        QVERIFY(h.session().password().isEmpty());
        // The rest of the file is still read.
        QCOMPARE(h.session().username(), u"erik"_qs);
        QCOMPARE(h.selection().siteId(), 31);
        QCOMPARE(h.host(), h.program().PrimaryHost);
        QCOMPARE(loginRequests(), 0);
    }

    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("documents folder below a regular file") << u"folder is a file"_qs;
        QTest::newRow("settings path is a folder") << u"path is a folder"_qs;
        QTest::newRow("read-only documents folder") << u"read-only"_qs;
    }
    void failedWriteKeepsTheOldFile()
    {
        QFETCH(QString, failure);
        // Differs from what the save below would write, so an overwritten file is recognised.
        const QByteArray old("{\n\t\"Host\":\t\"https://old:1\"\n}");
        writeSettings(old);

        QString folder = documents();
        if (failure == u"folder is a file") {
            const QString blocker = m_dir->filePath(u"blocker"_qs);
            QFile file(blocker);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // No folder can be made below a regular file, so the save fails before there is any
            // place to write to.
            folder = blocker + u"/documents"_qs;
            SetSettingsFolder(folder);
        } else if (failure == u"path is a folder") {
            QVERIFY(QFile::remove(settingsPath()));
            // A folder now holds the name of the settings file, and a file cannot be renamed over
            // it.
            QVERIFY(QDir().mkpath(settingsPath()));
        } else {
            // Permission bits do not stop root, so the save would succeed and the case could not
            // be tested.
            if (::geteuid() == 0)
                QSKIP("root writes into read-only folders");
            // The folder can still be entered and listed, but no file can be created or renamed in
            // it.
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }

        Handler &h = newHandler();
        h.SetHost(h.program().PrimaryHost);
        h.session().setRememberMe(true);
        h.session().setUsername(u"erik"_qs);
        h.session().setPassword(u"secret-pw"_qs);
        SaveSettings(h);
        // Write permission is needed again for the temporary directory to be removed in cleanup().
        QFile::setPermissions(documents(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QCOMPARE(logCount(u"SaveSettings Error"_qs), 1);
        // Each case leaves something different at the settings path. Where the folder was moved
        // below the blocker, the path no longer points at the old file, and the listing below is
        // what covers it.
        if (failure == u"path is a folder")
            QVERIFY(QFileInfo(settingsPath()).isDir());
        else if (failure != u"folder is a file")
            QCOMPARE(readSettings(), old);
        // No temporary file is left behind, and the password went nowhere.
        const QStringList left =
            QDir(documents()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        // The one entry is the old file or, in the second case, the folder that took its name. A
        // leftover temporary file would be a second entry.
        QCOMPARE(left, QStringList{u"OrvaneAppSettings.cfg"_qs});
    }

    void saveReplacesTheFileWhole()
    {
        // Writing in place would show through a second name of the same file; a save that
        // writes a new file and renames it over the old one leaves the old bytes there, so a
        // crash halfway can never leave a half-written settings file.
        const QByteArray old("{\n\t\"Host\":\t\"https://old:1\"\n}");
        writeSettings(old);
        const QString link = m_dir->filePath(u"settings-link"_qs);
        // A hard link, not a symbolic one: both names refer to the same file on disk, and the link
        // keeps that file when the settings path is given a new one.
        QCOMPARE(::link(QFile::encodeName(settingsPath()).constData(),
                        QFile::encodeName(link).constData()),
                 0);
        Handler &h = newHandler();
        h.SetHost(u"https://new:2"_qs);
        SaveSettings(h);
        QVERIFY(readSettings().contains("https://new:2"));
        QFile linked(link);
        QVERIFY(linked.open(QIODevice::ReadOnly));
        // The old bytes under the second name show that the save did not write into the existing
        // file.
        QCOMPARE(linked.readAll(), old);
    }

    void filesAreForTheUserAlone()
    {
        // An older version left a settings file that everyone could read.
        writeSettings("{\n\t\"Host\":\t\"https://old:1\"\n}");
        // Saving must not carry these permissions over to the new file.
        QVERIFY(QFile::setPermissions(settingsPath(), QFileDevice::ReadOwner |
                                                          QFileDevice::WriteOwner |
                                                          QFileDevice::ReadOther));
        Handler &h = newHandler();
        h.session().setRememberMe(true);
        h.session().setUsername(u"erik"_qs);
        h.session().setPassword(u"secret-pw"_qs);
        SaveSettings(h);
        QVERIFY(!storedPassword().isEmpty());
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ReadOther | QFileDevice::WriteOther;
        // The key file needs the same protection, since whoever can read both files can recover
        // the password.
        for (const QString &path : {settingsPath(), SecretStore::keyFilePath()}) {
            // A missing file has no permissions and would pass the comparison below, so its
            // existence is checked first.
            QVERIFY2(QFile::exists(path), qPrintable(path));
            QCOMPARE(QFile::permissions(path) & others, QFileDevice::Permissions());
        }
    }

    void unprotectablePasswordIsLeftOutAndTheRestSaved()
    {
        writeSettings("{\n\t\"Host\":\t\"https://old:1\"\n}");
        // No keyring in tests, and the key file cannot be made: nothing can protect it.
        const QString blocker = m_dir->filePath(u"keyblocker"_qs);
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The key folder would lie below a regular file and cannot be created. This has to be set
        // before the save, which is when a key is needed.
        SecretStore::setKeyFolder(blocker + u"/appdata"_qs);

        Handler &h = newHandler();
        h.SetHost(h.program().PrimaryHost);
        h.session().setRememberMe(true);
        h.selection().setSiteId(17);
        h.session().setLanguage(0);
        h.session().setUsername(u"erik"_qs);
        h.session().setPassword(u"secret-pw"_qs);
        SaveSettings(h);

        QVERIFY(!readSettings().contains("secret-pw"));
        QCOMPARE(storedPassword(), QString());
        // Leaving the password out is not an error of the save: it gets its own message, and the
        // other members are written as usual.
        QCOMPARE(logCount(u"SaveSettings Error"_qs), 0);
        QCOMPARE(logCount(u"SaveSettings: password left out"_qs), 1);
        QCOMPARE(TestSupport::logMessagesStartingWith(u"Settings file: "_qs).size(), 1);

        Handler &again = newHandler();
        startWith(again);
        QCOMPARE(again.selection().siteId(), 17);
        QCOMPARE(again.session().language(), 0);
        // "Remember me" stays on with the user name, so the next start lacks nothing but the
        // password, and without one there is no automatic login.
        QVERIFY(again.session().rememberMe());
        QCOMPARE(again.session().username(), u"erik"_qs);
        QCOMPARE(again.session().password(), QString());
        QCOMPARE(loginRequests(), 0);
    }

    void noUsableFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("readError");
        // An empty file opens normally and is therefore no read error. It is not reported as
        // damaged either, so all three rows expect no "LoadSettings error".
        QTest::newRow("no file") << u"missing"_qs << true;
        QTest::newRow("empty file") << u"empty"_qs << false;
        QTest::newRow("a folder in its place") << u"folder"_qs << true;
    }
    void noUsableFile()
    {
        QFETCH(QString, kind);
        QFETCH(bool, readError);
        if (kind == u"empty")
            writeSettings(QByteArray());
        else if (kind == u"folder")
            QVERIFY(QDir().mkpath(settingsPath()));

        Handler &h = newHandler();
        startWith(h);
        const QStringList log = TestSupport::logMessages();
        QVERIFY(log.contains(u"Openening "_qs + settingsPath()));
        QCOMPARE(logCount(u"Error reading config file"_qs), readError ? 1 : 0);
        QCOMPARE(logCount(u"LoadSettings error"_qs), 0);
        // With no settings read, loading does not choose the primary host, in contrast to a file
        // that merely lacks the member.
        QVERIFY(h.host().isEmpty());
        QCOMPARE(h.session().language(), 1);
        QCOMPARE(loginRequests(), 0);
        // Starting does not create the file; that is left to the first save.
        QCOMPARE(QFileInfo::exists(settingsPath()), kind != u"missing");
    }

    // With keyring support built in and no keyring service to answer, the password still ends
    // up protected, under the key file, and saving does not wait for an answer forever.
    void noKeyringServiceFallsBackToTheKeyFile()
    {
        if (!SecretStore::keyringBuiltIn())
            QSKIP("built without keyring support");
        // Point every keyring backend at a bus that does not exist, so that a keyring of the
        // developer's own session is never touched.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/orvane-test-bus");
        // The desktop's variables can steer the choice of a keyring, so they are neutralised along
        // with the bus address.
        qputenv("XDG_CURRENT_DESKTOP", "none");
        qunsetenv("KDE_FULL_SESSION");
        qunsetenv("KDE_SESSION_VERSION");
        // Lets the keyring be tried during the next save; the variable is set again right after
        // it, so the later load works from the key file alone.
        qunsetenv("ORVANE_NO_KEYRING");
        saveRemembered(u"erik"_qs, u"secret-pw"_qs);
        qputenv("ORVANE_NO_KEYRING", "1");

        QCOMPARE(logCount(u"SaveSettings Error"_qs), 0);
        // Shows that the keyring really was tried and failed. Without this line the test would
        // also pass if it had been skipped from the start.
        QVERIFY(!TestSupport::logMessagesStartingWith(u"Keyring not available"_qs).isEmpty());
        QVERIFY(storedPassword().startsWith(u"aesgcm:v1:"_qs));
        Handler &h = newHandler();
        h.session().setRememberMe(false);
        startWith(h);
        // The fallback is complete only if the password can be read back as well, here by a new
        // handler with the keyring off.
        QCOMPARE(h.session().password(), u"secret-pw"_qs);
    }
};

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
