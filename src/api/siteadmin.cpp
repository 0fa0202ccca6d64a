#include "api/siteadmin.h"

#include "api/dispatch.h"
#include "api/handler.h"
#include "api/lookup.h"
#include "api/savedsettings.h"
#include "api/sync.h"
#include "core/debuglog.h"
#include "core/json.h"
#include "core/text.h"
#include "model/site.h"

namespace {

QString fieldName(SiteField field)
{
    switch (field) {
    case SiteField::Name:
        return QStringLiteral("name");
    case SiteField::Description:
        return QStringLiteral("description");
    case SiteField::Location:
        return QStringLiteral("location");
    }
    return QString();
}

// The selected site is gone: the first remaining site whose name differs from the one the status
// screen shows becomes the selection. With none, the selection stays as it was.
void moveSelection(Handler &h)
{
    h.logPaging().setStatusLogsRequested(0);
    const QString shown = h.selection().shownSiteName();
    for (const auto &site : h.sites()) {
        if (site->Name == shown)
            continue;
        h.selection().setShownSiteName(site->Name);
        h.selection().setSiteId(site->SiteID.toInt());
        h.selection().setSiteName(site->Name);
        SaveSettings(h);
        break;
    }
    emit h.selection().reselected();
}

} // namespace

bool ConfigSite(Handler &h, int siteId, SiteField field, const QString &value)
{
    if (siteId <= 0 || !h.OperatorTextsFit({value}))
        return false;
    DebugLog(QStringLiteral("CONFIG SITE: ") + QString::number(siteId));
    h.AddHttpPost(SitePath(siteId) + QStringLiteral("/config"),
                  FormBody({{fieldName(field), value}}), CMD_CONFIG_SITE);
    return true;
}

void NewSite(Handler &h, const QString &name, const QString &description, const QString &location)
{
    if (!h.OperatorTextsFit({name, description, location}))
        return;
    DebugLog("NEW SITE: 0");
    h.AddHttpPost(QStringLiteral("newsite"),
                  FormBody({{fieldName(SiteField::Name), name},
                            {fieldName(SiteField::Description), description},
                            {fieldName(SiteField::Location), location}}),
                  CMD_NEW_SITE);
}

bool DeleteSite(Handler &h, int siteId)
{
    if (siteId <= 0)
        return false;
    DebugLog(QStringLiteral("DELETE SITE: ") + QString::number(siteId));
    h.AddHttpPost(SitePath(siteId) + QStringLiteral("/delsite"), QString(), CMD_DELETE_SITE);
    return true;
}

void HandleConfigSiteResponse(Handler &h, const ResponseContext &response)
{
    DebugLog("CMD_CONFIG_SITE RESPONSE OK");
    const JsonValue &body = response.json();
    if (!AnswerIsOk(body))
        return;
    // A site that went away while the request was under way only has its screens redrawn.
    if (Site *const site = FindSite(h, body["ID"].toInt())) {
        CopySiteDetails(*site, body);
        // A renamed selected site shows its new name at once, not at the next site list.
        if (site->SiteID == QString::number(h.selection().siteId())) {
            h.selection().setSiteName(site->Name);
            h.selection().setShownSiteName(site->Name);
        }
    }
    emit h.sites().detailsChanged(body["ID"].toInt());
}

void HandleNewSiteResponse(Handler &h, const ResponseContext &response)
{
    DebugLog("CMD_NEW_SITE RESPONSE OK");
    const JsonValue &body = response.json();
    if (!AnswerIsOk(body))
        return;
    const int id = body["ID"].toInt();
    // Site ids are positive; a record of any other id would be polled and listed for ever.
    if (id <= 0)
        throw JsonError(QStringLiteral("the new site's id is not positive"));
    Site *const site = FindOrAddSite(h, id);
    GetSite(h, id);
    // Not Visible: the site is polled once the user's own site list names it.
    CopySiteDetails(*site, body);
    emit h.sites().created(id);
}

void HandleDeleteSiteResponse(Handler &h, const ResponseContext &response)
{
    DebugLog("CMD_DELETE_SITE RESPONSE OK");
    const JsonValue &body = response.json();
    if (!AnswerIsOk(body))
        return;
    const QString id = body["ID"].text();
    DebugLog(QStringLiteral("Delete site: ") + id);
    // Only the first record of that id, the one every lookup reaches.
    if (const Site *const first = h.sites().find(id))
        h.sites().removeIf([first](const Site &site) { return &site == first; });
    if (id == QString::number(h.selection().siteId()))
        moveSelection(h);
    GetAllSites(h);
    emit h.sites().deleted(id.toInt());
}
