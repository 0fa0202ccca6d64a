#pragma once

// What the service's status strings and extra readings mean to the client: display texts,
// event codes, area states, a site's alarm, fault and isolation counts, normality and alerts,
// and the names and pictures of readings. Pure functions of the model; nothing here changes it.

#include "model/statusobject.h"

#include <QString>

class Address;
class Handler;

// Colours (ARGB) that carry status meaning in the lists.
namespace StatusColour {
inline constexpr quint32 Alert = 0xFFFF0000;
inline constexpr quint32 Secondary = 0xFF808080;
inline constexpr quint32 InfoLabel = 0xFF4F4F4F;
inline constexpr quint32 InfoValue = 0xFF5F9EA0;
inline constexpr quint32 Teal = 0xFF009688;
} // namespace StatusColour

// The event a status string stands for: its code, its event text and its display text.
StatusObject ParseStatus(const QString &status);

// The address's statuses as one display text, joined by ", "; the normal text when it has none.
QString ParseStatusList(const Address &address);

// The first of "area:enabled", "area:enabled_home" and "area:disabled" among the address's
// statuses, or the empty text.
QString GetAreaState(const Address &address);
// The picture of an area state (armed, armed home, disarmed), or AdrImage::None.
int AreaStatePicture(const QString &areaState);

// A site's counts of alarms, faults and isolations as decimal texts; "0" each for an unknown
// site. A status adds once for every pattern of a class that it contains, so "prealarm:fire"
// adds 2 to the alarms ("alarm" and "prealarm").
struct SiteCounts
{
    QString Alarms = QStringLiteral("0");
    QString Faults = QStringLiteral("0");
    QString Isolations = QStringLiteral("0");
};
SiteCounts SiteStatusCounts(const Handler &h, qint32 siteId);

// True for an address without statuses, or with a status holding "normal" or "area:enabled"
// (so an armed area, also in home mode, is normal).
bool IsAddressNormal(const Address &address);

// True when the address's status text is not the quiet one: for an area, anything but the
// text of "area:enabled"; for other addresses, anything but the normal text.
bool IsStatusAlert(const Address &address, const QString &statusText);

// The display name of a reading key; the key itself when the language table has no text.
QString ParseExtraName(const QString &key);

// The values of the address's readings with that key, one per line.
QString ParseExtraStatus(const Address &address, const QString &key);

// The picture of a reading key in the address image list, or AdrImage::None.
int ExtraPicture(const QString &key);

// Readings shown only to users with the technician right.
bool IsTechnicianReading(const QString &key);
