#pragma once

// The requests that create a site, change its name, description or location, and delete it, and
// the handling of their answers, which keeps the handler's sites and the selection current and
// tells the sites and settings screens what to redraw.
//
// A change and a creation are separate operations on purpose: a change names the site it is
// about, so a screen that has no site chosen cannot turn an edit into a new site by accident.

#include <QString>

class Handler;
class ResponseContext;

// The texts of a site that a change can send, one at a time.
enum class SiteField { Name, Description, Location };

// Changes one text of an existing site. A site id of 0 or below names no site: nothing is sent
// and false is returned; so too for a text the wire cannot carry (the operator is told). The
// record changes only when the service's answer confirms it.
bool ConfigSite(Handler &h, int siteId, SiteField field, const QString &value);
// Asks the service to create a site from its three texts; the service gives it its id.
void NewSite(Handler &h, const QString &name, const QString &description, const QString &location);
// Asks the service to delete the site; as ConfigSite, an id of 0 or below sends nothing.
bool DeleteSite(Handler &h, int siteId);

void HandleConfigSiteResponse(Handler &h, const ResponseContext &response);
void HandleNewSiteResponse(Handler &h, const ResponseContext &response);
void HandleDeleteSiteResponse(Handler &h, const ResponseContext &response);
