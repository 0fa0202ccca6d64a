#include "tlsendpoint.h"

#include "traffic.h"

#include <sys/socket.h>

namespace standin {

TlsEndpoint::TlsEndpoint(const ServerIdentity &identity, Traffic &traffic)
    : m_identity(identity)
    , m_traffic(traffic)
{}

int TlsEndpoint::contextIndex()
{
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

int TlsEndpoint::connectionIndex()
{
    static const int index =
        SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, &TlsEndpoint::onConnectionFreed);
    return index;
}

bool TlsEndpoint::setUp(SSL_CTX &context)
{
    if (contextIndex() < 0 || connectionIndex() < 0)
        return false;
    SSL_CTX_set_options(&context, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION);
    if (SSL_CTX_set_min_proto_version(&context, TLS1_2_VERSION) != 1 ||
        SSL_CTX_use_certificate(&context, m_identity.certificate.get()) != 1 ||
        SSL_CTX_use_PrivateKey(&context, m_identity.key.get()) != 1 ||
        SSL_CTX_check_private_key(&context) != 1 ||
        SSL_CTX_set_ex_data(&context, contextIndex(), this) != 1)
        return false;
    SSL_CTX_set_info_callback(&context, &TlsEndpoint::onInfo);
    SSL_CTX_set_client_hello_cb(&context, &TlsEndpoint::onClientHello, this);
    return true;
}

// Runs before the protocol version and the certificate are chosen, so raising the minimum here
// refuses a client that offers nothing newer than TLS 1.2 with a protocol_version alert, and a
// certificate set here is the one this connection shows. The other certificates share the good
// one's key, so only the certificate changes.
int TlsEndpoint::onClientHello(SSL *ssl, int *alert, void *self)
{
    auto *endpoint = static_cast<TlsEndpoint *>(self);
    endpoint->track(ssl);
    const CertificateKind kind = endpoint->m_certificateKind;
    const bool ok =
        (!endpoint->m_tls13Only || SSL_set_min_proto_version(ssl, TLS1_3_VERSION) == 1) &&
        (kind == CertificateKind::Valid ||
         SSL_use_certificate(ssl, endpoint->m_identity.certificateOf(kind)) == 1);
    if (!ok) {
        *alert = SSL_AD_INTERNAL_ERROR;
        return SSL_CLIENT_HELLO_ERROR;
    }
    return SSL_CLIENT_HELLO_SUCCESS;
}

void TlsEndpoint::onInfo(const SSL *ssl, int where, int /*ret*/)
{
    if (!(where & SSL_CB_HANDSHAKE_DONE))
        return;
    auto *endpoint =
        static_cast<TlsEndpoint *>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), contextIndex()));
    if (endpoint)
        endpoint->m_traffic.countHandshake();
}

void TlsEndpoint::onConnectionFreed(void *ssl, void *self, CRYPTO_EX_DATA * /*data*/, int /*index*/,
                                    long /*argl*/, void * /*argp*/)
{
    if (self)
        static_cast<TlsEndpoint *>(self)->forget(ssl);
}

void TlsEndpoint::track(SSL *ssl)
{
    // A second ClientHello (after a HelloRetryRequest) finds the connection already known.
    if (SSL_get_ex_data(ssl, connectionIndex()))
        return;
    const int fd = SSL_get_fd(ssl);
    std::lock_guard lock(m_mutex);
    SSL_set_ex_data(ssl, connectionIndex(), this);
    m_connections[ssl] = fd;
    if (m_closing && fd >= 0)
        ::shutdown(fd, SHUT_RDWR);
}

void TlsEndpoint::forget(const void *ssl)
{
    std::lock_guard lock(m_mutex);
    m_connections.erase(ssl);
}

void TlsEndpoint::closeConnections()
{
    // The server frees an SSL (and so calls forget()) before it closes the socket, so every
    // descriptor listed here is still open while the lock is held.
    std::lock_guard lock(m_mutex);
    m_closing = true;
    for (const auto &connection : m_connections) {
        if (connection.second >= 0)
            ::shutdown(connection.second, SHUT_RDWR);
    }
}

} // namespace standin
