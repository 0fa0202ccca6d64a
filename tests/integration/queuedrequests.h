#pragma once

// The requests a handler on the libcurl worker queued, read back from the debug log ("Add HTTP
// GET"/"Add HTTP POST" lines): for the tests against the stand-in service, whose requests no
// recorder sees. A handler on a recorder is read with TestSupport::sentPaths() or sentSoFar().

#include <QStringList>

namespace TestSupport {

// The path of every request queued so far, in order.
QStringList queuedPaths();

// Every POST queued so far as "path body", the body's values decoded again (what the request
// said before the value encoding), in order. Splitting at "&" and "=" before decoding shows
// that the encoding kept every value in its own field.
QStringList queuedPosts();

} // namespace TestSupport
