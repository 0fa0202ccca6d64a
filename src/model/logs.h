#pragma once

// Requests for a site's event log and an address's statistics.

class OrvaneHandlerClass;

// With count 0 the service chooses the page size.
void GetSiteLogs(OrvaneHandlerClass &h, int siteId, int offset, int count);
