#pragma once

// The requests that open, keep and close a session and manage the user's own account, and the
// handling of their answers.

#include <QString>

class Handler;
class ResponseContext;

void Login(Handler &h, const QString &user, const QString &password);
// At start: logs in with the remembered user name and password when the settings file held
// both (remember-me on). True when it asked for the login.
bool LoginWithRememberedPassword(Handler &h);
void Logout(Handler &h);
void SendPushToken(Handler &h);
// False when nothing was sent (the operator was told why).
bool ForgotPassword(Handler &h, const QString &email);
void ChangePassword(Handler &h, const QString &newPassword);
void ChangeMyInfo(Handler &h, const QString &email, const QString &sms);
// Whether the user's rights hold `right`, letter case counted; an empty right is never held.
bool HasRight(const Handler &h, const QString &right);

// The application name, version and build date that the push registration carries.
QString VersionText(int brand);

void HandleLoginResponse(Handler &h, const ResponseContext &response);
void HandleForgotPasswordResponse(Handler &h, const ResponseContext &response);
void HandleChangePasswordResponse(Handler &h, const ResponseContext &response);
void HandleChangeMyInfoResponse(Handler &h, const ResponseContext &response);
