// The password in the keyring, with a fake keyring standing in for the system's: it must never
// linger there once the settings stop holding it, even after the keyring stopped answering.

#include "api/handler.h"
#include "api/savedsettings.h"
#include "core/secretstore.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

class FakeKeyring : public KeyringBackend
{
public:
    Outcome run(Op op, const QString &secret) override
    {
        ran.append(op);
        Outcome outcome;
        if (silent || (op == Op::Write && silentWrites)) {
            // No answer in time; a write still lands later (see landLateWrite).
            if (op == Op::Write)
                lateWrite = secret;
            outcome.error = QStringLiteral("the keyring did not answer");
            return outcome;
        }
        outcome.answered = true;
        if (op == Op::Write) {
            held = secret;
            outcome.ok = true;
        } else if (op == Op::Read) {
            outcome.ok = !held.isNull();
            outcome.notFound = held.isNull();
            outcome.text = held;
        } else {
            outcome.ok = !held.isNull();
            outcome.notFound = held.isNull();
            held = QString();
        }
        return outcome;
    }
    void post(Op op) override
    {
        posted.append(op);
        if (op == Op::Delete)
            held = QString();
    }
    void landLateWrite() { held = lateWrite; }

    bool silent = false;
    bool silentWrites = false;
    QString held; // null: nothing stored
    QString lateWrite;
    QList<Op> ran;
    QList<Op> posted;
};

} // namespace

class TestSecretStore : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    FakeKeyring keyring;

private slots:
    void init()
    {
        TestSupport::isolateDebugLog();
        keyring = FakeKeyring();
        SecretStore::setKeyringBackend(&keyring);
        SecretStore::setKeyFolder(dir.filePath(u"appdata"_qs));
        SetSettingsFolder(dir.filePath(u"documents"_qs));
    }
    void cleanup()
    {
        SecretStore::setKeyringBackend(nullptr);
        SecretStore::setKeyFolder(QString());
    }

    void keyringRoundTripAndForget()
    {
        const SecretStore::Result stored = SecretStore::protect(u"pass word"_qs);
        QVERIFY(stored.ok);
        QCOMPARE(stored.value, u"keyring:v1"_qs);
        QCOMPARE(keyring.held, u"pass word"_qs);
        QCOMPARE(SecretStore::reveal(stored.value).value, u"pass word"_qs);
        SecretStore::forget();
        QVERIFY(keyring.held.isNull());
        QVERIFY(keyring.posted.isEmpty());
        // Nothing held any more: a second forget asks nothing.
        const qsizetype calls = keyring.ran.size();
        SecretStore::forget();
        QCOMPARE(keyring.ran.size(), calls);
    }

    void timedOutWriteIsStillDeleted_data()
    {
        QTest::addColumn<bool>("throughSettings");
        QTest::newRow("forget") << false;
        QTest::newRow("remember me switched off") << true;
    }
    void timedOutWriteIsStillDeleted()
    {
        QFETCH(bool, throughSettings);
        keyring.silentWrites = true;
        const SecretStore::Result stored = SecretStore::protect(u"pass word"_qs);
        // The key file took over, and the keyring is no longer asked...
        QVERIFY(stored.ok);
        QVERIFY(stored.value.startsWith(u"aesgcm:v1:"_qs));
        QCOMPARE(SecretStore::reveal(stored.value).value, u"pass word"_qs);
        // ...but the write it never answered lands after all.
        keyring.landLateWrite();
        QCOMPARE(keyring.held, u"pass word"_qs);

        if (throughSettings) {
            auto h = TestSupport::offlineHandler();
            h->session().setRememberMe(false);
            h->session().setUsername(u"anna"_qs);
            SaveSettings(*h);
        } else {
            SecretStore::forget();
        }
        QCOMPARE(keyring.posted, QList<KeyringBackend::Op>{KeyringBackend::Op::Delete});
        QVERIFY(keyring.held.isNull());
        // The failed keyring is not waited on again.
        QCOMPARE(keyring.ran, QList<KeyringBackend::Op>{KeyringBackend::Op::Write});
    }

    void unansweredDeleteIsSentAgain()
    {
        QVERIFY(SecretStore::protect(u"pw"_qs).ok);
        keyring.silent = true;
        SecretStore::forget(); // no answer: the keyring counts as failed
        keyring.silent = false;
        QCOMPARE(keyring.held, u"pw"_qs);
        SecretStore::forget();
        QCOMPARE(keyring.posted, QList<KeyringBackend::Op>{KeyringBackend::Op::Delete});
        QVERIFY(keyring.held.isNull());
    }
};

QTEST_GUILESS_MAIN(TestSecretStore)
#include "tst_secretstore.moc"
