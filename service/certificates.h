#pragma once

#include <QString>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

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

// The stand-in's TLS identity: a server certificate for localhost, 127.0.0.1 and ::1, issued by
// a CA of its own whose certificate the client is told to trust.
struct ServerIdentity
{
    X509Ptr certificate;
    PkeyPtr key;
    QString caFile; // absolute path of the CA certificate (PEM)
};

// Loads ca.pem, server.pem and server-key.pem from the state folder, or, when one is missing,
// unreadable, expiring or not matching the others, issues a new CA and server certificate and
// writes them there (the key with mode 0600). The CA key is used once and never stored, so
// nothing can later sign another certificate under the CA that clients were told to trust.
bool loadOrIssueIdentity(const QString &stateDir, ServerIdentity *identity, QString *error);

} // namespace standin
