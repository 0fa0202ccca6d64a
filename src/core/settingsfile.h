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

// What the file holds. A language other than 0 (Swedish) or 1 (English) means none was chosen.
struct StoredSettings
{
    QString host;
    QString username;
    QString password;
    int selectedSite = 0;
    int selectedLanguage = 255;
    int rememberMe = 0;
};

// Writes `settings`; the user name and the protected password only when rememberMe is 1. A
// failure is logged and nothing else happens.
void WriteSettingsFile(const StoredSettings &settings);

// Reads the file into `settings`: each member the file holds replaces the one given. True when
// the whole file was read; a missing, empty or damaged file gives false (logged), and what was
// read before the damage stays.
bool ReadSettingsFile(StoredSettings &settings);

// The settings file: the documents folder followed by "/OrvaneAppSettings.cfg".
QString SettingsFilePath();
// Moves the documents folder (tests); an empty folder restores the platform's.
void SetSettingsFolder(const QString &folder);

// The system's language as its two-letter ISO 639 code, such as "sv" or "en".
QString SystemLanguageCode();
// Replaces where the system's language comes from (tests); an empty function restores it.
void SetSystemLanguageProvider(std::function<QString()> provider);
