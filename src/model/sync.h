#pragma once

// Requests that fetch the user's sites and their addresses.

#include <QString>

class OrvaneHandlerClass;

void GetAllSites(OrvaneHandlerClass &h);
void GetAllCustomerSites(OrvaneHandlerClass &h);
void GetSite(OrvaneHandlerClass &h, int siteId);
// With a non-empty `from`, only the addresses changed since that time stamp.
void GetSiteAddresses(OrvaneHandlerClass &h, int siteId, const QString &from);
