#pragma once

// Requests that fetch the user's sites and their addresses or act on one address, and the
// handling of their answers, which keeps the site and address model current.

#include <QString>

class JsonValue;
class Handler;
class Site;
class ResponseContext;

// The paths the site requests ask, relative to the service's API prefix.
QString SitePath(int siteId);
QString SiteAddressesPath(int siteId, const QString &from);

void GetAllSites(Handler &h);
void GetAllCustomerSites(Handler &h);
void GetSite(Handler &h, int siteId);
// With a non-empty `from`, only the addresses changed since that time stamp.
void GetSiteAddresses(Handler &h, int siteId, const QString &from);
void ControlAddress(Handler &h, int siteId, const QString &addressId, const QString &command);
// The only body in use is "name=" and the new name, form-encoded.
void ConfigAddress(Handler &h, int siteId, const QString &addressId, const QString &body);

// Copies what a site answer says about the site itself: "Name", "Description" and "Location"
// (an absent one as empty), "SiteType" when present and not empty, and "InfoText" when present.
// Everything is read before the record changes, so a "SiteType" that is no integer leaves the
// site as it was.
void CopySiteDetails(Site &site, const JsonValue &object);

// The one-in-ten-seconds poll of the user's own sites. A request whose path is still waiting in
// the queue is not asked again, so a service that stalls does not make the queue grow without
// end (and flood the service when it returns).
void PollSites(Handler &h);

void HandleAllSitesResponse(Handler &h, const ResponseContext &response);
void HandleAllCustomerSitesResponse(Handler &h, const ResponseContext &response);
void HandleSiteResponse(Handler &h, const ResponseContext &response);
void HandleSiteAddressesResponse(Handler &h, const ResponseContext &response);
void HandleControlAddressResponse(Handler &h, const ResponseContext &response);
void HandleConfigAddressResponse(Handler &h, const ResponseContext &response);
