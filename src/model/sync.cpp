#include "model/sync.h"

#include "core/debuglog.h"
#include "core/handler.h"

void GetAllSites(OrvaneHandlerClass &h)
{
    DebugLog("GET ALL SITES");
    h.AddHttpGet(QStringLiteral("site"), CMD_GET_ALL_SITES, 0);
}

void GetAllCustomerSites(OrvaneHandlerClass &h)
{
    DebugLog("GET ALL CUSTOMER SITES");
    h.AddHttpGet(QStringLiteral("customersites"), CMD_GET_ALL_CUSTOMER_SITES, 0);
}

void GetSite(OrvaneHandlerClass &h, int siteId)
{
    const QString id = QString::number(siteId);
    DebugLog(QStringLiteral("GET SITE: ") + id);
    h.AddHttpGet(QStringLiteral("site/") + id, CMD_GET_SITE, siteId);
}

void GetSiteAddresses(OrvaneHandlerClass &h, int siteId, const QString &from)
{
    const QString id = QString::number(siteId);
    DebugLog(QStringLiteral("GET SITE ADDRESSES: ") + id + QStringLiteral(". From: ") + from);
    QString path = QStringLiteral("site/") + id + QStringLiteral("/address");
    if (!from.isEmpty()) {
        QString escaped = from;
        escaped.replace(u' ', QStringLiteral("%20"));
        path += QStringLiteral("?from_last_change=") + escaped;
    }
    h.AddHttpGet(path, CMD_GET_SITE_ADDRESSES, siteId);
}
