#include "api/savedsettings.h"

#include "api/handler.h"
#include "core/debuglog.h"

void SaveSettings(OrvaneHandlerClass &h)
{
    WriteSettingsFile(
        {h.Host, h.Username, h.Password, h.selection().siteId(), h.SelectedLanguage, h.RememberMe});
}

void LoadSettings(OrvaneHandlerClass &h)
{
    StoredSettings stored{
        h.Host, h.Username, h.Password, h.selection().siteId(), h.SelectedLanguage, h.RememberMe};
    const bool whole = ReadSettingsFile(stored);
    h.Host = stored.host;
    h.Username = stored.username;
    h.Password = stored.password;
    h.selection().setSiteId(stored.selectedSite);
    h.SelectedLanguage = stored.selectedLanguage;
    h.RememberMe = stored.rememberMe;

    if (whole) {
        // Every start begins on the primary host, whichever host answered last time.
        h.Host = h.Program.PrimaryHost;
        h.HostAttempt = 0;

        DebugLog(QStringLiteral("Host: ") + h.Host);
        DebugLog(QStringLiteral("Username: ") + h.Username);
        DebugLog(QStringLiteral("RememberMe: ") + QString::number(h.RememberMe));
        DebugLog(QStringLiteral("SelectedLanguage: ") + QString::number(h.SelectedLanguage));
        DebugLog(QStringLiteral("SelectedSite: ") + QString::number(h.selection().siteId()));
    }

    if (h.SelectedLanguage != 0 && h.SelectedLanguage != 1) {
        DebugLog(QStringLiteral("No Language Set: WIN32"));
        h.SystemLanguage = SystemLanguageCode();
        DebugLog(QStringLiteral("Selecting System Language: ") + h.SystemLanguage);
        const bool swedish =
            h.SystemLanguage == QLatin1String("sv") || h.SystemLanguage == QLatin1String("sw");
        h.SelectedLanguage = swedish ? 0 : 1;
    }
}
