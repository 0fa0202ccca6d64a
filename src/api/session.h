#pragma once

// The requests that open, keep and close a session and manage the user's own account, and the
// handling of their answers.

#include <QString>

class OrvaneHandlerClass;
class ResponseContext;

void Login(OrvaneHandlerClass &h, const QString &user, const QString &password);
// At start: logs in with the remembered user name and password when the settings file held
// both (remember-me on). True when it asked for the login.
bool LoginWithRememberedPassword(OrvaneHandlerClass &h);
void Logout(OrvaneHandlerClass &h);
void SendPushToken(OrvaneHandlerClass &h);
// False when nothing was sent (the operator was told why).
bool ForgotPassword(OrvaneHandlerClass &h, const QString &email);
void ChangePassword(OrvaneHandlerClass &h, const QString &newPassword);
void ChangeMyInfo(OrvaneHandlerClass &h, const QString &email, const QString &sms);
// Whether the user's rights hold `right`, letter case counted; an empty right is never held.
bool HasRight(const OrvaneHandlerClass &h, const QString &right);

// The application name, version and build date that the push registration carries.
QString VersionText(int brand);

void HandleLoginResponse(OrvaneHandlerClass &h, const ResponseContext &response);
void HandleForgotPasswordResponse(OrvaneHandlerClass &h, const ResponseContext &response);
void HandleChangePasswordResponse(OrvaneHandlerClass &h, const ResponseContext &response);
void HandleChangeMyInfoResponse(OrvaneHandlerClass &h, const ResponseContext &response);
