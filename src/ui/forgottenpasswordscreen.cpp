#include "ui/forgottenpasswordscreen.h"

#include "api/handler.h"
#include "api/session.h"
#include "lang/language.h"

ForgottenPasswordScreen::ForgottenPasswordScreen(Handler &handler, QObject *parent)
    : ScreenController(handler, 648, 480, parent)
{}

QString ForgottenPasswordScreen::caption() const
{
    return OrvaneTranslateText(QStringLiteral("LANG_GET_PASSWORD_CAPTION"));
}

void ForgottenPasswordScreen::setEdtMailText(const QString &text)
{
    if (m_mail == text)
        return;
    m_mail = text;
    emit edtMailTextChanged();
}

void ForgottenPasswordScreen::setInfo(const QString &text, const QString &colour, bool visible)
{
    m_info = text;
    m_infoColour = colour;
    m_infoVisible = visible;
    emit infoChanged();
}

void ForgottenPasswordScreen::openFromLogin()
{
    setInfo(m_info, m_infoColour, false);
    show();
}

void ForgottenPasswordScreen::sbGetPasswordClick()
{
    if (m_mail.isEmpty()) {
        setInfo(OrvaneTranslateText(QStringLiteral("LANG_NO_EMAIL_ENTERED")),
                QStringLiteral("#ffff0000"), true);
        return;
    }
    // A refused address sends nothing, and the dialog says why: no message here.
    if (!ForgotPassword(h, m_mail)) {
        setInfo(m_info, m_infoColour, false);
        return;
    }
    setInfo(OrvaneTranslateText(QStringLiteral("LANG_PASSWORD_REQUESTED")),
            QStringLiteral("#ff009688"), true);
}

void ForgottenPasswordScreen::sbForgotPassBackClick()
{
    setInfo(m_info, m_infoColour, false);
    hide();
}

bool ForgottenPasswordScreen::FormKeyUp(int key)
{
    if (key != Qt::Key_Back && key != Qt::Key_F12)
        return false;
    sbForgotPassBackClick();
    return true;
}
