#pragma once

namespace standin {

class AccountStore;
class ApiRouter;
class RecordedActions;

// Session cookie set by login; the client only hands it back.
inline constexpr char kSessionCookie[] = "OrvaneSession";

// The routes that open, keep and close a session and manage the user's own account: login,
// logout, pushtoken, forgotpassword, changepassword, changemyinfo.
void addSessionRoutes(ApiRouter &router, AccountStore &accounts, RecordedActions &recorded);

} // namespace standin
