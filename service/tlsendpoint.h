#pragma once

#include "certificates.h"

#include <openssl/ssl.h>

#include <atomic>
#include <map>
#include <mutex>

namespace standin {

class Traffic;

// The TLS side shared by the API listeners (127.0.0.1 and ::1): certificate and key, the
// "TLS 1.3 only" switch, which certificate is shown (the good one, an expired one or one for
// another host), the handshake count, and the list of open TLS connections so that
// stopping does not wait for idle kept-alive connections to time out.
class TlsEndpoint
{
public:
    TlsEndpoint(const ServerIdentity &identity, Traffic &traffic);
    TlsEndpoint(const TlsEndpoint &) = delete;
    TlsEndpoint &operator=(const TlsEndpoint &) = delete;

    // Prepares the context of one listener. Must outlive every connection of that listener.
    bool setUp(SSL_CTX &context);

    // Applies to handshakes that start after the call; open connections keep their version.
    void setTls13Only(bool on) { m_tls13Only = on; }
    bool tls13Only() const { return m_tls13Only; }
    // Applies to handshakes that start after the call, like the switch above.
    void setCertificateKind(CertificateKind kind) { m_certificateKind = kind; }

    // Shuts down the socket of every open TLS connection, and of every one that starts its
    // handshake from now on. Used when the service stops.
    void closeConnections();

private:
    static int onClientHello(SSL *ssl, int *alert, void *self);
    static void onInfo(const SSL *ssl, int where, int ret);
    static void onConnectionFreed(void *ssl, void *self, CRYPTO_EX_DATA *data, int index, long argl,
                                  void *argp);
    static int contextIndex();
    static int connectionIndex();

    void track(SSL *ssl);
    void forget(const void *ssl);

    const ServerIdentity &m_identity;
    Traffic &m_traffic;
    std::atomic<bool> m_tls13Only{false};
    std::atomic<CertificateKind> m_certificateKind{CertificateKind::Valid};

    std::mutex m_mutex;
    std::map<const void *, int> m_connections; // SSL -> its socket
    bool m_closing = false;
};

} // namespace standin
