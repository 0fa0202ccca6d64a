#include "ui/connectionstate.h"

#include "core/clock.h"
#include "core/commands.h"
#include "core/handler.h"

ConnectionState::ConnectionState(OrvaneHandlerClass &handler, QObject *parent)
    : QObject(parent)
{
    connect(&handler, &OrvaneHandlerClass::exchangeStarted, this, &ConnectionState::started);
    connect(&handler, &OrvaneHandlerClass::exchangeEnded, this, &ConnectionState::ended);
}

QString ConnectionState::problemText() const
{
    if (!m_problem)
        return QString();
    const QString last = m_lastAnswer.isValid()
                             ? OrvaneTranslateText(QStringLiteral("LANG_LAST_DATA_AT"))
                                   .arg(m_lastAnswer.toString(QStringLiteral("HH:mm")))
                             : OrvaneTranslateText(QStringLiteral("LANG_NO_DATA_YET"));
    return OrvaneTranslateText(QStringLiteral("LANG_SERVICE_UNREACHABLE")) + QStringLiteral(" · ") +
           last;
}

void ConnectionState::started()
{
    ++m_inFlight;
    emit changed();
}

void ConnectionState::ended(bool answered, const QString &failure, int command)
{
    if (m_inFlight > 0)
        --m_inFlight;
    // A refused password is an answer of the service, and the login screen says so itself.
    const bool wrongPassword = command == CMD_LOGIN && failure.contains(QLatin1String("401"));
    if (answered || wrongPassword) {
        m_lastAnswer = Clock::now();
        m_problem = false;
    } else {
        m_problem = true;
    }
    emit changed();
}
