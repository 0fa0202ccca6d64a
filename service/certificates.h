#pragma once

#include <QString>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <optional>

namespace standin {

struct X509Deleter
{
    void operator()(X509 *certificate) const { X509_free(certificate); }
};
struct PkeyDeleter
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
using X509Ptr = std::unique_ptr<X509, X509Deleter>;
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyDeleter>;

// Which server certificate the API listeners show. Besides the good one, two that a client must
// refuse although they chain to the trusted CA: one whose validity has ended, and one issued
// for a host name the client never asks for.
enum class CertificateKind { Valid, Expired, WrongHost };

// "valid", "expired", "wrong-host"; nothing for any other text.
std::optional<CertificateKind> certificateKindFromName(const QString &name);

// The stand-in's TLS identity: a server certificate for localhost, 127.0.0.1 and ::1, issued by
// a CA of its own whose certificate the client is told to trust, and the two certificates a
// client must refuse, issued by the same CA for the same key.
struct ServerIdentity
{
    X509Ptr certificate;
    X509Ptr expired;   // ended a month ago; names as the good one
    X509Ptr wrongHost; // valid, but only for wrong-host.invalid
    PkeyPtr key;
    QString caFile; // absolute path of the CA certificate (PEM)

    X509 *certificateOf(CertificateKind kind) const;
};

// Loads ca.pem, server.pem, server-expired.pem, server-wrong-host.pem and server-key.pem from the
// state folder, or, when one is missing, unreadable, expiring or not matching the others, issues
// a new CA and all three server certificates and writes them there (the key with mode 0600).
// The CA key is used once and never stored, so nothing can later sign another certificate under
// the CA that clients were told to trust; that is why the certificates to be refused are issued
// together with the good one.
bool loadOrIssueIdentity(const QString &stateDir, ServerIdentity *identity, QString *error);

} // namespace standin
