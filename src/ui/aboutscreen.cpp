#include "ui/aboutscreen.h"

#include "api/handler.h"
#include "core/version.h"
#include "lang/language.h"

AboutScreen::AboutScreen(Handler &handler, QObject *parent)
    : ScreenController(handler, 637, 504, parent)
{
    m_copyright = h.program().CopyrightText;
    m_country = h.program().CountryText;
    m_supportEmail = h.program().SupportEmail;
}

QString AboutScreen::caption() const
{
    return OrvaneTranslateText(QStringLiteral("LANG_ABOUT_CAPTION"));
}

void AboutScreen::fill()
{
    if (h.session().brand() == 1) {
        m_appName = QStringLiteral("Zelk Wireless App");
        m_website = h.program().ZelkWebsite;
        m_zelk = true;
    } else {
        m_appName = QStringLiteral("Orvane Cloud App");
        m_website = h.program().OrvaneWebsite;
        m_zelk = false;
    }
    // Only the fallback hosts are reached over IPv4.
    m_connectionHost = h.host() + QStringLiteral(" (") +
                       (h.hostAttempt() != 0 ? QStringLiteral("IPv4") : QStringLiteral("IPv6")) +
                       QStringLiteral(")");
    m_version = VersionLine();
    m_copyright = h.program().CopyrightText;
    emit filled();
}

void AboutScreen::leave()
{
    hide();
}

void AboutScreen::openUrl(const QString &url)
{
    if (h.views().dialogs)
        h.views().dialogs->openUrl(url);
}

void AboutScreen::openWebsite()
{
    openUrl(QStringLiteral("http://%1").arg(m_website));
}

void AboutScreen::writeToSupport()
{
    // The subject is the same for both brands.
    openUrl(QStringLiteral("mailto:%1?subject=Zelk App support").arg(m_supportEmail));
}

void AboutScreen::openSocialPage()
{
    openUrl(h.program().SocialPage);
}

void AboutScreen::openProfessionalPage()
{
    openUrl(h.program().ProfessionalPage);
}
