/*
 * Keeps the typed address and a single message, and turns a request for a new password into an
 * error, a confirmation or no message. The view writes the address through setEmail and then calls
 * requestPassword. Outcomes go through setInfo, which sets text, error flag and visibility
 * together before its one signal, so the view never sees a new text with an old flag.
 */
#include "ui/forgottenpasswordscreen.h"

#include "api/handler.h"
#include "api/session.h"
#include "lang/language.h"

ForgottenPasswordScreen::ForgottenPasswordScreen(Handler &handler, QObject *parent)
    : ScreenController(handler, 648, 480, parent)
{
    connect(Language::notifier(), &LanguageNotifier::changed, this,
            &ScreenController::textsChanged);
}

QString ForgottenPasswordScreen::caption() const
{
    return OrvaneTranslateText(QStringLiteral("LANG_GET_PASSWORD_CAPTION"));
}

void ForgottenPasswordScreen::setEmail(const QString &text)
{
    // An unchanged text emits nothing, so a view that writes back what it was just told starts no
    // loop.
    if (m_mail == text)
        return;
    m_mail = text;
    emit emailChanged();
}

void ForgottenPasswordScreen::setInfo(const QString &text, bool isError, bool visible)
{
    m_info = text;
    m_infoIsError = isError;
    m_infoVisible = visible;
    emit messageChanged();
}

void ForgottenPasswordScreen::openFromLogin()
{
    setInfo(m_info, m_infoIsError, false);
    show();
}

void ForgottenPasswordScreen::requestPassword()
{
    if (m_mail.isEmpty()) {
        setInfo(OrvaneTranslateText(QStringLiteral("LANG_NO_EMAIL_ENTERED")), true, true);
        return;
    }
    // A refused address sends nothing, and the dialog says why: no message here.
    if (!ForgotPassword(h, m_mail)) {
        // Text and error flag stay as they are; only the visibility goes, so that an earlier
        // message does not remain beside the dialog.
        setInfo(m_info, m_infoIsError, false);
        return;
    }
    setInfo(OrvaneTranslateText(QStringLiteral("LANG_PASSWORD_REQUESTED")), false, true);
}

void ForgottenPasswordScreen::leave()
{
    setInfo(m_info, m_infoIsError, false);
    hide();
}

bool ForgottenPasswordScreen::handleKey(int key)
{
    if (key != Qt::Key_Back && key != Qt::Key_F12)
        return false;
    leave();
    return true;
}
