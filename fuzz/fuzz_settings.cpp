// The user's settings file as the program finds it at start: any bytes at all. Reading never
// fails visibly, always leaves a language chosen, and what is saved from a remembered user
// reads back the same.

#include "fuzzsupport.h"

#include "api/handler.h"
#include "api/savedsettings.h"
#include "core/httptransport.h"

#include <QFile>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

Handler &handler()
{
    static std::unique_ptr<Handler> h = [] {
        auto made = Fuzz::offlineHandler();
        // Reading settings needs no network: with its worker stopped the handler keeps what it
        // queues (a remembered user's login) until the queue is cleared, and the HTTP library
        // is never loaded into this long-lived process.
        made->transport().Stop();
        return made;
    }();
    return *h;
}

void resetSettings(Handler &h)
{
    h.ClearQueue();
    h.session().setUsername(QString());
    h.session().setPassword(QString());
    h.selection().setSiteId(0);
    h.session().setLanguage(255);
    h.session().setRememberMe(false);
    h.session().setLoggedIn(false);
    h.SetHost(h.program().PrimaryHost);
    h.setHostAttempt(0);
}

// The file is UTF-8 written through C strings: a NUL, or half of a surrogate pair, has no form
// in it, so only values without them can be asked to come back unchanged.
bool storable(const QString &value)
{
    return !value.contains(QChar(0)) && QStringView(value).isValidUtf16();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Handler &h = handler();
    resetSettings(h);

    {
        QFile file(SettingsFilePath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            Fuzz::fail("open", __FILE__, __LINE__, SettingsFilePath());
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }

    // Reading asks for no login; the queue is emptied all the same, so that nothing a read
    // might queue is kept from one input to the next.
    LoadSettings(h);
    h.ClearQueue();
    FUZZ_CHECK(h.session().language() == 0 || h.session().language() == 1,
               QStringLiteral("language %1 after reading").arg(h.session().language()));

    if (!h.session().rememberMe() || !storable(h.session().username()) ||
        !storable(h.session().password()))
        return 0;

    const QString username = h.session().username();
    const QString password = h.session().password();
    const int site = h.selection().siteId();
    const int language = h.session().language();
    SaveSettings(h);
    resetSettings(h);
    LoadSettings(h);
    h.ClearQueue();
    FUZZ_CHECK(h.session().rememberMe(), QStringLiteral("remember me lost"));
    FUZZ_CHECK(h.session().username() == username,
               QStringLiteral("user name \"%1\" read back as \"%2\"")
                   .arg(username, h.session().username()));
    FUZZ_CHECK(h.session().password() == password, QStringLiteral("password changed on the way"));
    FUZZ_CHECK(h.selection().siteId() == site,
               QStringLiteral("site %1 read back as %2").arg(site).arg(h.selection().siteId()));
    FUZZ_CHECK(
        h.session().language() == language,
        QStringLiteral("language %1 read back as %2").arg(language).arg(h.session().language()));
    return 0;
}
