#pragma once

// The user's settings between runs: host, selected site, remember-me, language and, when the
// user asked to be remembered, user name and password. One JSON object in
// "OrvaneAppSettings.cfg" in the documents folder, every value a JSON string, printed by cJSON's
// formatted printer so that the file reads the same as older clients wrote it.
//
// The file is replaced in one step (a temporary file renamed over it), so a crash or a full
// disk never leaves half a file, and the password is kept protected (see SecretStore).

#include <QString>

#include <functional>

class OrvaneHandlerClass;

// Writes the settings from the handler; a failure is logged and nothing else happens.
void SaveSettings(OrvaneHandlerClass &h);

// Reads the settings into the handler, picks the system's language when none is stored and
// logs in at once when a remembered user name and password are there.
void LoadSettings(OrvaneHandlerClass &h);

// The settings file: the documents folder followed by "/OrvaneAppSettings.cfg".
QString SettingsFilePath();
// Moves the documents folder (tests); an empty folder restores the platform's.
void SetSettingsFolder(const QString &folder);

// The system's language as its two-letter ISO 639 code, such as "sv" or "en".
QString SystemLanguageCode();
// Replaces where the system's language comes from (tests); an empty function restores it.
void SetSystemLanguageProvider(std::function<QString()> provider);
