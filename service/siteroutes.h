#pragma once

#include <functional>

namespace standin {

class AccountStore;
class ApiRouter;
class SiteStore;
struct Account;
struct ApiAnswer;
struct ApiRequest;

// The routes of the sites and their addresses, all for logged-in users only:
//
//   GET  site                                  the user's own sites
//   GET  customersites                         every site of the user's customer (CUSTOMER_ADMIN)
//   GET  site/{id}                             one site with its address ids
//   GET  site/{id}/address[?from_last_change=yyyy-mm-dd%20hh:nn:ss]
//                                              its addresses, or those changed after the time
//   GET  site/{id}/logs[?n=N&o=O]              a page of its log, newest first (default 50 from 0)
//   GET  site/{id}/stats?type=T&address=A&datefrom=D1&dateto=D2
//                                              one statistic of one address over a period
//   POST site/{id}/address/{a}/control/{cmd}   a command to an address (CONTROL_SITES)
//   POST site/{id}/address/{a}/config          name=... renames it (CONTROL_SITES or EDIT_SITES)
//   POST site/{id}/config                      any of name=, description=, location= sets those
//                                              texts of the site (EDIT_SITES or CUSTOMER_ADMIN);
//                                              answers {"Status":"ok","ID","Name","Description",
//                                              "Location","SiteType","InfoText"}
//   POST newsite                               name=N&description=D&location=L makes a site of
//                                              the user's customer under an id the service
//                                              issues, in the user's own sites (EDIT_SITES or
//                                              CUSTOMER_ADMIN); answers as site/{id}/config
//   POST site/{id}/delsite                     deletes the site with its addresses, log and
//                                              notification rules, and takes it out of every
//                                              user's own sites (EDIT_SITES or CUSTOMER_ADMIN);
//                                              answers {"Status":"ok","ID"}
//
// A user reaches the own sites of its account and, with CUSTOMER_ADMIN, every site of its
// customer. Answers: 404 for a site or address that does not exist, 403 for a site the user
// may not reach or a right the user lacks, 400 for a command the address does not take or a
// question that cannot be read. A change of a site that cannot be made (an empty name, no
// text to change) answers 200 with {"Status":"error","Reason":"..."} and changes nothing.
void addSiteRoutes(ApiRouter &router, AccountStore &accounts, SiteStore &sites);

// For every route below "site/{id}": runs the handler with the session's account and the site
// id once the site named by the route's first capture exists and the user may reach it;
// otherwise 404 for a site that does not exist and 403 for one outside the user's reach.
using SiteHandler = std::function<ApiAnswer(const Account &, int siteId)>;
ApiAnswer onReachableSite(const ApiRequest &request, AccountStore &accounts, const SiteStore &sites,
                          const SiteHandler &handler);

// Whether the account may make, change and delete sites and their addresses: EDIT_SITES or
// CUSTOMER_ADMIN.
bool mayEditSites(const Account &account);

} // namespace standin
