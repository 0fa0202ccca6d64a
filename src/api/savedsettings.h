#pragma once

// The user's settings between runs, between the settings file and the handler's session: host,
// selected site, remember-me, language and, when the user asked to be remembered, user name
// and password.

#include "core/settingsfile.h"

class Handler;

// Writes the settings from the handler; a failure is logged and nothing else happens.
void SaveSettings(Handler &h);

// Reads the settings into the handler and picks the system's language when none is stored.
// A whole file also sends the session back to the primary host. It asks for no login: the
// start-up does that (LoginWithRememberedPassword).
void LoadSettings(Handler &h);
