/*
 * Renders a queued request as semicolon-separated log text: Get "sites", command 7, id 3 gives
 * "1;sites;7;3".
 */
#include "core/requestqueue.h"

QString QueuedRequest::logForm(const QString &shownBody) const
{
    if (kind == Post)
        return QStringLiteral("0;") + path + u';' + shownBody + u';' + QString::number(command);
    return QStringLiteral("1;") + path + u';' + QString::number(command) + u';' +
           QString::number(id);
}
