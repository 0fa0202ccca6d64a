/*
 * Gathers brand, host, version and contact data for the about window and opens its links. The
 * constructor takes the values that do not depend on the brand. fill picks the brand's name and
 * website, reads host and version afresh, and emits filled last, when the fields agree with each
 * other. The click handlers pass their address to open, which leaves the opening to the dialogs.
 */
#include "ui/formabout.h"

#include "api/handler.h"
#include "core/version.h"
#include "lang/language.h"

TFormAbout::TFormAbout(OrvaneHandlerClass &handler, QObject *parent)
    : FormController(handler, 637, 504, parent)
{
    m_copyright = h.program().CopyrightText;
    m_country = h.program().CountryText;
    m_supportEmail = h.program().SupportEmail;
}

QString TFormAbout::caption() const
{
    return OrvaneTranslateText(QStringLiteral("LANG_ABOUT_CAPTION"));
}

void TFormAbout::fill()
{
    // Brand 1 is Zelk; every other value, not just 0, gets the Orvane name and website.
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

void TFormAbout::SpeedButton1Click()
{
    hide();
}

void TFormAbout::open(const QString &url)
{
    // Without a dialogs view the click does nothing.
    if (h.views().dialogs)
        h.views().dialogs->openUrl(url);
}

void TFormAbout::lbWebsiteClick()
{
    // The website is kept without a scheme, which is added here; fill sets it and so has to run
    // first.
    open(QStringLiteral("http://%1").arg(m_website));
}

void TFormAbout::lblSupportEmailClick()
{
    // The subject is the same for both brands.
    open(QStringLiteral("mailto:%1?subject=Zelk App support").arg(m_supportEmail));
}

void TFormAbout::Image1Click()
{
    // Unlike the website, this address is passed on unchanged, with no scheme added.
    open(h.program().SocialPage);
}

void TFormAbout::Image3Click()
{
    open(h.program().ProfessionalPage);
}
