#include "api/savedsettings.h"

#include "api/handler.h"
#include "core/debuglog.h"

namespace {

// The values the file keeps, as the session holds them now.
StoredSettings storedFrom(const Handler &h)
{
    return {h.host(),
            h.session().username(),
            h.session().password(),
            h.selection().siteId(),
            h.session().language(),
            h.session().rememberMe() ? 1 : 0};
}

} // namespace

void SaveSettings(Handler &h)
{
    WriteSettingsFile(storedFrom(h));
}

void LoadSettings(Handler &h)
{
    StoredSettings stored = storedFrom(h);
    const bool whole = ReadSettingsFile(stored);
    h.SetHost(stored.host);
    h.session().setUsername(stored.username);
    h.session().setPassword(stored.password);
    h.selection().setSiteId(stored.selectedSite);
    h.session().setLanguage(stored.selectedLanguage);
    h.session().setRememberMe(stored.rememberMe == 1);

    if (whole) {
        // Every start begins on the primary host, whichever host answered last time.
        h.SetHost(h.program().PrimaryHost);
        h.setHostAttempt(0);

        DebugLog(QStringLiteral("Host: ") + h.host());
        DebugLog(QStringLiteral("Username: ") + h.session().username());
        DebugLog(QStringLiteral("RememberMe: ") + QString::number(stored.rememberMe));
        DebugLog(QStringLiteral("SelectedLanguage: ") + QString::number(h.session().language()));
        DebugLog(QStringLiteral("SelectedSite: ") + QString::number(h.selection().siteId()));
    }

    if (h.session().language() != 0 && h.session().language() != 1) {
        DebugLog(QStringLiteral("No Language Set: WIN32"));
        h.session().setSystemLanguage(SystemLanguageCode());
        DebugLog(QStringLiteral("Selecting System Language: ") + h.session().systemLanguage());
        const bool swedish = h.session().systemLanguage() == QLatin1String("sv") ||
                             h.session().systemLanguage() == QLatin1String("sw");
        h.session().setLanguage(swedish ? 0 : 1);
    }
}
