#pragma once

// The requests a handler on the libcurl worker queued, read back from the debug log ("Add HTTP
// GET"/"Add HTTP POST" lines): for the tests against the stand-in service, whose requests no
// recorder sees. A handler on a recorder is read with TestSupport::sentPaths() or sentSoFar().

#include <QStringList>

namespace TestSupport {

// The path of every request queued so far, in order.
QStringList queuedPaths();

} // namespace TestSupport
