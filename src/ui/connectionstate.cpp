#include "ui/connectionstate.h"

#include "api/commands.h"
#include "api/handler.h"
#include "core/clock.h"
#include "lang/language.h"

ConnectionState::ConnectionState(Handler &handler, QObject *parent)
    : QObject(parent)
{
    connect(&handler, &Handler::exchangeStarted, this, &ConnectionState::started);
    connect(&handler, &Handler::exchangeEnded, this, &ConnectionState::ended);
    m_busyDelay.setSingleShot(true);
    m_busyDelay.setInterval(BusyDelayMs);
    connect(&m_busyDelay, &QTimer::timeout, this, [this] { setBusy(m_inFlight > 0); });
    connect(Language::notifier(), &LanguageNotifier::changed, this, &ConnectionState::changed);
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

void ConnectionState::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit changed();
}

void ConnectionState::started()
{
    // Each exchange starts the wait afresh; the next one usually follows the last at once.
    if (m_inFlight++ == 0 && !m_busy)
        m_busyDelay.start();
}

void ConnectionState::ended(bool answered, const QString &failure, int command)
{
    if (m_inFlight > 0)
        --m_inFlight;
    if (m_inFlight == 0) {
        m_busyDelay.stop();
        setBusy(false);
    }
    // A refused password is an answer of the service, and the login screen says so itself.
    const bool wrongPassword = command == CMD_LOGIN && failure.contains(QLatin1String("401"));
    const bool problem = !(answered || wrongPassword);
    // The line is redrawn only when what it says changes.
    const QString before = problemText();
    if (!problem)
        m_lastAnswer = Clock::now();
    const bool problemChanged = m_problem != problem;
    m_problem = problem;
    if (problemChanged || problemText() != before)
        emit changed();
}
