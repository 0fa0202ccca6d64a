#pragma once

#include "jsonwriter.h"

namespace standin {

class AccountStore;
class ApiRouter;
class SiteStore;
struct Account;

// The routes of a customer's users, all for logged-in users with CUSTOMER_ADMIN (403 without),
// always about the session's own customer:
//
//   GET  users        the customer's users, in the order made (see userJson)
//   POST newuser      username=U&email=E&sms=S&rights_list=[..]&site_list=[..]
//                     makes a user; answers {"Status":"ok","Username","Email","SMS"}
//   POST configuser   the same fields: sets the named user's e-mail address, SMS number,
//                     rights and sites; answers as newuser
//   POST deluser      username=U; answers {"Status":"ok","Username"}
//
// A list field is "[" + JSON strings joined by "," (the client writes ", ") + "]"; an element
// given twice is kept once. Every field is checked before anything is stored. A request that
// cannot be carried out answers 200 with {"Status":"error","Reason":"..."}, the reason a
// sentence the client shows its user: a field left out, a list that cannot be read, an empty
// or taken user name, a right that is none of the right names the client describes, a site
// that is not the customer's, a user who is not the customer's, or the administrator's own
// account to delete.
//
// Users made here have no password: they are listed, changed and deleted, and cannot log in.
void addUserRoutes(ApiRouter &router, AccountStore &accounts, SiteStore &sites);

// A user as the list shows it: "Username", "CustomerID", "Email", "SMS", "Rights" (texts) and
// "Sites" (numbers).
Json userJson(const Account &account);

} // namespace standin
