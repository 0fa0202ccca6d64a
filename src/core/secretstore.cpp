#include "core/secretstore.h"

#include "core/debuglog.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <atomic>
#include <memory>

#include <unistd.h>

#ifdef ORVANE_HAVE_KEYCHAIN
#include <QDeadlineTimer>
#include <QThread>
#include <qt6keychain/keychain.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#endif

namespace {

const QString keyringMarker = QStringLiteral("keyring:v1");
const QString sealedPrefix = QStringLiteral("aesgcm:v1:");
const QString keyFileName = QStringLiteral("OrvaneAppSettings.key");

constexpr int keyBytes = 32;
constexpr int nonceBytes = 12;
constexpr int tagBytes = 16;
// Binds a sealed value to what it is, so a blob made for anything else never opens as a
// password.
constexpr char associatedData[] = "OrvaneAppSettings.Password";

QString &keyFolderOverride()
{
    static QString folder;
    return folder;
}

SecretStore::Result failure(const QString &error)
{
    SecretStore::Result r;
    r.error = error;
    return r;
}

SecretStore::Result success(const QString &value)
{
    SecretStore::Result r;
    r.ok = true;
    r.value = value;
    return r;
}

// Wipes key bytes when they go out of scope.
struct KeyBuffer
{
    QByteArray bytes;
    ~KeyBuffer()
    {
        if (!bytes.isEmpty())
            OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
    }
};

bool readKeyFile(const QString &path, QByteArray *key, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the key file %1: %2").arg(path, file.errorString());
        return false;
    }
    *key = file.read(keyBytes + 1);
    if (key->size() != keyBytes) {
        OPENSSL_cleanse(key->data(), size_t(key->size()));
        key->clear();
        *error = QStringLiteral("the key file %1 is damaged").arg(path);
        return false;
    }
    // A key that others may read protects nothing; put it back to owner-only.
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    const QFile::Permissions groupOrOther = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                            QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if (file.permissions() & groupOrOther)
        file.setPermissions(ownerOnly);
    return true;
}

// Writes a fresh random key under a temporary name and moves it into place without replacing
// a key file that another instance wrote meanwhile.
bool createKeyFile(const QString &path, bool replaceDamaged, QByteArray *key, QString *error)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *error = QStringLiteral("cannot create the folder of the key file %1").arg(path);
        return false;
    }
    key->resize(keyBytes);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(key->data()), keyBytes) != 1) {
        *error = QStringLiteral("no random bytes for a new key");
        return false;
    }

    const QString temporary =
        QStringLiteral("%1.%2.new")
            .arg(path)
            .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFile::ReadOwner | QFile::WriteOwner)) {
        *error = QStringLiteral("cannot create the key file %1: %2").arg(path, file.errorString());
        return false;
    }
    const bool written =
        file.write(*key) == keyBytes && file.flush() && ::fsync(file.handle()) == 0;
    file.close();
    if (!written) {
        QFile::remove(temporary);
        *error = QStringLiteral("cannot write the key file %1").arg(path);
        return false;
    }
    if (replaceDamaged)
        QFile::remove(path);
    if (!QFile::rename(temporary, path)) {
        QFile::remove(temporary);
        // Another instance may have made its key at the same moment: use that one.
        return readKeyFile(path, key, error);
    }
    return true;
}

bool loadKey(bool createIfNeeded, QByteArray *key, QString *error)
{
    const QString path = SecretStore::keyFilePath();
    const QFileInfo info(path);
    if (info.exists()) {
        if (readKeyFile(path, key, error))
            return true;
        if (!createIfNeeded || !info.isFile())
            return false;
        // Whatever was sealed under a damaged key is lost already; a new key at least lets
        // this save go ahead.
        DebugLog(QStringLiteral("Secret key file damaged, making a new one"));
        return createKeyFile(path, true, key, error);
    }
    if (!createIfNeeded) {
        *error = QStringLiteral("the key file %1 does not exist").arg(path);
        return false;
    }
    return createKeyFile(path, false, key, error);
}

struct CipherContextFree
{
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

bool seal(const QByteArray &key, const QByteArray &plain, QByteArray *sealed)
{
    QByteArray out(nonceBytes + plain.size() + tagBytes, Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(out.data());
    auto *cipher = nonce + nonceBytes;
    auto *tag = cipher + plain.size();
    if (RAND_bytes(nonce, nonceBytes) != 1)
        return false;

    CipherContext ctx(EVP_CIPHER_CTX_new());
    int associatedLength = 0;
    int length = 0;
    int finalLength = 0;
    const bool ok =
        ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, nonceBytes, nullptr) == 1 &&
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr,
                           reinterpret_cast<const unsigned char *>(key.constData()), nonce) == 1 &&
        EVP_EncryptUpdate(ctx.get(), nullptr, &associatedLength,
                          reinterpret_cast<const unsigned char *>(associatedData),
                          int(sizeof associatedData - 1)) == 1 &&
        EVP_EncryptUpdate(ctx.get(), cipher, &length,
                          reinterpret_cast<const unsigned char *>(plain.constData()),
                          int(plain.size())) == 1 &&
        length == plain.size() &&
        EVP_EncryptFinal_ex(ctx.get(), cipher + length, &finalLength) == 1 && finalLength == 0 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, tagBytes, tag) == 1;
    if (ok)
        *sealed = out;
    return ok;
}

bool unseal(const QByteArray &key, const QByteArray &sealed, QByteArray *plain)
{
    if (sealed.size() < nonceBytes + tagBytes)
        return false;
    const auto *nonce = reinterpret_cast<const unsigned char *>(sealed.constData());
    const auto *cipher = nonce + nonceBytes;
    const int cipherLength = int(sealed.size()) - nonceBytes - tagBytes;
    // The tag control takes a non-const pointer even for setting; hand it a copy.
    QByteArray tag = sealed.right(tagBytes);

    QByteArray out(cipherLength, Qt::Uninitialized);
    CipherContext ctx(EVP_CIPHER_CTX_new());
    int associatedLength = 0;
    int length = 0;
    int finalLength = 0;
    const bool ok =
        ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, nonceBytes, nullptr) == 1 &&
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr,
                           reinterpret_cast<const unsigned char *>(key.constData()), nonce) == 1 &&
        EVP_DecryptUpdate(ctx.get(), nullptr, &associatedLength,
                          reinterpret_cast<const unsigned char *>(associatedData),
                          int(sizeof associatedData - 1)) == 1 &&
        (cipherLength == 0 ||
         EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &length,
                           cipher, cipherLength) == 1) &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, tagBytes, tag.data()) == 1
        // Fails when the tag does not match: a changed value or another key.
        && EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(out.data()) + length,
                               &finalLength) == 1;
    if (ok)
        *plain = out;
    return ok;
}

SecretStore::Result protectWithKeyFile(const QString &secret)
{
    KeyBuffer key;
    QString error;
    if (!loadKey(true, &key.bytes, &error))
        return failure(error);
    QByteArray sealed;
    if (!seal(key.bytes, secret.toUtf8(), &sealed))
        return failure(QStringLiteral("sealing the password failed"));
    return success(sealedPrefix + QString::fromLatin1(sealed.toBase64()));
}

SecretStore::Result revealWithKeyFile(const QString &stored)
{
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(sealedPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return failure(QStringLiteral("the stored password is not valid base64"));
    KeyBuffer key;
    QString error;
    if (!loadKey(false, &key.bytes, &error))
        return failure(error);
    QByteArray plain;
    if (!unseal(key.bytes, *decoded, &plain))
        return failure(QStringLiteral("the stored password does not open with this user's key"));
    QString secret = QString::fromUtf8(plain);
    OPENSSL_cleanse(plain.data(), size_t(plain.size()));
    return success(secret);
}

// False once the keyring failed to answer in this run; it is not asked again.
std::atomic<bool> keyringUsable{true};
// True when this run stored the password in the keyring, asked to and got no answer (the write
// may still land), or read it from there.
std::atomic<bool> keyringHoldsSecret{false};
// What the keyring holds, so that saving the settings for another reason (a new selected
// site) does not write the same password again. Touched on the user interface thread only.
QString &keyringSecret()
{
    static QString secret;
    return secret;
}

KeyringBackend *&testKeyring()
{
    static KeyringBackend *backend = nullptr;
    return backend;
}

#ifdef ORVANE_HAVE_KEYCHAIN

const QString keyringService = QStringLiteral("Orvane Cloud");
const QString keyringKey = QStringLiteral("OrvaneAppSettings/Password");
// Long enough for a keyring daemon to start on demand; a missing one fails at once.
constexpr int keyringTimeoutMs = 5000;

// QtKeychain's jobs are asynchronous and its job queue is a single object bound to the thread
// that first used it. All jobs therefore run on one helper thread with its own event loop; the
// caller waits on a condition variable, so nothing else of the program runs meanwhile.
class KeyringThread : public KeyringBackend
{
public:
    static KeyringThread *instance()
    {
        static KeyringThread *thread = [] {
            auto *t = new KeyringThread;
            qAddPostRoutine(&KeyringThread::shutDown);
            return t;
        }();
        return thread;
    }

    Outcome run(Op op, const QString &secret) override
    {
        struct Shared
        {
            std::mutex mutex;
            std::condition_variable done;
            Outcome outcome;
        };
        auto shared = std::make_shared<Shared>();
        start(op, secret, [shared](QKeychain::Job *j) {
            std::lock_guard<std::mutex> lock(shared->mutex);
            shared->outcome.answered = true;
            shared->outcome.ok = j->error() == QKeychain::NoError;
            shared->outcome.notFound = j->error() == QKeychain::EntryNotFound;
            shared->outcome.error = j->errorString();
            if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(j))
                shared->outcome.text = read->textData();
            shared->done.notify_all();
        });

        std::unique_lock<std::mutex> lock(shared->mutex);
        shared->done.wait_for(lock, std::chrono::milliseconds(keyringTimeoutMs),
                              [&] { return shared->outcome.answered; });
        Outcome outcome = shared->outcome;
        if (!outcome.answered)
            outcome.error = QStringLiteral("the keyring did not answer");
        return outcome;
    }

    void post(Op op) override
    {
        if (m_context)
            start(op, QString(), [](QKeychain::Job *) {});
    }

private:
    template<typename Finished> void start(Op op, const QString &secret, Finished finished)
    {
        QMetaObject::invokeMethod(
            m_context,
            [op, secret, finished] {
                QKeychain::Job *job = nullptr;
                if (op == Op::Read) {
                    job = new QKeychain::ReadPasswordJob(keyringService);
                } else if (op == Op::Write) {
                    auto *write = new QKeychain::WritePasswordJob(keyringService);
                    write->setTextData(secret);
                    job = write;
                } else {
                    job = new QKeychain::DeletePasswordJob(keyringService);
                }
                job->setKey(keyringKey);
                // Never let the library fall back to a plain settings file of its own.
                job->setInsecureFallback(false);
                job->setAutoDelete(true);
                QObject::connect(job, &QKeychain::Job::finished, job, finished);
                job->start();
            },
            Qt::QueuedConnection);
    }

    KeyringThread()
    {
        m_thread = new QThread;
        m_thread->setObjectName(QStringLiteral("keyring"));
        m_context = new QObject;
        m_context->moveToThread(m_thread);
        m_thread->start();
    }

    static void shutDown()
    {
        KeyringThread *self = instance();
        self->m_thread->quit();
        // A keyring call that never came back keeps its thread; leaving the objects alive
        // is better than destroying a running thread.
        if (self->m_thread->wait(QDeadlineTimer(2000))) {
            delete self->m_context;
            delete self->m_thread;
            self->m_context = nullptr;
            self->m_thread = nullptr;
        }
    }

    QThread *m_thread = nullptr;
    QObject *m_context = nullptr;
};

#endif

// The keyring in use: a test's, else the system's when the build has one, else none.
KeyringBackend *keyring()
{
    if (testKeyring())
        return testKeyring();
#ifdef ORVANE_HAVE_KEYCHAIN
    if (QCoreApplication::instance() &&
        qEnvironmentVariable("ORVANE_NO_KEYRING") != QLatin1String("1"))
        return KeyringThread::instance();
#endif
    return nullptr;
}

bool keyringWanted()
{
    return keyringUsable.load() && keyring() != nullptr;
}

void keyringFailed(const QString &error)
{
    if (keyringUsable.exchange(false))
        DebugLog(QStringLiteral("Keyring not available, using the key file: ") + error);
}

} // namespace

SecretStore::Result SecretStore::protect(const QString &secret)
{
    if (secret.isEmpty())
        return success(QString());
    if (keyringWanted()) {
        if (keyringHoldsSecret.load() && keyringSecret() == secret)
            return success(keyringMarker);
        const auto outcome = keyring()->run(KeyringBackend::Op::Write, secret);
        if (outcome.answered && outcome.ok) {
            keyringHoldsSecret = true;
            keyringSecret() = secret;
            return success(keyringMarker);
        }
        // A write that did not answer in time may still land later.
        if (!outcome.answered)
            keyringHoldsSecret = true;
        keyringSecret().clear();
        keyringFailed(outcome.error);
    }
    return protectWithKeyFile(secret);
}

SecretStore::Result SecretStore::reveal(const QString &stored)
{
    if (stored.startsWith(sealedPrefix))
        return revealWithKeyFile(stored);
    if (stored != keyringMarker)
        return success(stored);
    if (!keyringWanted())
        return failure(QStringLiteral("the password is in the keyring, which is not in use"));
    const auto outcome = keyring()->run(KeyringBackend::Op::Read, QString());
    if (outcome.answered && outcome.ok) {
        keyringHoldsSecret = true;
        keyringSecret() = outcome.text;
        return success(outcome.text);
    }
    if (!outcome.answered || !outcome.notFound)
        keyringFailed(outcome.error);
    return failure(QStringLiteral("the password could not be read from the keyring: ") +
                   outcome.error);
}

bool SecretStore::isProtected(const QString &stored)
{
    return stored == keyringMarker || stored.startsWith(sealedPrefix);
}

void SecretStore::forget()
{
    if (!keyringHoldsSecret.load())
        return;
    KeyringBackend *const backend = keyring();
    if (!backend)
        return;
    if (!keyringUsable.load()) {
        // The keyring failed earlier, but a write it never answered may have landed since:
        // the deletion is sent all the same, without waiting on a keyring known to hang.
        backend->post(KeyringBackend::Op::Delete);
        keyringHoldsSecret = false;
        keyringSecret().clear();
        return;
    }
    const auto outcome = backend->run(KeyringBackend::Op::Delete, QString());
    if (outcome.answered && (outcome.ok || outcome.notFound)) {
        keyringHoldsSecret = false;
        keyringSecret().clear();
        return;
    }
    // Still held as far as anyone knows: the next forget sends the deletion again.
    keyringFailed(outcome.error);
}

QString SecretStore::keyFilePath()
{
    QString folder = keyFolderOverride();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(folder).absoluteFilePath(keyFileName);
}

void SecretStore::setKeyFolder(const QString &folder)
{
    keyFolderOverride() = folder;
}

void SecretStore::setKeyringBackend(KeyringBackend *backend)
{
    testKeyring() = backend;
    keyringUsable = true;
    keyringHoldsSecret = false;
    keyringSecret().clear();
}

bool SecretStore::keyringBuiltIn()
{
#ifdef ORVANE_HAVE_KEYCHAIN
    return true;
#else
    return false;
#endif
}
