#include "lang/lang.h"
#include "lang/langtable.h"
#include "lang/language.h"

#include <QSet>
#include <QStringList>
#include <QTest>

namespace {

constexpr int Swedish = 0;
constexpr int English = 1;

// Every key of the text table, in row order, written out independently of the table so
// that a dropped, moved or misspelt row shows up here.
const QStringList &expectedKeys()
{
    static const QStringList keys = [] {
        QStringList k;
        // Commands (21)
        k << "open_door"
          << "unlock_door"
          << "lock_door"
          << "block_door"
          << "unblock_door"
          << "output_high"
          << "output_low"
          << "output_high_1"
          << "output_low_1"
          << "output_high_2"
          << "output_low_2"
          << "enable_area"
          << "enable_area_home"
          << "disable_area"
          << "enable_input"
          << "disable_input"
          << "testmode_on"
          << "testmode_off"
          << "get_detector_info"
          << "acknowledge"
          << "reset";
        // Extra information (29)
        k << "extra_raw_battery"
          << "extra_raw_power"
          << "extra_raw_rssi"
          << "extra_raw_temp"
          << "extra_raw_energy"
          << "extra_raw_analog"
          << "extra_raw_resends"
          << "extra_raw_humid"
          << "extra_temperature"
          << "extra_energy"
          << "extra_analog"
          << "extra_door_info"
          << "extra_card_nr"
          << "extra_card_name"
          << "extra_ip_address"
          << "extra_mac_address"
          << "extra_min_temp"
          << "extra_max_temp"
          << "extra_input_delay"
          << "extra_text"
          << "extra_pstn_sia"
          << "extra_pstn_contactid"
          << "extra_device_info"
          << "extra_device_name"
          << "extra_power"
          << "extra_battery"
          << "extra_rssi"
          << "extra_full_status"
          << "extra_resends";
        // Status classes (51)
        k << "*:*"
          << "alarm:*"
          << "fault:*"
          << "alarm:alarm"
          << "fault:fault"
          << "prealarm:prealarm"
          << "prealarm:fire"
          << "disabled:disabled"
          << "ackalarm:ackalarm"
          << "ackfault:ackfault"
          << "ackprealarm:ackprealarm"
          << "alarm:fire"
          << "alarm:test"
          << "alarm:burglary"
          << "alarm:assault"
          << "alarm:operational"
          << "alarm:water"
          << "alarm:temperature"
          << "fault:fire"
          << "fault:burglary"
          << "fault:assault"
          << "fault:operational"
          << "fault:water"
          << "fault:temperature"
          << "output:high"
          << "output:high1"
          << "output:high2"
          << "alarm:tamper"
          << "fault:tamper"
          << "fault:ip"
          << "fault:gprs"
          << "fault:comerr"
          << "alarm:readertamper"
          << "alarm:door_open_too_long"
          << "alarm:door_forced"
          << "door:open"
          << "door:blocked"
          << "door:unlocked"
          << "area:enabled"
          << "area:enabled_home"
          << "area:disabled"
          << "input:high"
          << "fault:power"
          << "fault:battery"
          << "fault:terminal_comerr"
          << "alarm:duress"
          << "alarm:input_limit"
          << "fault:internal"
          << "fault:rclean"
          << "fault:booking"
          << "fault:lock";
        // Event types (11)
        k << "event_info"
          << "event_door_access"
          << "event_door_illegal_access"
          << "event_entrycall"
          << "event_zonepass"
          << "event_threatcode"
          << "event_motorlock_fault"
          << "event_enable_fault"
          << "event_service_block"
          << "event_wrong_code"
          << "event_pstn_sia";
        // Rights (14)
        k << "ADMIN"
          << "CUSTOMER_ADMIN"
          << "SEND_SMS"
          << "SEND_EMAIL"
          << "READ_LOGBOOK"
          << "CONTROL_WATCHDOG"
          << "MODIFY_UPDATES"
          << "ALARM_EXPORT"
          << "VIEW_SITES"
          << "EDIT_SITES"
          << "CONTROL_SITES"
          << "CUSTOMER_REPORT"
          << "VIEW_USERS"
          << "TECH_STAFF";
        // Interface texts (165)
        k << "LANG_ALL_ADDRESSES"
          << "LANG_STATUS_NORMAL"
          << "LANG_ADD_SMS"
          << "LANG_ADD_EMAIL"
          << "LANG_ADD_RECEIVER"
          << "LANG_ADD_ACTION"
          << "LANG_EVERYTHING_NORMAL"
          << "LANG_STATUS"
          << "LANG_ALARMS"
          << "LANG_FAULTS"
          << "LANG_ISOLATIONS"
          << "LANG_TODAYS_EVENTS"
          << "LANG_NO_ACTIVITY"
          << "LANG_AREAS"
          << "LANG_ADDRESS"
          << "LANG_ADDRESSES"
          << "LANG_REPEATERS"
          << "LANG_DOORS"
          << "LANG_OUTPUTS"
          << "LANG_SYSTEM"
          << "LANG_TODAY"
          << "LANG_YESTERDAY"
          << "LANG_GET_MORE_LOGS"
          << "LANG_NAME"
          << "LANG_LAST_CHANGE"
          << "LANG_ALARM_RESTORED"
          << "LANG_FAULT_RESTORED"
          << "LANG_PREALARM_RESTORED"
          << "LANG_LOG_DISABLED"
          << "LANG_LOG_ENABLED"
          << "LANG_LOG_ACTIVATED"
          << "LANG_LOG_DEACTIVATED"
          << "LANG_LOG_DOOR_LOCKED"
          << "LANG_WRONG_PASSWORD"
          << "LANG_UNABLE_TO_LOGIN"
          << "LANG_PASSWORD_CHANGED"
          << "LANG_REMOVE_RECEIVER"
          << "LANG_REMOVE_ACTION"
          << "LANG_RECEIVER_IS_USED"
          << "LANG_ENTER_NAME"
          << "LANG_SMS_LIST"
          << "LANG_EMAIL_LIST"
          << "LANG_ACTIONS"
          << "LANG_RECEIVERS"
          << "LANG_ADD_SOMETHING"
          << "LANG_ADD_NEW_RECEIVER"
          << "LANG_ADD_NEW_ACTION"
          << "LANG_RECEIVER"
          << "LANG_ACTION"
          << "LANG_NEW_NAME"
          << "LANG_DELETE_SMS"
          << "LANG_DELETE_EMAIL"
          << "LANG_DELETE_RECEIVER"
          << "LANG_DELETE_ACTION"
          << "LANG_SELECT_ADDRESS"
          << "LANG_SELECT_ACTION"
          << "LANG_SELECT_RECEIVER"
          << "LANG_NEW_SMS_RECEIVER"
          << "LANG_SMS_NUMBER"
          << "LANG_NEW_EMAIL_RECEIVER"
          << "LANG_EMAIL_ADDRESS"
          << "LANG_PASSWORD_REQUESTED"
          << "LANG_ENTER_EMAIL"
          << "LANG_PASSWORD_MISMATCH"
          << "LANG_NEW_DESCRIPTION"
          << "LANG_DESCRIPTION"
          << "LANG_NEW_LOCATION"
          << "LANG_LOCATION"
          << "LANG_LOGOUT"
          << "LANG_COMMANDS"
          << "LANG_STATISTICS"
          << "LANG_LOGBOOK"
          << "LANG_NOT_IN_DEMO"
          << "LANG_USERNAME"
          << "LANG_PASSWORD"
          << "LANG_LOGIN"
          << "LANG_SAVE_PASSWORD"
          << "LANG_FORGOT_PASSWORD"
          << "LANG_DEMO_LOGIN"
          << "LANG_ABOUT_CAPTION"
          << "LANG_ALARMSETTINGS_CAPTION"
          << "LANG_GET_PASSWORD_CAPTION"
          << "LANG_GET_PASSWORD_BUTTON"
          << "LANG_NO_EMAIL_ENTERED"
          << "LANG_SETTINGS_CAPTION"
          << "LANG_CHANGE_PASSWORD_CAPTION"
          << "LANG_ITEM_SITE"
          << "LANG_ITEM_ACCOUNT"
          << "LANG_ITEM_CHANGE_PASSWORD"
          << "LANG_ITEM_SAVE_PASSWORD"
          << "LANG_ITEM_NEW_PASSWORD_HEADER"
          << "LANG_ITEM_NEW_PASSWORD_1"
          << "LANG_ITEM_NEW_PASSWORD_2"
          << "LANG_NEW_PASSWORD_BUTTON"
          << "LANG_LANGUAGE_CAPTION"
          << "LANG_SITE_CONFIG"
          << "LANG_USER_CONFIG"
          << "LANG_ITEM_CHANGE_EMAIL"
          << "LANG_ITEM_CHANGE_SMS"
          << "LANG_ITEM_CHANGE_SMS2"
          << "LANG_STATUS_MENU1"
          << "LANG_STATUS_MENU2"
          << "LANG_STATUS_MENU3"
          << "LANG_STATUS_STATSCAPTION"
          << "LANG_SITE_CAPTION"
          << "LANG_ITEM_SETTINGS"
          << "LANG_ITEM_LOGOUT"
          << "LANG_ITEM_ABOUT"
          << "LANG_ITEM_ALARMSETTINGS"
          << "LANG_ITEM_LOG_REFRESH"
          << "LANG_ITEM_SHOW_LABELS"
          << "LANG_ITEM_CLEAR_STATS"
          << "LANG_STATS_FROM"
          << "LANG_STATS_TO"
          << "LANG_EMPTY_LIST"
          << "LANG_GETTING_LIST"
          << "LANG_IMPORT_ADDRESSES"
          << "LANG_IMPORT_OPEN_FILE"
          << "LANG_IMPORT_PREFIX_MISSING"
          << "LANG_IMPORT_PREFIX_OK"
          << "LANG_IMPORT_LIST_ADDRESSES"
          << "LANG_IMPORT_SELECTED_ADDRESSES"
          << "LANG_IMPORT_NONE_SELECTED"
          << "LANG_IMPORT_SELECT_SITE"
          << "LANG_IMPORT_START"
          << "LANG_IMPORT_NR_OF_ADDRESSES"
          << "LANG_IMPORT_DEFAULT_SITE"
          << "LANG_IMPORT_NEW_SITE"
          << "LANG_IMPORT_FILE_EMPTY"
          << "LANG_IMPORT_FILE_ERROR"
          << "LANG_IMPORT_LABEL_SYSTEM"
          << "LANG_IMPORT_LABEL_ZONES"
          << "LANG_IMPORT_LABEL_INPUTS"
          << "LANG_IMPORT_LABEL_DETECTORS"
          << "LANG_IMPORT_ENTER_PREFIX"
          << "LANG_IMPORT_ENTER_SITENAME"
          << "LANG_DEL_ADDRESSES"
          << "LANG_DEL_ADDRESSES_CAPTION"
          << "LANG_ASK_DELETE_SITE"
          << "LANG_SITE_EDIT_SAVE"
          << "LANG_SITE_NR_OF_ADDRESSES"
          << "LANG_NEW_SITE"
          << "LANG_USER_SITES"
          << "LANG_NEW_USER"
          << "LANG_SMS"
          << "LANG_ASK_DELETE_USER"
          << "LANG_USERS_CAPTION"
          << "LANG_USERS_INFOTAB"
          << "LANG_USERS_RIGHTSTAB"
          << "LANG_USERS_SITETAB"
          << "LANG_USERS_SAVE_NEW_USER"
          << "LANG_USERS_DEL_RIGHTS"
          << "LANG_USERS_DEL_RIGHTS_CANCEL"
          << "LANG_USERS_DEL_SITES"
          << "LANG_USERS_DEL_SITES_CANCEL"
          << "LANG_USERS_ABORT_NEW"
          << "LANG_USERS_ENTER_NAME"
          << "LANG_USERS_ADD_RIGHT"
          << "LANG_USERS_DEL_RIGHT"
          << "LANG_USERS_ADD_SITE"
          << "LANG_USERS_DEL_SITE"
          << "LANG_USERS_DELETE_SITES_PART1"
          << "LANG_USERS_DELETE_SITES_PART2"
          << "LANG_USERS_DELETE_RIGHTS_PART1"
          << "LANG_USERS_DELETE_RIGHTS_PART2";
        return k;
    }();
    return keys;
}

// Rows this client adds after the original ones, in their order.
const QStringList &addedKeys()
{
    static const QStringList keys = {
        "LANG_SERVICE_UNREACHABLE",
        "LANG_LAST_DATA_AT",
        "LANG_NO_DATA_YET",
        "LANG_SHOW_SITES",
        "LANG_SEARCH",
        "LANG_FILTER_ADDRESSES",
        "LANG_MENU",
        "LANG_BACK",
        "LANG_MORE_LOGS",
        "LANG_IMPORT_FILE_TYPES",
        "LANG_ALL_FILES",
        "LANG_IMPORT_FILE_HINT",
        "LANG_DIALOG_OK",
        "LANG_DIALOG_CANCEL",
        "LANG_DIALOG_YES",
        "LANG_DIALOG_NO",
        "LANG_SOCIAL_PAGE",
        "LANG_PROFESSIONAL_PAGE",
        "LANG_ARM",
        "LANG_ARM_HOME",
        "LANG_DISARM",
        "LANG_FORWARD",
        "LANG_ZOOM_RESET",
        "LANG_ZOOM_OUT_TIME",
        "LANG_ZOOM_IN_TIME",
        "LANG_ZOOM_OUT_VALUES",
        "LANG_ZOOM_IN_VALUES",
        "LANG_NO_STATS",
        "LANG_NO_OWN_CONTACT",
        "LANG_COMMAND_NOT_SENT",
        "LANG_COMMAND_FAILED",
        "LANG_SESSION_ENDED",
        "LANG_CHARACTER_NOT_SENT",
        "LANG_ALARM_RULE_NOT_SAVED",
        "LANG_NO_ALARM_RULES_RIGHT",
        "LANG_RECEIVER_PENDING",
        "LANG_ASK_DELETE_RULE",
        "LANG_PASSWORD_NOT_CHANGED",
        "LANG_USERS_NOT_ALLOWED",
        "LANG_ALARM",
        "LANG_FAULT",
        "LANG_ISOLATION",
        "LANG_DELETE",
        "LANG_ADDRESSES_REMOVED",
        "LANG_UNAUTHORIZED_ACCESS",
        "LANG_COMMAND_TIMEOUT",
        "LANG_ADDRESSES_NOT_REMOVED",
        "LANG_ASK_REMOVE_ADDRESSES",
        "LANG_IMPORT_SHARED_ADDRESS",
        "LANG_IMPORT_FILE_NOT_OPENED",
        "LANG_IMPORT_FILE_TOO_LARGE",
        "LANG_IMPORT_FILE_BAD_CHARACTERS",
        "LANG_IMPORT_FILE_NOT_TEXT",
        "LANG_IMPORT_FILE_NOT_AN_EXPORT",
        "LANG_IMPORT_FILE_NO_ADDRESSES",
        "LANG_IMPORT_READING_FILE",
    };
    return keys;
}

const QList<int> &expectedCodes()
{
    static const QList<int> codes = {71,  81,  200, 201, 202, 203, 204, 205, 206, 207, 208, 209,
                                     210, 211, 212, 213, 229, 214, 215, 216, 217, 218, 220, 221,
                                     222, 223, 224, 225, 226, 227, 228, 400, 401, 402, 403, 404,
                                     405, 406, 407, 408, 409, 410, 411, 412, 413, 414, 415, 417,
                                     416, 418, 419, 420, 421, 422, 423, 424, 425};
    return codes;
}

// The lookup as a plain walk over the rows: the reference the indexed lookups must match.
QString walkText(const QString &key, int language)
{
    for (const LanguageTextRow &row : languageTextTable()) {
        if (row.key == key)
            return language == 0 ? row.swedish : row.english;
    }
    return key;
}

QString walkCode(const QString &code, int language)
{
    for (const LanguageCodeRow &row : languageCodeTable()) {
        if (QString::number(row.code) == code)
            return language == 0 ? row.swedish : row.english;
    }
    return code;
}

} // namespace

class TestLang : public QObject
{
    Q_OBJECT

private slots:
    void translateText_data();
    void translateText();
    void quotedRows_data();
    void quotedRows();
    void translateCode_data();
    void translateCode();
    void composedTexts_data();
    void composedTexts();
    void swedishLettersSurvive();
    void textTableShape();
    void codeTableShape();
    void indexAgreesWithWalk();
};

void TestLang::translateText_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("expected");

    QTest::newRow("fire alarm sv") << "alarm:fire" << Swedish << "Brandlarm";
    QTest::newRow("fire alarm en") << "alarm:fire" << English << "Fire alarm";
    QTest::newRow("any non-zero language is English") << "alarm:fire" << 7 << "Fire alarm";
    QTest::newRow("negative language is English") << "alarm:fire" << -1 << "Fire alarm";
    QTest::newRow("unknown key sv") << "alarm:meteor" << Swedish << "alarm:meteor";
    QTest::newRow("unknown key en") << "LANG_NO_SUCH_TEXT" << English << "LANG_NO_SUCH_TEXT";
    QTest::newRow("case differs sv") << "Open_door" << Swedish << "Open_door";
    QTest::newRow("case differs en") << "Open_door" << English << "Open_door";
    QTest::newRow("upper-case status") << "ALARM:FIRE" << English << "ALARM:FIRE";
    QTest::newRow("trailing blank") << "open_door " << English << "open_door ";
    QTest::newRow("empty key sv") << "" << Swedish << "";
    QTest::newRow("empty key en") << "" << English << "";
    QTest::newRow("right shown as itself") << "CUSTOMER_REPORT" << Swedish << "CUSTOMER_REPORT";
}

void TestLang::translateText()
{
    QFETCH(QString, key);
    QFETCH(int, language);
    QFETCH(QString, expected);
    QCOMPARE(OrvaneTranslateText(key, language), expected);
}

// Rows whose wording other parts of the client depend on, checked word for word.
void TestLang::quotedRows_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("swedish");
    QTest::addColumn<QString>("english");

    const auto row = [](const char *key, const QString &sv, const QString &en) {
        QTest::newRow(key) << QString::fromLatin1(key) << sv << en;
    };
    row("open_door", QStringLiteral("Öppna dörr"), QStringLiteral("Open door"));
    row("unblock_door", QStringLiteral("Ta bort blockering"), QStringLiteral("Unblock door"));
    row("enable_area_home", QStringLiteral("Tillkoppla hemma"), QStringLiteral("Arm home"));
    row("reset", QStringLiteral("Återställ"), QStringLiteral("Reset"));
    row("get_detector_info", QStringLiteral("Hämta detektorinfo"),
        QStringLiteral("Get detector info"));
    row("*:*", QStringLiteral("Alla händelser"), QStringLiteral("All events"));
    row("prealarm:fire", QStringLiteral("Förlarm brand"), QStringLiteral("Pre alarm fire"));
    row("alarm:test", QStringLiteral("Test/kvittering"), QStringLiteral("Test/acknowledged"));
    row("alarm:assault", QStringLiteral("Överfallslarm"), QStringLiteral("Assault alarm"));
    row("alarm:door_open_too_long", QStringLiteral("Dörr öppen för länge"),
        QStringLiteral("Door open too long"));
    row("fault:power", QStringLiteral("Strömförsörjningsfel"), QStringLiteral("Fault power"));
    row("fault:battery", QStringLiteral("Batterifel"), QStringLiteral("Fault battery"));
    row("fault:ip", QStringLiteral("Fel på IP-överföring"),
        QStringLiteral("Fault IP transmission"));
    row("fault:comerr", QStringLiteral("Kommunikationsfel"), QStringLiteral("Communication fault"));
    row("ADMIN", QStringLiteral("Systemadministratör"), QStringLiteral("System administrator"));
    row("SEND_EMAIL", QStringLiteral("Skicka E-mail"), QStringLiteral("Sending Email"));
    row("ALARM_EXPORT", QStringLiteral("Skicka larm till Orvane Cloud"),
        QStringLiteral("Allowed to send alarms to Orvane Cloud"));
    row("CONTROL_SITES", QStringLiteral("Styra utgångar"),
        QStringLiteral("Control outputs in a site"));
    row("TECH_STAFF", QStringLiteral("Teknisk information"), QStringLiteral("Technical info"));
    row("LANG_ALARMS", QStringLiteral(" larm"), QStringLiteral(" alarms"));
    row("LANG_FAULTS", QStringLiteral(" fel"), QStringLiteral(" faults"));
    row("LANG_ISOLATIONS", QStringLiteral(" frånkopplingar"), QStringLiteral(" isolations"));
    row("LANG_STATUS_NORMAL", QStringLiteral("Normal"), QStringLiteral("Normal"));
    row("LANG_WRONG_PASSWORD", QStringLiteral("Fel användarnamn eller lösenord"),
        QStringLiteral("Wrong username or password"));
    row("LANG_UNABLE_TO_LOGIN", QStringLiteral("Fel vid inloggning"),
        QStringLiteral("Unable to login"));
    row("LANG_NOT_IN_DEMO", QStringLiteral("Inte tillgängligt i demoläge"),
        QStringLiteral("Not available in demo"));
    row("LANG_USERNAME", QStringLiteral("ANVÄNDARNAMN"), QStringLiteral("USERNAME"));
    row("LANG_FORGOT_PASSWORD", QStringLiteral("Glömt lösenordet?"),
        QStringLiteral("Forgot your password?"));
    row("LANG_LOGOUT", QStringLiteral("Logga ut?"), QStringLiteral("Sign out?"));
    row("LANG_ALL_ADDRESSES", QStringLiteral("Alla adresser"), QStringLiteral("All addresses"));
    row("LANG_ADD_SOMETHING", QStringLiteral("Lägg till..."), QStringLiteral("Add..."));
    row("LANG_RECEIVERS", QStringLiteral("Notifieringar"), QStringLiteral("Notifications"));
    row("LANG_REMOVE_ACTION", QStringLiteral("Ta bort händelse?"),
        QStringLiteral("Delete action?"));
    row("LANG_ITEM_CHANGE_SMS2", QStringLiteral("Format ex: +46-riktnr-telnr)."),
        QStringLiteral("Format example: +46-area-number)"));
    row("LANG_STATS_FROM", QStringLiteral("Från:"), QStringLiteral("From:"));
    row("LANG_IMPORT_PREFIX_MISSING",
        QStringLiteral("Serverprefix saknas. Vänligen skriv in ett prefix."),
        QStringLiteral("Server prefix missing. Enter a new prefix."));
    row("LANG_IMPORT_NR_OF_ADDRESSES", QStringLiteral("Antal adresser"),
        QStringLiteral("Number of addresses"));
    row("LANG_IMPORT_LABEL_INPUTS", QStringLiteral("Inputs"), QStringLiteral("Inputs"));
    row("LANG_EMAIL_ADDRESS", QStringLiteral("E-mail"), QStringLiteral("E-mail"));
    row("LANG_USERS_ABORT_NEW", QStringLiteral("Avbryt"), QStringLiteral("Cancel"));
    row("LANG_ALL_FILES", QStringLiteral("Alla filer"), QStringLiteral("All files"));
    row("LANG_DIALOG_YES", QStringLiteral("Ja"), QStringLiteral("Yes"));
    row("LANG_DIALOG_NO", QStringLiteral("Nej"), QStringLiteral("No"));
}

void TestLang::quotedRows()
{
    QFETCH(QString, key);
    QFETCH(QString, swedish);
    QFETCH(QString, english);
    QCOMPARE(OrvaneTranslateText(key, Swedish), swedish);
    QCOMPARE(OrvaneTranslateText(key, English), english);
}

void TestLang::translateCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("expected");

    QTest::newRow("229 sv") << "229" << Swedish << QStringLiteral("Område tillkopplat - hemma");
    QTest::newRow("229 en") << "229" << English << "Area armed - home";
    QTest::newRow("200 sv") << "200" << Swedish << "Larm";
    QTest::newRow("220 en") << "220" << English << "Entry";
    QTest::newRow("425 en") << "425" << English << "Testmode off";
    QTest::newRow("no row for 219") << "219" << English << "219";
    QTest::newRow("zero is a blank row sv") << "0" << Swedish << "";
    QTest::newRow("zero is a blank row en") << "0" << English << "";
    QTest::newRow("leading zero is not a code") << "0229" << English << "0229";
    QTest::newRow("blank around a code") << " 229" << English << " 229";
    QTest::newRow("empty code") << "" << English << "";
    QTest::newRow("not a number") << "door" << Swedish << "door";
}

void TestLang::translateCode()
{
    QFETCH(QString, code);
    QFETCH(int, language);
    QFETCH(QString, expected);
    QCOMPARE(OrvaneTranslateCode(code, language), expected);
}

// Some texts are glued to a count by the screens; the blanks must sit where the screens expect.
void TestLang::composedTexts_data()
{
    QTest::addColumn<QString>("composed");
    QTest::addColumn<QString>("expected");

    const auto tr = [](const char *key, int language) {
        return OrvaneTranslateText(QString::fromLatin1(key), language);
    };
    const auto deleteQuestion = [&tr](const char *part1, const char *part2, int language) {
        return tr(part1, language) + QStringLiteral(" 2 ") + tr(part2, language);
    };

    QTest::newRow("alarm count sv")
        << QStringLiteral("2") + tr("LANG_ALARMS", Swedish) << QStringLiteral("2 larm");
    QTest::newRow("alarm count en")
        << QStringLiteral("2") + tr("LANG_ALARMS", English) << QStringLiteral("2 alarms");
    QTest::newRow("delete sites sv")
        << deleteQuestion("LANG_USERS_DELETE_SITES_PART1", "LANG_USERS_DELETE_SITES_PART2", Swedish)
        << QStringLiteral("Ta bort 2 anläggningar?");
    QTest::newRow("delete sites en")
        << deleteQuestion("LANG_USERS_DELETE_SITES_PART1", "LANG_USERS_DELETE_SITES_PART2", English)
        << QStringLiteral("Delete 2 sites?");
    QTest::newRow("delete rights sv") << deleteQuestion("LANG_USERS_DELETE_RIGHTS_PART1",
                                                        "LANG_USERS_DELETE_RIGHTS_PART2", Swedish)
                                      << QStringLiteral("Ta bort 2 behörigheter");
    QTest::newRow("delete rights en") << deleteQuestion("LANG_USERS_DELETE_RIGHTS_PART1",
                                                        "LANG_USERS_DELETE_RIGHTS_PART2", English)
                                      << QStringLiteral("Delete 2 rights?");
    QTest::newRow("status text en")
        << tr("alarm:fire", English) + QStringLiteral(", ") + tr("fault:battery", English)
        << QStringLiteral("Fire alarm, Fault battery");
    QTest::newRow("armed areas en")
        << tr("area:enabled", English) + QStringLiteral(" / ") + tr("area:enabled_home", English)
        << QStringLiteral("Zone armed / Zone armed - home");
}

void TestLang::composedTexts()
{
    QFETCH(QString, composed);
    QFETCH(QString, expected);
    QCOMPARE(composed, expected);
}

void TestLang::swedishLettersSurvive()
{
    // Built from code points, so a mis-decoded source file cannot make both sides agree.
    const QString text = OrvaneTranslateText(QStringLiteral("open_door"), Swedish);
    QCOMPARE(text.size(), 10);
    QCOMPARE(text.at(0).unicode(), char16_t(0x00D6)); // Ö
    QCOMPARE(text.at(7).unicode(), char16_t(0x00F6)); // ö
    const QString code = OrvaneTranslateCode(QStringLiteral("201"), Swedish);
    QCOMPARE(code.at(5).unicode(), char16_t(0x00E5)); // "Larm återställt"
    QCOMPARE(OrvaneTranslateText(QStringLiteral("LANG_IMPORT_OPEN_FILE"), Swedish).at(0).unicode(),
             char16_t(0x00D6));
}

void TestLang::textTableShape()
{
    const std::vector<LanguageTextRow> &table = languageTextTable();
    const QStringList &original = expectedKeys();
    QCOMPARE(original.size(), 21 + 29 + 51 + 11 + 14 + 165);
    const QStringList keys = original + addedKeys();
    QCOMPARE(int(table.size()), languageTableRows);
    QCOMPARE(languageTableRows, 1000);

    QSet<QString> seen;
    int filled = 0;
    for (int i = 0; i < int(table.size()); ++i) {
        const LanguageTextRow &row = table[std::size_t(i)];
        if (i < keys.size()) {
            QCOMPARE(row.key, keys.at(i));
            QVERIFY2(!row.swedish.isEmpty(), qPrintable(row.key));
            QVERIFY2(!row.english.isEmpty(), qPrintable(row.key));
            if (row.key != QLatin1String("CUSTOMER_REPORT")) {
                QVERIFY2(row.swedish != row.key, qPrintable(row.key));
                QVERIFY2(row.english != row.key, qPrintable(row.key));
            }
            QVERIFY2(!seen.contains(row.key), qPrintable(QStringLiteral("duplicate ") + row.key));
            seen.insert(row.key);
        } else {
            QVERIFY2(row.key.isEmpty() && row.swedish.isEmpty() && row.english.isEmpty(),
                     qPrintable(QStringLiteral("row %1 is not blank").arg(i)));
        }
        if (!row.key.isEmpty())
            ++filled;
    }
    QCOMPARE(filled, 291 + addedKeys().size());
}

void TestLang::codeTableShape()
{
    const std::vector<LanguageCodeRow> &table = languageCodeTable();
    const QList<int> &codes = expectedCodes();
    QCOMPARE(codes.size(), 57);
    QCOMPARE(int(table.size()), languageTableRows);

    QSet<int> seen;
    int filled = 0;
    for (int i = 0; i < int(table.size()); ++i) {
        const LanguageCodeRow &row = table[std::size_t(i)];
        if (i < codes.size()) {
            QCOMPARE(row.code, codes.at(i));
            QVERIFY2(!row.swedish.isEmpty(), qPrintable(QString::number(row.code)));
            QVERIFY2(!row.english.isEmpty(), qPrintable(QString::number(row.code)));
            QVERIFY2(!seen.contains(row.code), qPrintable(QString::number(row.code)));
            seen.insert(row.code);
            ++filled;
        } else {
            QVERIFY2(row.code == 0 && row.swedish.isEmpty() && row.english.isEmpty(),
                     qPrintable(QStringLiteral("row %1 is not blank").arg(i)));
        }
    }
    QCOMPARE(filled, 57);
}

void TestLang::indexAgreesWithWalk()
{
    QStringList probes = expectedKeys();
    probes << QString() << QStringLiteral("Open_door") << QStringLiteral("unknown");
    for (const QString &key : std::as_const(probes)) {
        for (int language : {Swedish, English}) {
            QCOMPARE(OrvaneTranslateText(key, language), walkText(key, language));
        }
    }
    for (int code = -1; code <= 1000; ++code) {
        const QString text = QString::number(code);
        for (int language : {Swedish, English})
            QCOMPARE(OrvaneTranslateCode(text, language), walkCode(text, language));
    }
}

QTEST_APPLESS_MAIN(TestLang)

#include "tst_lang.moc"
