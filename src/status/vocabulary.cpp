#include "status/vocabulary.h"

#include "api/handler.h"
#include "api/lookup.h"
#include "core/debuglog.h"
#include "core/text.h"
#include "lang/language.h"
#include "model/address.h"
#include "model/site.h"
#include "status/pictures.h"

#include <QHash>

#include <exception>

namespace {

// How the event text of a status is found.
enum class MessageFrom { None, Key, Status };

// The key is read only for MessageFrom::Key and is null for the other two.
struct StatusMeaning
{
    qint32 code;
    MessageFrom from;
    const char16_t *key;
};

const QHash<QString, StatusMeaning> &statusTable()
{
    // Built on the first call and then shared; C++ makes the initialization of a local static run
    // once even with several threads.
    static const QHash<QString, StatusMeaning> table = [] {
        QHash<QString, StatusMeaning> t;
        const auto add = [&t](std::initializer_list<const char16_t *> statuses, qint32 code,
                              MessageFrom from, const char16_t *key = nullptr) {
            // QHash::insert replaces an existing entry, so a status listed in two calls would keep
            // the meaning of the later one.
            for (const char16_t *s : statuses)
                t.insert(QString::fromUtf16(s), StatusMeaning{code, from, key});
        };
        // Statuses added together share code and event text but keep their own display text. For
        // "alarm:fire", Code is 200, Message is the text of "alarm:alarm" and Text is that of
        // "alarm:fire".
        add({u"alarm:fire", u"alarm:test", u"alarm:burglary", u"alarm:assault",
             u"alarm:operational", u"alarm:water", u"alarm:temperature", u"alarm:alarm",
             u"alarm:tamper", u"alarm:door_open_too_long", u"alarm:door_forced", u"alarm:duress",
             u"alarm:input_limit", u"alarm:readertamper"},
            200, MessageFrom::Key, u"alarm:alarm");
        add({u"prealarm:prealarm", u"prealarm:fire"}, 202, MessageFrom::Key, u"prealarm:prealarm");
        add({u"fault:fire", u"fault:burglary", u"fault:assault", u"fault:operational",
             u"fault:water", u"fault:temperature", u"fault:ip", u"fault:gprs", u"fault:tamper",
             u"fault:fault", u"fault:comerr", u"fault:terminal_comerr", u"fault:internal",
             u"fault:power", u"fault:battery", u"fault:rclean", u"fault:booking", u"fault:lock"},
            204, MessageFrom::Key, u"fault:fault");
        add({u"ackalarm:ackalarm"}, 226, MessageFrom::Key, u"ackalarm:ackalarm");
        add({u"ackfault:ackfault"}, 227, MessageFrom::Key, u"ackfault:ackfault");
        add({u"ackprealarm:ackprealarm"}, 228, MessageFrom::Key, u"ackprealarm:ackprealarm");
        add({u"disabled:disabled"}, 206, MessageFrom::Key, u"LANG_LOG_DISABLED");
        add({u"output:high"}, 208, MessageFrom::Key, u"LANG_LOG_ACTIVATED");
        add({u"area:disabled"}, 212, MessageFrom::Key, u"area:disabled");
        add({u"door:unlocked"}, 214, MessageFrom::Key, u"door:unlocked");
        add({u"door:blocked"}, 218, MessageFrom::Key, u"door:blocked");
        // These share a code with the alarm and fault groups but leave Message as StatusObject
        // initializes it.
        add({u"event_threatcode", u"event_wrong_code"}, 200, MessageFrom::None);
        add({u"event_motorlock_fault", u"event_enable_fault"}, 204, MessageFrom::None);
        add({u"event_info"}, 219, MessageFrom::Status);
        add({u"event_door_access"}, 220, MessageFrom::Status);
        add({u"event_door_illegal_access"}, 221, MessageFrom::Status);
        add({u"event_entrycall"}, 222, MessageFrom::Status);
        add({u"event_zonepass"}, 223, MessageFrom::Status);
        add({u"event_service_block"}, 224, MessageFrom::Status);
        add({u"event_pstn_sia"}, 225, MessageFrom::Status);
        return t;
    }();
    return table;
}

const QString &areaEnabled()
{
    static const QString s = QStringLiteral("area:enabled");
    return s;
}

// The patterns of the three count classes, searched in every status string.
struct CountPattern
{
    const char16_t *pattern;
    int countClass; // 0 alarms, 1 faults, 2 isolations
};
// Overlapping patterns each count. "ackprealarm:ackprealarm" contains "alarm", "prealarm" and
// "ackprealarm" and adds 3 to the alarms; "ackfault:ackfault" adds 2 to the faults.
constexpr CountPattern kCountPatterns[] = {
    {u"alarm", 0}, {u"prealarm", 0}, {u"ackalarm", 0}, {u"ackprealarm", 0},
    {u"fault", 1}, {u"ackfault", 1}, {u"disabled", 2},
};

struct ExtraKey
{
    const char16_t *key;
    int picture;
    bool technician;
};
// A key missing from this table gets no picture and does not count as a technician reading.
constexpr ExtraKey kExtraKeys[] = {
    {u"extra_temperature", AdrImage::Temperature, false},
    {u"extra_battery", AdrImage::Battery, false},
    {u"extra_rssi", AdrImage::Wifi, true},
    {u"extra_card_name", AdrImage::Person, false},
    {u"extra_resends", AdrImage::Ethernet, true},
    {u"extra_power", AdrImage::BatteryCharging, false},
    {u"extra_card_nr", AdrImage::NumberedList, false},
    {u"extra_device_name", AdrImage::Edit, true},
    {u"extra_full_status", AdrImage::Storage, true},
    {u"extra_text", AdrImage::Quote, false},
    {u"extra_device_info", AdrImage::Info, true},
    {u"extra_ip_address", AdrImage::Place, false},
    {u"extra_mac_address", AdrImage::Layers, false},
    {u"extra_input_delay", AdrImage::Timelapse, false},
    {u"extra_door_info", AdrImage::Door, false},
};

const ExtraKey *findExtraKey(const QString &key)
{
    for (const ExtraKey &e : kExtraKeys) {
        if (key == QStringView(e.key))
            return &e;
    }
    return nullptr;
}

} // namespace

StatusObject ParseStatus(const QString &status)
{
    StatusObject result;
    // Set before the lookup, so a status missing from the table still gets its display text; only
    // Code and Message keep their initial values.
    result.Text = OrvaneTranslateText(status);
    const auto it = statusTable().constFind(status);
    if (it == statusTable().constEnd())
        return result;
    result.Code = it->code;
    switch (it->from) {
    case MessageFrom::None:
        break;
    case MessageFrom::Key:
        result.Message = BytesFromText(OrvaneTranslateText(QString::fromUtf16(it->key)));
        break;
    case MessageFrom::Status:
        result.Message = BytesFromText(result.Text);
        break;
    }
    return result;
}

QString ParseStatusList(const Address &address)
{
    if (address.StatusList.isEmpty())
        return OrvaneTranslateText(QStringLiteral("LANG_STATUS_NORMAL"));
    QString text;
    try {
        for (const QString &status : address.StatusList) {
            if (text.size() > 1)
                text += QLatin1String(", ");
            // The display text of a status is what ParseStatus gives as Text.
            text += OrvaneTranslateText(status);
        }
    } catch (const std::exception &) {
        DebugLog(QStringLiteral("ParseStatusList() error"));
    }
    return text;
}

QString GetAreaState(const Address &address)
{
    for (const QString &status : address.StatusList) {
        if (status == areaEnabled() || status == QLatin1String("area:enabled_home") ||
            status == QLatin1String("area:disabled"))
            return status;
    }
    return {};
}

// Expects the raw state from GetAreaState, not a translated text; its empty result falls through
// to None.
int AreaStatePicture(const QString &areaState)
{
    if (areaState == areaEnabled())
        return AdrImage::ZoneOn;
    if (areaState == QLatin1String("area:enabled_home"))
        return AdrImage::ZoneHome;
    if (areaState == QLatin1String("area:disabled"))
        return AdrImage::ZoneOff;
    return AdrImage::None;
}

SiteCounts SiteStatusCounts(const Handler &h, qint32 siteId)
{
    SiteCounts result;
    const Site *site = FindSite(h, siteId);
    if (!site)
        return result;
    int counts[3] = {0, 0, 0};
    // The same few status strings recur on thousands of addresses: each distinct one is
    // searched once per call.
    QHash<QString, std::array<int, 3>> seen;
    for (const Address *a : SiteAddresses(h, *site)) {
        if (!a)
            continue;
        for (const QString &status : a->StatusList) {
            auto it = seen.find(status);
            if (it == seen.end()) {
                std::array<int, 3> adds = {0, 0, 0};
                for (const CountPattern &p : kCountPatterns) {
                    if (FindString(status, QString::fromUtf16(p.pattern), 0, 0) > 0)
                        ++adds[static_cast<std::size_t>(p.countClass)];
                }
                it = seen.insert(status, adds);
            }
            for (int c = 0; c < 3; ++c)
                counts[c] += (*it)[static_cast<std::size_t>(c)];
        }
    }
    result.Alarms = QString::number(counts[0]);
    result.Faults = QString::number(counts[1]);
    result.Isolations = QString::number(counts[2]);
    return result;
}

bool IsAddressNormal(const Address &address)
{
    if (address.StatusList.isEmpty())
        return true;
    for (const QString &status : address.StatusList) {
        if (FindString(status, QStringLiteral("normal"), 0, 0) > 0 ||
            FindString(status, areaEnabled(), 0, 0) > 0)
            return true;
    }
    return false;
}

bool IsStatusAlert(const Address &address, const QString &statusText)
{
    if (address.SignalType == QLatin1String("area"))
        return statusText != OrvaneTranslateText(areaEnabled());
    return statusText != OrvaneTranslateText(QStringLiteral("LANG_STATUS_NORMAL"));
}

QString ParseExtraName(const QString &key)
{
    try {
        const QString name = OrvaneTranslateText(key);
        return name.isEmpty() ? key : name;
    } catch (const std::exception &) {
        DebugLog(QStringLiteral("ParseExtraName() error"));
        return key;
    }
}

QString ParseExtraStatus(const Address &address, const QString &key)
{
    QString values;
    bool first = true;
    try {
        for (const QString &entry : address.ExtraInfo) {
            // Only an entry that starts with the key and ";", or with a quoted first field,
            // can have the key as its first field; the others need not be split.
            const bool candidate =
                entry.startsWith(u'"') || (entry.startsWith(key) && entry.size() > key.size() &&
                                           entry.at(key.size()) == u';');
            if (!candidate)
                continue;
            const QStringList parts = SplitFields(entry, u';');
            if (parts.size() < 2 || parts.at(0) != key)
                continue;
            if (!first)
                values += u'\n';
            values += parts.at(1);
            first = false;
        }
    } catch (const std::exception &) {
        DebugLog(QStringLiteral("ParseExtraStatus() error"));
    }
    return values;
}

int ExtraPicture(const QString &key)
{
    const ExtraKey *e = findExtraKey(key);
    return e ? e->picture : AdrImage::None;
}

bool IsTechnicianReading(const QString &key)
{
    const ExtraKey *e = findExtraKey(key);
    // An unknown key gives false, so such a reading is not restricted to technicians.
    return e && e->technician;
}
