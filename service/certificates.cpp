/*
 * Provides the TLS identity from five PEM files in a state folder, or issues a new one when they
 * do not pass as a matching set. loadOrIssueIdentity() tries loadExisting() first and falls back
 * to issueNew(), which signs a CA and three server certificates, writes them out and only then
 * fills the ServerIdentity. The CA key exists only inside issueNew(), so one unusable file means
 * replacing the whole set, and clients then have to trust the new ca.pem.
 */
#include "certificates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace standin {

namespace {

struct BioDeleter
{
    void operator()(BIO *bio) const { BIO_free(bio); }
};
using BioPtr = std::unique_ptr<BIO, BioDeleter>;

constexpr long kDaySeconds = 24 * 3600;
constexpr long kCaDays = 3650;
constexpr long kServerDays = 730;
// The expired certificate was valid for a year that ended a month ago.
constexpr long kExpiredEndedDaysAgo = 30;
constexpr long kExpiredDays = 365;
constexpr time_t kMinimumRemainingSeconds = 24 * 3600;

// Reports the oldest entry in this thread's OpenSSL error queue, then empties the queue so that
// leftovers do not turn up in a later, unrelated message.
QString openSslError(const char *what)
{
    char text[256] = "";
    ERR_error_string_n(ERR_get_error(), text, sizeof text);
    ERR_clear_error();
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QLatin1String(text));
}

PkeyPtr newKey()
{
    return PkeyPtr(EVP_EC_gen("P-256"));
}

// Sets a random 64-bit serial. The top bit is forced to 1, so it is never zero and always full
// length. X.509 wants serials to differ within one CA, and this one signs several certificates.
bool setRandomSerial(X509 *certificate)
{
    BIGNUM *serial = BN_new();
    const bool ok = serial && BN_rand(serial, 64, BN_RAND_TOP_ONE, BN_RAND_BOTTOM_ANY) == 1 &&
                    BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(certificate)) != nullptr;
    BN_free(serial);
    return ok;
}

bool addExtension(X509 *certificate, X509 *issuer, int nid, const char *value)
{
    // The context hands both certificates to the extension code: "hash" is computed from the
    // subject's public key, and "keyid:always" copies the issuer's subject key identifier. The
    // public key must therefore be set before this is called.
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION *extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension)
        return false;
    // X509_add_ext() stores a copy, so the extension made here is freed whether or not adding it
    // worked.
    const bool ok = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return ok;
}

struct Extension
{
    int nid;
    const char *value;
};

// From and until, in seconds from now.
struct Validity
{
    long from;
    long until;
};

// The end counts from now, not from the backdated start: 730 days give from = -3600 and until =
// 730 * 86400 = 63072000.
Validity validFromNowFor(long days)
{
    // An hour back, so that a clock slightly behind ours still accepts it.
    return {-3600, days * kDaySeconds};
}

// Builds and signs a certificate. With no issuer it is self-signed.
X509Ptr issue(EVP_PKEY *subjectKey, const char *commonName, Validity validity, X509 *issuer,
              EVP_PKEY *issuerKey, std::initializer_list<Extension> extensions)
{
    X509Ptr certificate(X509_new());
    if (!certificate)
        return nullptr;
    X509 *const cert = certificate.get();
    X509 *const signer = issuer ? issuer : cert;
    X509_NAME *name = X509_get_subject_name(cert);
    // The chain stops at the first failure. Version value 2 means X.509 v3, which extensions need.
    // The issuer name comes last because a self-signed certificate copies it from its own subject,
    // which must be complete by then.
    const bool ok =
        X509_set_version(cert, 2) == 1 && setRandomSerial(cert) &&
        X509_gmtime_adj(X509_getm_notBefore(cert), validity.from) != nullptr &&
        X509_gmtime_adj(X509_getm_notAfter(cert), validity.until) != nullptr &&
        X509_set_pubkey(cert, subjectKey) == 1 &&
        X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char *>("Orvane stand-in"), -1,
                                   -1, 0) == 1 &&
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char *>(commonName), -1, -1,
                                   0) == 1 &&
        X509_set_issuer_name(cert, X509_get_subject_name(signer)) == 1;
    if (!ok)
        return nullptr;
    for (const Extension &extension : extensions) {
        if (!addExtension(cert, signer, extension.nid, extension.value))
            return nullptr;
    }
    // The signature covers everything set above, so nothing may change after it. X509_sign()
    // returns the signature's size, hence the test for 0 or less.
    if (X509_sign(cert, issuerKey ? issuerKey : subjectKey, EVP_sha256()) <= 0)
        return nullptr;
    return certificate;
}

// Runs a PEM writer against a memory BIO and copies the bytes out, because the buffer goes away
// with the BIO. An empty result stands for failure, which issueNew() checks for.
template<typename WritePem> QByteArray toPem(WritePem write)
{
    BioPtr bio(BIO_new(BIO_s_mem()));
    if (!bio || !write(bio.get()))
        return QByteArray();
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, int(size));
}

// Writes through a temporary file and a rename, so that a crash never leaves half a key.
bool writeFile(const QString &path, const QByteArray &contents, mode_t mode, QString *error)
{
    // The temporary file lies beside its target because rename() only works within one file
    // system.
    const QByteArray temporary = QFile::encodeName(path + QStringLiteral(".new"));
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    // open() narrows the mode by the umask and ignores it when a ".new" file is left from before,
    // so fchmod() sets it exactly before the first byte is written.
    bool ok = fd >= 0 && ::fchmod(fd, mode) == 0;
    qsizetype written = 0;
    // write() may take fewer bytes than offered, so each round goes on from what has been written
    // so far.
    while (ok && written < contents.size()) {
        const ssize_t n = ::write(fd, contents.constData() + written, contents.size() - written);
        ok = n > 0;
        written += ok ? n : 0;
    }
    // close() can still report a failed write, so it has to succeed before the rename replaces the
    // old file.
    if (fd >= 0 && ::close(fd) != 0)
        ok = false;
    if (ok && ::rename(temporary.constData(), QFile::encodeName(path).constData()) == 0)
        return true;
    *error =
        QStringLiteral("cannot write %1: %2").arg(path, QString::fromLocal8Bit(strerror(errno)));
    ::unlink(temporary.constData());
    return false;
}

// Returns null when the file cannot be opened or copied; readCertificate() and readKey() pass that
// on as a null result.
BioPtr readBio(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray contents = file.readAll();
    BIO *bio = BIO_new(BIO_s_mem());
    if (bio && BIO_write(bio, contents.constData(), int(contents.size())) != int(contents.size())) {
        BIO_free(bio);
        return nullptr;
    }
    return BioPtr(bio);
}

X509Ptr readCertificate(const QString &path)
{
    BioPtr bio = readBio(path);
    return X509Ptr(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

PkeyPtr readKey(const QString &path)
{
    BioPtr bio = readBio(path);
    return PkeyPtr(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

// Both comparisons are strict because OpenSSL returns 0 for a time it cannot read, which then
// counts as not valid. A certificate with 23 hours left is turned down, one with 25 hours left is
// accepted.
bool validLongEnough(X509 *certificate)
{
    time_t soon = std::time(nullptr) + kMinimumRemainingSeconds;
    return X509_cmp_time(X509_get0_notAfter(certificate), &soon) > 0 &&
           X509_cmp_current_time(X509_get0_notBefore(certificate)) < 0;
}

struct Paths
{
    QString ca;
    QString server;
    QString expired;
    QString wrongHost;
    QString serverKey;
};

// Issued by the CA for the key.
bool issuedFor(X509 *certificate, X509 *ca, EVP_PKEY *key)
{
    // A null certificate simply fails, so results of failed reads can be passed in. X509_verify()
    // checks the signature alone, not the dates, which is why the expired certificate can pass
    // here and dates are tested separately.
    return certificate && X509_check_private_key(certificate, key) == 1 &&
           X509_verify(certificate, X509_get0_pubkey(ca)) == 1;
}

bool loadExisting(const Paths &paths, ServerIdentity *identity)
{
    X509Ptr ca = readCertificate(paths.ca);
    X509Ptr server = readCertificate(paths.server);
    X509Ptr expired = readCertificate(paths.expired);
    X509Ptr wrongHost = readCertificate(paths.wrongHost);
    PkeyPtr key = readKey(paths.serverKey);
    // The order matters: ca and key are tested before they are used, and issuedFor() rules out
    // null certificates before their dates are read. The expired certificate must meet the
    // opposite rule and have ended already.
    const bool usable = ca && key && issuedFor(server.get(), ca.get(), key.get()) &&
                        issuedFor(expired.get(), ca.get(), key.get()) &&
                        issuedFor(wrongHost.get(), ca.get(), key.get()) &&
                        validLongEnough(ca.get()) && validLongEnough(server.get()) &&
                        validLongEnough(wrongHost.get()) &&
                        X509_cmp_current_time(X509_get0_notAfter(expired.get())) < 0;
    // Failed reads and checks leave entries in the error queue, which openSslError() would
    // otherwise report if issuing fails later.
    ERR_clear_error();
    if (!usable)
        return false;
    identity->certificate = std::move(server);
    identity->expired = std::move(expired);
    identity->wrongHost = std::move(wrongHost);
    identity->key = std::move(key);
    identity->caFile = paths.ca;
    return true;
}

// A server certificate of the CA for the key, valid for the given names.
X509Ptr issueServer(EVP_PKEY *key, const char *commonName, Validity validity, const char *names,
                    X509 *ca, EVP_PKEY *caKey)
{
    // Clients match the host against the subject alternative names, so names decides where the
    // certificate is accepted. The authority key identifier is taken from the CA certificate,
    // which must already carry its subject key identifier.
    return issue(key, commonName, validity, ca, caKey,
                 {{NID_basic_constraints, "critical,CA:FALSE"},
                  {NID_key_usage, "critical,digitalSignature"},
                  {NID_ext_key_usage, "serverAuth"},
                  {NID_subject_key_identifier, "hash"},
                  {NID_authority_key_identifier, "keyid:always"},
                  {NID_subject_alt_name, names}});
}

QByteArray certificatePem(X509 *certificate)
{
    return toPem([&](BIO *bio) { return PEM_write_bio_X509(bio, certificate) == 1; });
}

bool issueNew(const Paths &paths, ServerIdentity *identity, QString *error)
{
    PkeyPtr caKey = newKey();
    PkeyPtr serverKey = newKey();
    if (!caKey || !serverKey) {
        *error = openSslError("cannot generate keys");
        return false;
    }
    // Null issuer and issuer key make this self-signed. pathlen:0 lets it sign server certificates
    // but no further CA beneath it.
    X509Ptr ca =
        issue(caKey.get(), "Orvane stand-in CA", validFromNowFor(kCaDays), nullptr, nullptr,
              {{NID_basic_constraints, "critical,CA:TRUE,pathlen:0"},
               {NID_key_usage, "critical,keyCertSign,cRLSign"},
               {NID_subject_key_identifier, "hash"}});
    if (!ca) {
        *error = openSslError("cannot issue the CA certificate");
        return false;
    }
    const char *const ownNames = "DNS:localhost,IP:127.0.0.1,IP:::1";
    X509Ptr server = issueServer(serverKey.get(), "localhost", validFromNowFor(kServerDays),
                                 ownNames, ca.get(), caKey.get());
    // From is -(30 + 365) * 86400 = -34128000 and until is -30 * 86400 = -2592000, both counted
    // from now.
    const Validity ended{-(kExpiredEndedDaysAgo + kExpiredDays) * kDaySeconds,
                         -kExpiredEndedDaysAgo * kDaySeconds};
    X509Ptr expired =
        issueServer(serverKey.get(), "localhost", ended, ownNames, ca.get(), caKey.get());
    // Key, CA and validity length match the good certificate, so the host name is what a client
    // has to refuse it for.
    X509Ptr wrongHost =
        issueServer(serverKey.get(), "wrong-host.invalid", validFromNowFor(kServerDays),
                    "DNS:wrong-host.invalid", ca.get(), caKey.get());
    if (!server || !expired || !wrongHost) {
        *error = openSslError("cannot issue the server certificates");
        return false;
    }
    // All PEM text is made in memory first, so a failure to encode leaves the files in the folder
    // untouched.
    const QByteArray caPem = certificatePem(ca.get());
    const QByteArray serverPem = certificatePem(server.get());
    const QByteArray expiredPem = certificatePem(expired.get());
    const QByteArray wrongHostPem = certificatePem(wrongHost.get());
    const QByteArray keyPem = toPem([&](BIO *bio) {
        return PEM_write_bio_PrivateKey(bio, serverKey.get(), nullptr, nullptr, 0, nullptr,
                                        nullptr) == 1;
    });
    if (caPem.isEmpty() || serverPem.isEmpty() || expiredPem.isEmpty() || wrongHostPem.isEmpty() ||
        keyPem.isEmpty()) {
        *error = openSslError("cannot write PEM");
        return false;
    }
    // The key first: the certificates are only worth reusing once their key is in place.
    if (!writeFile(paths.serverKey, keyPem, 0600, error) ||
        !writeFile(paths.server, serverPem, 0644, error) ||
        !writeFile(paths.expired, expiredPem, 0644, error) ||
        !writeFile(paths.wrongHost, wrongHostPem, 0644, error) ||
        !writeFile(paths.ca, caPem, 0644, error))
        return false;
    // Reached only when all five files are written. Had a write failed part way, old and new files
    // could be mixed; issuedFor() would reject such a set on the next start and a new one would be
    // issued.
    identity->certificate = std::move(server);
    identity->expired = std::move(expired);
    identity->wrongHost = std::move(wrongHost);
    identity->key = std::move(serverKey);
    identity->caFile = paths.ca;
    return true;
}

} // namespace

std::optional<CertificateKind> certificateKindFromName(const QString &name)
{
    if (name == QLatin1String("valid"))
        return CertificateKind::Valid;
    if (name == QLatin1String("expired"))
        return CertificateKind::Expired;
    if (name == QLatin1String("wrong-host"))
        return CertificateKind::WrongHost;
    return std::nullopt;
}

// The pointer stays owned by the identity, so the caller must not free it.
X509 *ServerIdentity::certificateOf(CertificateKind kind) const
{
    switch (kind) {
    case CertificateKind::Valid:
        break;
    case CertificateKind::Expired:
        return expired.get();
    case CertificateKind::WrongHost:
        return wrongHost.get();
    }
    return certificate.get();
}

bool loadOrIssueIdentity(const QString &stateDir, ServerIdentity *identity, QString *error)
{
    // Made absolute because caFile is built from it and is promised to be an absolute path.
    const QString folder = QFileInfo(stateDir).absoluteFilePath();
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot create the state folder %1").arg(folder);
        return false;
    }
    const QDir dir(folder);
    const Paths paths{dir.filePath(QStringLiteral("ca.pem")),
                      dir.filePath(QStringLiteral("server.pem")),
                      dir.filePath(QStringLiteral("server-expired.pem")),
                      dir.filePath(QStringLiteral("server-wrong-host.pem")),
                      dir.filePath(QStringLiteral("server-key.pem"))};
    // issueNew() runs only when loading failed. loadExisting() gives no reason of its own, so
    // error is set only when issuing fails too.
    return loadExisting(paths, identity) || issueNew(paths, identity, error);
}

} // namespace standin
