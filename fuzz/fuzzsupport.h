#pragma once

// What the fuzz targets share: a scratch home for everything the client writes, the Qt
// application object, handlers that reach no service, and the check that stops a run at a
// broken rule with a message saying which one.

#include "core/programsettings.h"

#include <QString>

#include <memory>

class Handler;

namespace Fuzz {

// Once per process, from LLVMFuzzerInitialize: a fresh folder below /tmp becomes HOME and the
// XDG folders, and holds the debug log, the settings file and the key file; the keyring is not
// asked, the system's language is English, and a QCoreApplication exists. The folder goes when
// the process ends normally.
void initialise();
QString scratchFolder();

// Every host points at a port where nothing listens; time-outs are short. Three short names are
// the import's known servers, so an export that mentions one gets their prefix.
ProgramSettings offlineProgramSettings();

// A handler as the program makes one, its timer stopped, so nothing runs but what a target
// calls. Its worker may take the first request it is offered and then waits for an event loop
// that never runs: every later request stays queued until the target clears the queue.
std::unique_ptr<Handler> offlineHandler();

[[noreturn]] void fail(const char *condition, const char *file, int line, const QString &detail);

} // namespace Fuzz

// Aborts (so libFuzzer keeps the input) when a rule the client promises does not hold.
#define FUZZ_CHECK(condition, detail)                                                              \
    do {                                                                                           \
        if (!(condition))                                                                          \
            Fuzz::fail(#condition, __FILE__, __LINE__, (detail));                                  \
    } while (0)
