#pragma once

namespace standin {

class AccountStore;
class ApiRouter;
class SiteStore;

// The routes that add addresses to a site and remove them, for logged-in users with EDIT_SITES
// or CUSTOMER_ADMIN (403 without) on a site they reach (as every route below "site/{id}"):
//
//   POST site/{id}/addaddress   address_list=[{"Address","Name","System","SystemName",
//                               "SignalType"}, ...] adds those addresses to the site; with
//                               &newSiteName=N they go to a new site of that name instead, made
//                               for the user's customer and put in the user's own sites
//   POST site/{id}/deladdress   address_list=["id", ...] removes those addresses from the site
//
// Both answer {"Status":"ok","SuccessCount","FailCount","ID"}, ID the site that changed. An
// address the site already has (or that the list names twice) is not added again, and an id
// the site does not have is not removed: each counts as a failure. A list that cannot be read
// (not JSON, not an array, an element of the wrong shape or without an address) or a blank new
// site name answers 200 with {"Status":"error","Reason":"..."} and changes nothing.
void addAddressRoutes(ApiRouter &router, AccountStore &accounts, SiteStore &sites);

} // namespace standin
