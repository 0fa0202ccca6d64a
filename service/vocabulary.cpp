/*
 * Translates event codes, address commands and status strings into Swedish texts, and sorts status
 * strings into classes. The lookups walk constant tables from the top and compare whole keys
 * exactly. An unknown key is no error: the text functions give the key back and commandEventCode
 * gives 0. The class tests look only at the part before the colon and need no table, whereas
 * isTrigger checks a pattern against the status table. Nothing here changes after start, so calls
 * need no lock or order.
 */
#include "vocabulary.h"

namespace standin {

namespace {

struct CodeText
{
    int code;
    const char16_t *text;
};

// Not sorted throughout (229 follows 213, 417 comes before 416), so a binary search would miss
// entries. Each code occurs once.
constexpr CodeText kEventTypes[] = {
    {71, u"SMS skickat"},
    {81, u"Email skickat"},
    {200, u"Larm"},
    {201, u"Larm återställt"},
    {202, u"Förlarm"},
    {203, u"Förlarm återställt"},
    {204, u"Fel"},
    {205, u"Fel återställt"},
    {206, u"Frånkoppling"},
    {207, u"Tillkoppling"},
    {208, u"Utgång hög"},
    {209, u"Utgång låg"},
    {210, u"Ingång hög"},
    {211, u"Ingång låg"},
    {212, u"Område frånkopplat"},
    {213, u"Område tillkopplat"},
    {229, u"Område tillkopplat - hemma"},
    {214, u"Dörr upplåst"},
    {215, u"Dörr låst"},
    {216, u"Dörr öppen"},
    {217, u"Dörr stängd"},
    {218, u"Dörr blockerad"},
    {220, u"Passering"},
    {221, u"Illegal passering"},
    {222, u"Dörranrop"},
    {223, u"Zonaccess"},
    {224, u"Serviceläge"},
    {225, u"SIA händelse"},
    {226, u"Larm kvitterat"},
    {227, u"Fel kvitterat"},
    {228, u"Förlarm kvitterat"},
    {400, u"Dörrstyrning"},
    {401, u"Utgång styrd"},
    {402, u"Område styrt"},
    {403, u"Ingång styrd"},
    {404, u"Testläge"},
    {405, u"Info begärd"},
    {406, u"Kvittera"},
    {407, u"Återställ"},
    {408, u"Öppna dörr"},
    {409, u"Lås upp dörr"},
    {410, u"Lås dörr"},
    {411, u"Blockera dörr"},
    {412, u"Blockering borttagen"},
    {413, u"Aktivera utgång"},
    {414, u"Deaktivera utgång"},
    {415, u"Aktivera utgång 1"},
    {417, u"Aktivera utgång 2"},
    {416, u"Deaktivera utgång 1"},
    {418, u"Deaktivera utgång 2"},
    {419, u"Koppla till område"},
    {420, u"Koppla till område hemma"},
    {421, u"Koppla från område"},
    {422, u"Koppla till"},
    {423, u"Koppla från"},
    {424, u"Testläge på"},
    {425, u"Testläge av"},
};

// Text and code sit in one row, so commandText and commandEventCode agree on which words are
// commands.
struct CommandWord
{
    const char16_t *command;
    const char16_t *text;
    int code;
};

// Each code here also has a row in kEventTypes; a new command needs one there too, or its event
// type shows as digits. The two texts may differ: 419 is "Tillkoppla" as a command and "Koppla
// till område" as an event.
constexpr CommandWord kCommands[] = {
    {u"open_door", u"Öppna dörr", 408},
    {u"unlock_door", u"Lås upp dörr", 409},
    {u"lock_door", u"Lås dörr", 410},
    {u"block_door", u"Blockera dörr", 411},
    {u"unblock_door", u"Ta bort blockering", 412},
    {u"output_high", u"Aktivera utgång", 413},
    {u"output_low", u"Deaktivera utgång", 414},
    {u"output_high_1", u"Aktivera utgång 1", 415},
    {u"output_low_1", u"Deaktivera utgång 1", 416},
    {u"output_high_2", u"Aktivera utgång 2", 417},
    {u"output_low_2", u"Deaktivera utgång 2", 418},
    {u"enable_area", u"Tillkoppla", 419},
    {u"enable_area_home", u"Tillkoppla hemma", 420},
    {u"disable_area", u"Frånkoppla", 421},
    {u"enable_input", u"Koppla till", 422},
    {u"disable_input", u"Koppla från", 423},
    {u"testmode_on", u"Testläge på", 424},
    {u"testmode_off", u"Testläge av", 425},
    {u"get_detector_info", u"Hämta detektorinfo", 405},
    {u"acknowledge", u"Kvittera", 406},
    {u"reset", u"Återställ", 407},
};

struct StatusWord
{
    const char16_t *status;
    const char16_t *text;
};

// Read by statusText and by isTrigger, so a new row with a colon also widens the set of triggers
// that are accepted.
constexpr StatusWord kStatuses[] = {
    {u"alarm:alarm", u"Larm"},
    {u"alarm:fire", u"Brandlarm"},
    {u"alarm:test", u"Testlarm"},
    {u"alarm:burglary", u"Inbrottslarm"},
    {u"alarm:assault", u"Överfallslarm"},
    {u"alarm:water", u"Vattenlarm"},
    {u"alarm:temperature", u"Temperaturlarm"},
    {u"alarm:tamper", u"Sabotagelarm"},
    {u"alarm:door_forced", u"Dörr uppbruten"},
    {u"alarm:door_open_too_long", u"Dörr öppen för länge"},
    {u"alarm:operational", u"Driftlarm"},
    {u"prealarm:fire", u"Förlarm brand"},
    {u"prealarm:prealarm", u"Förlarm"},
    {u"ackalarm:ackalarm", u"Larm kvitterat"},
    {u"ackprealarm:ackprealarm", u"Förlarm kvitterat"},
    {u"ackfault:ackfault", u"Fel kvitterat"},
    {u"fault:fault", u"Fel"},
    {u"fault:battery", u"Batterifel"},
    {u"fault:tamper", u"Sabotagefel"},
    {u"fault:comerr", u"Kommunikationsfel"},
    {u"fault:power", u"Nätfel"},
    {u"fault:lock", u"Låsfel"},
    {u"fault:temperature", u"Temperaturfel"},
    {u"fault:ip", u"IP-fel"},
    {u"fault:gprs", u"GPRS-fel"},
    {u"disabled:disabled", u"Frånkopplad"},
    {u"output:high", u"Utgång aktiverad"},
    {u"output:high1", u"Utgång 1 aktiverad"},
    {u"output:high2", u"Utgång 2 aktiverad"},
    {u"area:enabled", u"Tillkopplat"},
    {u"area:enabled_home", u"Tillkopplat hemma"},
    {u"area:disabled", u"Frånkopplat"},
    {u"door:open", u"Dörr öppen"},
    {u"door:unlocked", u"Dörr upplåst"},
    {u"door:blocked", u"Dörr blockerad"},
    {u"event_door_access", u"Passering"},
    {u"event_door_illegal_access", u"Illegal passering"},
};

// The pointer leads into the constant table and stays valid for the whole run; it is null for an
// unknown word.
const CommandWord *findCommand(const QString &command)
{
    for (const CommandWord &word : kCommands) {
        if (command == QStringView(word.command))
            return &word;
    }
    return nullptr;
}

} // namespace

QString eventTypeText(int code)
{
    for (const CodeText &entry : kEventTypes) {
        if (entry.code == code)
            return QString::fromUtf16(entry.text);
    }
    // Reached for gaps in the table as well: 219 gives "219".
    return QString::number(code);
}

QString commandText(const QString &command)
{
    const CommandWord *word = findCommand(command);
    return word ? QString::fromUtf16(word->text) : command;
}

int commandEventCode(const QString &command)
{
    const CommandWord *word = findCommand(command);
    // No row has the code 0, so 0 cannot be mistaken for a command's code.
    return word ? word->code : 0;
}

// The commands with codes 419 to 421. enable_input and disable_input are not among them, although
// their texts also speak of "Koppla".
bool isAreaCommand(const QString &command)
{
    return command == QLatin1String("enable_area") ||
           command == QLatin1String("enable_area_home") || command == QLatin1String("disable_area");
}

QString statusText(const QString &status)
{
    for (const StatusWord &word : kStatuses) {
        if (status == QStringView(word.status))
            return QString::fromUtf16(word.text);
    }
    // The whole string has to match: "alarm:smoke" comes back unchanged, even though its class is
    // known.
    return status;
}

QString eventInfo(int code, const QString &status)
{
    // For these four codes the status is ignored, since it names the state that has just ended.
    // Other codes keep the status's text, restored ones included: 201 with "alarm:fire" gives
    // "Brandlarm".
    switch (code) {
    case EventCode::Enabled:
        return QStringLiteral("Tillkopplad");
    case EventCode::OutputLow:
        return QStringLiteral("Utgång avaktiverad");
    case EventCode::DoorLocked:
        return QStringLiteral("Dörr låst");
    case EventCode::DoorClosed:
        return QStringLiteral("Dörr stängd");
    default:
        return statusText(status);
    }
}

QString statusClass(const QString &status)
{
    const qsizetype colon = status.indexOf(QLatin1Char(':'));
    // Cuts at the first colon; a string that begins with one has an empty class.
    return colon < 0 ? status : status.left(colon);
}

// Judged by class alone, so a kind that kStatuses does not list, as in "alarm:smoke", still
// counts.
bool isAlarmClass(const QString &status)
{
    const QString kind = statusClass(status);
    return kind == QLatin1String("alarm") || kind == QLatin1String("prealarm") ||
           kind == QLatin1String("ackalarm") || kind == QLatin1String("ackprealarm");
}

bool isFaultClass(const QString &status)
{
    const QString kind = statusClass(status);
    return kind == QLatin1String("fault") || kind == QLatin1String("ackfault");
}

// "area:disabled" does not count: there "disabled" is the kind and the class is "area".
bool isDisabledClass(const QString &status)
{
    return statusClass(status) == QLatin1String("disabled");
}

bool isTrigger(const QString &text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // Without a colon there are no two halves to compare, so a lone "*" is refused.
    if (colon < 0)
        return false;
    // Both views point into text and copy nothing. A second colon stays in the kind, so
    // "alarm:fire:x" looks for the kind "fire:x" and finds none.
    const QStringView wantedClass = QStringView(text).left(colon);
    const QStringView wantedKind = QStringView(text).mid(colon + 1);
    // The star counts only as a whole half: "al*" is compared literally and matches nothing.
    const auto fits = [](QStringView wanted, QStringView half) {
        return wanted == u"*" || wanted == half;
    };
    for (const StatusWord &word : kStatuses) {
        const QStringView status(word.status);
        const qsizetype split = status.indexOf(u':');
        // The two event_door entries have no kind, so no trigger can name them.
        if (split < 0)
            continue;
        // Both halves must fit the same row. "output:battery" fails although each half occurs in
        // the table, because "battery" stands only with "fault"; "*:*" fits the first row.
        if (fits(wantedClass, status.left(split)) && fits(wantedKind, status.mid(split + 1)))
            return true;
    }
    return false;
}

} // namespace standin
