#include "model/logs.h"

#include "core/debuglog.h"
#include "core/handler.h"

void GetSiteLogs(OrvaneHandlerClass &h, int siteId, int offset, int count)
{
    const QString id = QString::number(siteId);
    h.LastAskedLogOffset = offset;
    DebugLog(QStringLiteral("GET SITE LOGS: ") + id + QStringLiteral(". Offset: ") +
             QString::number(offset) + QStringLiteral(". Count: ") + QString::number(count));
    QString path = QStringLiteral("site/") + id + QStringLiteral("/logs");
    if (count != 0)
        path += QStringLiteral("?n=") + QString::number(count) + QStringLiteral("&o=") +
                QString::number(offset);
    h.AddHttpGet(path, CMD_GET_SITE_LOGS, siteId);
}
