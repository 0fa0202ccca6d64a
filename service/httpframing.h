#pragma once

#include <httplib.h>

namespace standin {

// A POST with neither Content-Length nor Transfer-Encoding carries no body (HTTP/1.1 message
// framing). The HTTP library would instead read until the peer closes and then refuse the
// request, so the listeners route such requests themselves, before the library reads.
inline bool hasNoBody(const httplib::Request &request)
{
    return request.method == "POST" && !request.has_header("Content-Length") &&
           !request.has_header("Transfer-Encoding");
}

} // namespace standin
