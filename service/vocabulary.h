#pragma once

#include <QString>

namespace standin {

// The words the installations speak: address commands, status strings and the numeric codes of
// the event log, with the Swedish texts the demo customer's log shows. The texts are the
// service's own; the client translates codes and keys itself and only falls back on them.

// Event codes of the log.
namespace EventCode {
inline constexpr int Alarm = 200;
inline constexpr int AlarmRestored = 201;
inline constexpr int PreAlarm = 202;
inline constexpr int PreAlarmRestored = 203;
inline constexpr int Fault = 204;
inline constexpr int FaultRestored = 205;
inline constexpr int Disabled = 206;
inline constexpr int Enabled = 207;
inline constexpr int OutputHigh = 208;
inline constexpr int OutputLow = 209;
inline constexpr int AreaDisarmed = 212;
inline constexpr int AreaArmed = 213;
inline constexpr int AreaArmedHome = 229;
inline constexpr int DoorUnlocked = 214;
inline constexpr int DoorLocked = 215;
inline constexpr int DoorOpen = 216;
inline constexpr int DoorClosed = 217;
inline constexpr int DoorBlocked = 218;
inline constexpr int Entry = 220;
inline constexpr int IllegalEntry = 221;
} // namespace EventCode

// The event type text of a code ("Larm" for 200); the code in digits when it has none.
QString eventTypeText(int code);

// What an address command is called and which code its log event carries; 0 for a word that
// is no command.
QString commandText(const QString &command);
int commandEventCode(const QString &command);
bool isAreaCommand(const QString &command);

// A readable text for a status string ("Brandlarm" for "alarm:fire"); the string itself when
// none is known.
QString statusText(const QString &status);

// The information text of a log event about a status: the status's text, or for an event that
// ends the status (enabled again, output off, door locked or closed) the text of that.
QString eventInfo(int code, const QString &status);

// The class of a status string: the part before ":" ("alarm" of "alarm:fire"), or the whole
// string when it has no ":".
QString statusClass(const QString &status);
bool isAlarmClass(const QString &status);    // alarm, prealarm, ackalarm, ackprealarm
bool isFaultClass(const QString &status);    // fault, ackfault
bool isDisabledClass(const QString &status); // disabled

// Whether a text names a trigger of an alarm notification rule: a class and a kind joined by
// ":" as the status strings are, "*" in either half standing for any, that matches at least one
// status string of the installations ("*:fire", "alarm:*", "fault:battery"; not "area:fire").
bool isTrigger(const QString &text);

} // namespace standin
