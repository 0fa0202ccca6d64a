#pragma once

namespace standin {

class AccountStore;
class ApiRouter;
class SiteStore;

// The routes of a site's alarm notification rules, all for logged-in users only:
//
//   GET  site/{id}/actions       the site's actions, in the order created
//   GET  site/{id}/receivers     the site's receivers, in the order created
//   POST site/{id}/addaction     address=A[&action_id=N][&trigger_list=[..]][&receiver_list=[..]]
//                                creates an action (no action_id) or changes one; answers
//                                {"Status":"ok","ID":N}
//   POST site/{id}/delaction     action_id=N
//   POST site/{id}/addreceiver   name=T[&receiver_id=N][&sms_list=[..]][&email_list=[..]]
//                                [&user_list=[..]]; answers {"Status":"ok","ID":N,"Name":T}
//   POST site/{id}/delreceiver   receiver_id=N; also takes the receiver out of every action
//
// A list field is "[" + JSON strings joined by "," + "]"; a list field that is left out
// empties that list, which is how the client sends an emptied set. Every field is checked
// before anything is stored: a list that cannot be read, a trigger that names no status class
// or kind of the installations ("*" stands for any), a receiver id that names no receiver of
// the site, an address that is neither "*" nor one of the site (an action may keep the address
// it has, which may have left the site since), a user who is no user of the site's customer, or
// an empty name, SMS number or e-mail address answer 400 with {"Status":"error"} and a reason,
// and store nothing. An action or receiver id that the site does not hold answers 404.
//
// Reading needs only a site the user may reach; changing needs EDIT_SITES or CUSTOMER_ADMIN as
// well (403 without).
void addAlarmRoutes(ApiRouter &router, AccountStore &accounts, SiteStore &sites);

} // namespace standin
