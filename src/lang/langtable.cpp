#include "lang/langtable.h"

#include <iterator>

namespace {

// Seeds are plain UTF-16 literals so that the tables cost nothing until first use and the
// Swedish letters survive independently of any run-time codec.
struct TextSeed
{
    const char16_t *key;
    const char16_t *swedish;
    const char16_t *english;
};

struct CodeSeed
{
    int code;
    const char16_t *swedish;
    const char16_t *english;
};

// Row order matters: lookups return the first matching row.
constexpr TextSeed textSeeds[] = {
    // Commands the service lists for an address.
    {u"open_door", u"Öppna dörr", u"Open door"},
    {u"unlock_door", u"Lås upp dörr", u"Unlock door"},
    {u"lock_door", u"Lås dörr", u"Lock door"},
    {u"block_door", u"Blockera dörr", u"Block door"},
    {u"unblock_door", u"Ta bort blockering", u"Unblock door"},
    {u"output_high", u"Aktivera utgång", u"Activate output"},
    {u"output_low", u"Deaktivera utgång", u"Deactivate output"},
    {u"output_high_1", u"Aktivera utgång 1", u"Activate output 1"},
    {u"output_low_1", u"Deaktivera utgång 1", u"Deactivate output 1"},
    {u"output_high_2", u"Aktivera utgång 2", u"Activate output 2"},
    {u"output_low_2", u"Deaktivera utgång 2", u"Deactivate output 2"},
    {u"enable_area", u"Tillkoppla", u"Arm"},
    {u"enable_area_home", u"Tillkoppla hemma", u"Arm home"},
    {u"disable_area", u"Frånkoppla", u"Disarm"},
    {u"enable_input", u"Koppla till", u"Enable"},
    {u"disable_input", u"Koppla från", u"Disable"},
    {u"testmode_on", u"Testläge på", u"Testmode on"},
    {u"testmode_off", u"Testläge av", u"Testmode off"},
    {u"get_detector_info", u"Hämta detektorinfo", u"Get detector info"},
    {u"acknowledge", u"Kvittera", u"Acknowledge"},
    {u"reset", u"Återställ", u"Reset"},

    // Extra readings of an address and the statistic types drawn from them.
    {u"extra_raw_battery", u"Batteri", u"Battery"},
    {u"extra_raw_power", u"Strömförsörjning", u"Power supply"},
    {u"extra_raw_rssi", u"Signalstyrka", u"Signal strength"},
    {u"extra_raw_temp", u"Temperatur", u"Temperature"},
    {u"extra_raw_energy", u"Energi", u"Energy"},
    {u"extra_raw_analog", u"Analogt värde", u"Analog value"},
    {u"extra_raw_resends", u"Omsändningar", u"Resends"},
    {u"extra_raw_humid", u"Luftfuktighet", u"Humidity"},
    {u"extra_temperature", u"Temperatur", u"Temperature"},
    {u"extra_energy", u"Energi", u"Energy"},
    {u"extra_analog", u"Analogt värde", u"Analog value"},
    {u"extra_door_info", u"Dörrinformation", u"Door information"},
    {u"extra_card_nr", u"Kortnummer", u"Card number"},
    {u"extra_card_name", u"Kortinnehavare", u"Card holder"},
    {u"extra_ip_address", u"IP-adress", u"IP address"},
    {u"extra_mac_address", u"MAC-adress", u"MAC address"},
    {u"extra_min_temp", u"Lägsta temperatur", u"Minimum temperature"},
    {u"extra_max_temp", u"Högsta temperatur", u"Maximum temperature"},
    {u"extra_input_delay", u"Ingångsfördröjning", u"Input delay"},
    {u"extra_text", u"Text", u"Text"},
    {u"extra_pstn_sia", u"SIA-överföring via telenätet", u"SIA transmission over PSTN"},
    {u"extra_pstn_contactid", u"Contact ID-överföring via telenätet",
     u"Contact ID transmission over PSTN"},
    {u"extra_device_info", u"Enhetsinformation", u"Device information"},
    {u"extra_device_name", u"Enhetsnamn", u"Device name"},
    {u"extra_power", u"Strömförsörjning", u"Power supply"},
    {u"extra_battery", u"Batteri", u"Battery"},
    {u"extra_rssi", u"Signalstyrka", u"Signal strength"},
    {u"extra_full_status", u"Fullständig status", u"Full status"},
    {u"extra_resends", u"Omsändningar", u"Resends"},

    // Status classes, also the triggers of the alarm notification rules.
    {u"*:*", u"Alla händelser", u"All events"},
    {u"alarm:*", u"Alla larm", u"All alarms"},
    {u"fault:*", u"Alla fel", u"All faults"},
    {u"alarm:alarm", u"Larm", u"Alarm"},
    {u"fault:fault", u"Fel", u"Fault"},
    {u"prealarm:prealarm", u"Förlarm", u"Pre alarm"},
    {u"prealarm:fire", u"Förlarm brand", u"Pre alarm fire"},
    {u"disabled:disabled", u"Frånkopplad", u"Disabled"},
    {u"ackalarm:ackalarm", u"Larm kvitterat", u"Alarm acknowledged"},
    {u"ackfault:ackfault", u"Fel kvitterat", u"Fault acknowledged"},
    {u"ackprealarm:ackprealarm", u"Förlarm kvitterat", u"Pre alarm acknowledged"},
    {u"alarm:fire", u"Brandlarm", u"Fire alarm"},
    {u"alarm:test", u"Test/kvittering", u"Test/acknowledged"},
    {u"alarm:burglary", u"Inbrottslarm", u"Burglary alarm"},
    {u"alarm:assault", u"Överfallslarm", u"Assault alarm"},
    {u"alarm:operational", u"Driftlarm", u"Operational alarm"},
    {u"alarm:water", u"Vattenlarm", u"Water alarm"},
    {u"alarm:temperature", u"Temperaturlarm", u"Temperature alarm"},
    {u"fault:fire", u"Fel brandlarm", u"Fault fire"},
    {u"fault:burglary", u"Fel inbrottslarm", u"Fault burglary"},
    {u"fault:assault", u"Fel överfallslarm", u"Fault assault"},
    {u"fault:operational", u"Fel driftlarm", u"Fault operational"},
    {u"fault:water", u"Fel vattenlarm", u"Fault water"},
    {u"fault:temperature", u"Fel temperaturlarm", u"Fault temperature"},
    {u"output:high", u"Utgång aktiverad", u"Output activated"},
    {u"output:high1", u"Utgång 1 aktiverad", u"Output 1 activated"},
    {u"output:high2", u"Utgång 2 aktiverad", u"Output 2 activated"},
    {u"alarm:tamper", u"Sabotagelarm", u"Tamper alarm"},
    {u"fault:tamper", u"Sabotagefel", u"Fault tamper"},
    {u"fault:ip", u"Fel på IP-överföring", u"Fault IP transmission"},
    {u"fault:gprs", u"Fel på GPRS-överföring", u"Fault GPRS transmission"},
    {u"fault:comerr", u"Kommunikationsfel", u"Communication fault"},
    {u"alarm:readertamper", u"Sabotagelarm läsare", u"Reader tamper alarm"},
    {u"alarm:door_open_too_long", u"Dörr öppen för länge", u"Door open too long"},
    {u"alarm:door_forced", u"Dörr forcerad", u"Door forced"},
    {u"door:open", u"Dörr öppen", u"Door open"},
    {u"door:blocked", u"Dörr blockerad", u"Door blocked"},
    {u"door:unlocked", u"Dörr upplåst", u"Door unlocked"},
    {u"area:enabled", u"Område tillkopplat", u"Zone armed"},
    {u"area:enabled_home", u"Område tillkopplat - hemma", u"Zone armed - home"},
    {u"area:disabled", u"Område frånkopplat", u"Zone disarmed"},
    {u"input:high", u"Ingång aktiv", u"Input active"},
    {u"fault:power", u"Strömförsörjningsfel", u"Fault power"},
    {u"fault:battery", u"Batterifel", u"Fault battery"},
    {u"fault:terminal_comerr", u"Kommunikationsfel terminal", u"Terminal communication fault"},
    {u"alarm:duress", u"Hotlarm", u"Duress alarm"},
    {u"alarm:input_limit", u"Gränsvärdeslarm", u"Input limit alarm"},
    {u"fault:internal", u"Internt fel", u"Internal fault"},
    {u"fault:rclean", u"Rengöring krävs", u"Cleaning required"},
    {u"fault:booking", u"Bokningsfel", u"Booking fault"},
    {u"fault:lock", u"Låsfel", u"Lock fault"},

    // One-off events of the event log.
    {u"event_info", u"Information", u"Information"},
    {u"event_door_access", u"Passering", u"Entry"},
    {u"event_door_illegal_access", u"Illegal passering", u"Illegal entry"},
    {u"event_entrycall", u"Dörranrop", u"Entry call"},
    {u"event_zonepass", u"Zonaccess", u"Zone access"},
    {u"event_threatcode", u"Hotkod", u"Duress code"},
    {u"event_motorlock_fault", u"Fel på motorlås", u"Motor lock fault"},
    {u"event_enable_fault", u"Fel vid tillkoppling", u"Arming fault"},
    {u"event_service_block", u"Serviceläge", u"Service block"},
    {u"event_wrong_code", u"Fel kod", u"Wrong code"},
    {u"event_pstn_sia", u"SIA händelse", u"SIA event"},

    // User rights.
    {u"ADMIN", u"Systemadministratör", u"System administrator"},
    {u"CUSTOMER_ADMIN", u"Administratör", u"Administrator"},
    {u"SEND_SMS", u"Skicka SMS", u"Sending SMS"},
    {u"SEND_EMAIL", u"Skicka E-mail", u"Sending Email"},
    {u"READ_LOGBOOK", u"Läsa loggbok", u"Read logbook"},
    {u"CONTROL_WATCHDOG", u"Styra watchdog", u"Control Watchdog"},
    {u"MODIFY_UPDATES", u"Ändra uppdateringar", u"Modify updates"},
    {u"ALARM_EXPORT", u"Skicka larm till Orvane Cloud", u"Allowed to send alarms to Orvane Cloud"},
    {u"VIEW_SITES", u"Titta på anläggningar", u"View sites"},
    {u"EDIT_SITES", u"Ändra anläggningar", u"Edit sites"},
    {u"CONTROL_SITES", u"Styra utgångar", u"Control outputs in a site"},
    {u"CUSTOMER_REPORT", u"CUSTOMER_REPORT", u"CUSTOMER_REPORT"},
    {u"VIEW_USERS", u"Titta på användare", u"View users"},
    {u"TECH_STAFF", u"Teknisk information", u"Technical info"},

    // The client's own interface texts.
    {u"LANG_ALL_ADDRESSES", u"Alla adresser", u"All addresses"},
    {u"LANG_STATUS_NORMAL", u"Normal", u"Normal"},
    {u"LANG_ADD_SMS", u"Lägg till SMS-nummer", u"Add SMS number"},
    {u"LANG_ADD_EMAIL", u"Lägg till e-postadress", u"Add e-mail address"},
    {u"LANG_ADD_RECEIVER", u"Lägg till mottagare", u"Add receiver"},
    {u"LANG_ADD_ACTION", u"Lägg till händelse", u"Add action"},
    {u"LANG_EVERYTHING_NORMAL", u"Allt är normalt", u"Everything is normal"},
    {u"LANG_STATUS", u"Status", u"Status"},
    // These three follow a count ("2 alarms"), hence the leading blank.
    {u"LANG_ALARMS", u" larm", u" alarms"},
    {u"LANG_FAULTS", u" fel", u" faults"},
    {u"LANG_ISOLATIONS", u" frånkopplingar", u" isolations"},
    {u"LANG_TODAYS_EVENTS", u"Dagens händelser", u"Today's events"},
    {u"LANG_NO_ACTIVITY", u"Ingen aktivitet idag", u"No activity today"},
    {u"LANG_AREAS", u"Områden", u"Areas"},
    {u"LANG_ADDRESS", u"Adress", u"Address"},
    {u"LANG_ADDRESSES", u"Adresser", u"Addresses"},
    {u"LANG_REPEATERS", u"Repeatrar", u"Repeaters"},
    {u"LANG_DOORS", u"Dörrar", u"Doors"},
    {u"LANG_OUTPUTS", u"Utgångar", u"Outputs"},
    {u"LANG_SYSTEM", u"System", u"System"},
    {u"LANG_TODAY", u"Idag", u"Today"},
    {u"LANG_YESTERDAY", u"Igår", u"Yesterday"},
    {u"LANG_GET_MORE_LOGS", u"Hämta fler händelser", u"Load more events"},
    {u"LANG_NAME", u"Namn", u"Name"},
    {u"LANG_LAST_CHANGE", u"Senast ändrad", u"Last change"},
    {u"LANG_ALARM_RESTORED", u"Larm återställt", u"Alarm restored"},
    {u"LANG_FAULT_RESTORED", u"Fel återställt", u"Fault restored"},
    {u"LANG_PREALARM_RESTORED", u"Förlarm återställt", u"Pre alarm restored"},
    {u"LANG_LOG_DISABLED", u"Frånkopplad", u"Disabled"},
    {u"LANG_LOG_ENABLED", u"Tillkopplad", u"Enabled"},
    {u"LANG_LOG_ACTIVATED", u"Aktiverad", u"Activated"},
    {u"LANG_LOG_DEACTIVATED", u"Deaktiverad", u"Deactivated"},
    {u"LANG_LOG_DOOR_LOCKED", u"Dörr låst", u"Door locked"},
    {u"LANG_WRONG_PASSWORD", u"Fel användarnamn eller lösenord", u"Wrong username or password"},
    {u"LANG_UNABLE_TO_LOGIN", u"Fel vid inloggning", u"Unable to login"},
    {u"LANG_PASSWORD_CHANGED", u"Lösenord ändrat", u"Password changed"},
    {u"LANG_REMOVE_RECEIVER", u"Ta bort mottagare?", u"Delete receiver?"},
    {u"LANG_REMOVE_ACTION", u"Ta bort händelse?", u"Delete action?"},
    {u"LANG_RECEIVER_IS_USED", u"Mottagaren används av en händelse",
     u"The receiver is used by an action"},
    {u"LANG_ENTER_NAME", u"Skriv in namn", u"Enter name"},
    {u"LANG_SMS_LIST", u"SMS-mottagare", u"SMS receivers"},
    {u"LANG_EMAIL_LIST", u"E-postmottagare", u"E-mail receivers"},
    {u"LANG_ACTIONS", u"Händelser", u"Actions"},
    {u"LANG_RECEIVERS", u"Notifieringar", u"Notifications"},
    {u"LANG_ADD_SOMETHING", u"Lägg till...", u"Add..."},
    {u"LANG_ADD_NEW_RECEIVER", u"Ny mottagare", u"New receiver"},
    {u"LANG_ADD_NEW_ACTION", u"Lägg till...", u"Add..."},
    {u"LANG_RECEIVER", u"Mottagare", u"Receiver"},
    {u"LANG_ACTION", u"Händelse", u"Action"},
    {u"LANG_NEW_NAME", u"Nytt namn", u"New name"},
    {u"LANG_DELETE_SMS", u"Ta bort SMS-nummer", u"Remove SMS number"},
    {u"LANG_DELETE_EMAIL", u"Ta bort e-postadress", u"Remove e-mail address"},
    {u"LANG_DELETE_RECEIVER", u"Ta bort mottagare", u"Remove receiver"},
    {u"LANG_DELETE_ACTION", u"Ta bort händelse", u"Remove action"},
    {u"LANG_SELECT_ADDRESS", u"Välj adress", u"Select address"},
    {u"LANG_SELECT_ACTION", u"Välj händelse", u"Select action"},
    {u"LANG_SELECT_RECEIVER", u"Välj mottagare", u"Select receiver"},
    {u"LANG_NEW_SMS_RECEIVER", u"Ny SMS-mottagare", u"New SMS receiver"},
    {u"LANG_SMS_NUMBER", u"Nummer", u"Number"},
    {u"LANG_NEW_EMAIL_RECEIVER", u"Ny e-postmottagare", u"New e-mail receiver"},
    {u"LANG_EMAIL_ADDRESS", u"E-mail", u"E-mail"},
    {u"LANG_PASSWORD_REQUESTED", u"Lösenord begärt!", u"Password requested!"},
    {u"LANG_ENTER_EMAIL", u"Skriv in din mailadress", u"Enter your Email address"},
    {u"LANG_PASSWORD_MISMATCH", u"Lösenorden matchar inte", u"Password mismatch"},
    {u"LANG_NEW_DESCRIPTION", u"Ny beskrivning", u"New description"},
    {u"LANG_DESCRIPTION", u"Beskrivning", u"Description"},
    {u"LANG_NEW_LOCATION", u"Ny placering", u"New location"},
    {u"LANG_LOCATION", u"Placering", u"Location"},
    {u"LANG_LOGOUT", u"Logga ut?", u"Sign out?"},
    {u"LANG_COMMANDS", u"Kommandon", u"Commands"},
    {u"LANG_STATISTICS", u"Statistik", u"Statistics"},
    {u"LANG_LOGBOOK", u"Loggbok", u"Logbook"},
    {u"LANG_NOT_IN_DEMO", u"Inte tillgängligt i demoläge", u"Not available in demo"},
    {u"LANG_USERNAME", u"ANVÄNDARNAMN", u"USERNAME"},
    {u"LANG_PASSWORD", u"LÖSENORD", u"PASSWORD"},
    {u"LANG_LOGIN", u"Logga in", u"Log in"},
    {u"LANG_SAVE_PASSWORD", u"Spara lösenordet", u"Save password"},
    {u"LANG_FORGOT_PASSWORD", u"Glömt lösenordet?", u"Forgot your password?"},
    {u"LANG_DEMO_LOGIN", u"Demo login", u"Demo login"},
    {u"LANG_ABOUT_CAPTION", u"Om appen", u"About the app"},
    {u"LANG_ALARMSETTINGS_CAPTION", u"Larmhantering", u"Alarm settings"},
    {u"LANG_GET_PASSWORD_CAPTION", u"Glömt ditt lösenord?", u"Forgot your password?"},
    {u"LANG_GET_PASSWORD_BUTTON", u"Begär lösenord", u"Request password"},
    {u"LANG_NO_EMAIL_ENTERED", u"Ingen Email inskriven", u"Please enter your Email"},
    {u"LANG_SETTINGS_CAPTION", u"Inställningar", u"Settings"},
    {u"LANG_CHANGE_PASSWORD_CAPTION", u"Lösenord", u"Password"},
    {u"LANG_ITEM_SITE", u"Anläggningsinfo", u"Site info"},
    {u"LANG_ITEM_ACCOUNT", u"Konto", u"Account"},
    {u"LANG_ITEM_CHANGE_PASSWORD", u"Ändra lösenordet", u"Change password"},
    {u"LANG_ITEM_SAVE_PASSWORD", u"Spara lösenordet", u"Save password"},
    {u"LANG_ITEM_NEW_PASSWORD_HEADER", u"Fyll i nytt lösenord", u"Enter new password"},
    {u"LANG_ITEM_NEW_PASSWORD_1", u"Nytt lösenord", u"New password"},
    {u"LANG_ITEM_NEW_PASSWORD_2", u"Verifiera lösenord", u"Verify password"},
    {u"LANG_NEW_PASSWORD_BUTTON", u"Spara nytt lösenord", u"Save new password"},
    {u"LANG_LANGUAGE_CAPTION", u"Språk", u"Language"},
    {u"LANG_SITE_CONFIG", u"Hantera anläggningar", u"Handle sites"},
    {u"LANG_USER_CONFIG", u"Hantera användare", u"Handle users"},
    {u"LANG_ITEM_CHANGE_EMAIL", u"E-mail", u"E-mail"},
    {u"LANG_ITEM_CHANGE_SMS", u"SMS-nummer", u"SMS number"},
    {u"LANG_ITEM_CHANGE_SMS2", u"Format ex: +46-riktnr-telnr).",
     u"Format example: +46-area-number)"},
    {u"LANG_STATUS_MENU1", u"Status", u"Status"},
    {u"LANG_STATUS_MENU2", u"Adresser", u"Addresses"},
    {u"LANG_STATUS_MENU3", u"Historik", u"History"},
    {u"LANG_STATUS_STATSCAPTION", u"Statistik", u"Statistics"},
    {u"LANG_SITE_CAPTION", u"Anläggningar", u"Sites"},
    {u"LANG_ITEM_SETTINGS", u"Inställningar", u"Settings"},
    {u"LANG_ITEM_LOGOUT", u"Logga ut", u"Sign out"},
    {u"LANG_ITEM_ABOUT", u"Om appen", u"About the app"},
    {u"LANG_ITEM_ALARMSETTINGS", u"Larmhantering", u"Alarm settings"},
    {u"LANG_ITEM_LOG_REFRESH", u"Uppdatera", u"Refresh"},
    {u"LANG_ITEM_SHOW_LABELS", u"Visa etiketter", u"Show labels"},
    {u"LANG_ITEM_CLEAR_STATS", u"Rensa statistik", u"Clear statistics"},
    {u"LANG_STATS_FROM", u"Från:", u"From:"},
    {u"LANG_STATS_TO", u"Till:", u"To:"},
    {u"LANG_EMPTY_LIST", u"Listan är tom", u"The list is empty"},
    {u"LANG_GETTING_LIST", u"Hämtar listan...", u"Loading list..."},
    {u"LANG_IMPORT_ADDRESSES", u"Importera adresser", u"Import addresses"},
    {u"LANG_IMPORT_OPEN_FILE", u"Öppna importfil", u"Open importfile"},
    {u"LANG_IMPORT_PREFIX_MISSING", u"Serverprefix saknas. Vänligen skriv in ett prefix.",
     u"Server prefix missing. Enter a new prefix."},
    {u"LANG_IMPORT_PREFIX_OK", u"Serverprefix OK", u"Server prefix OK"},
    {u"LANG_IMPORT_LIST_ADDRESSES", u"Granska adresser", u"Review addresses"},
    // Follows a count and a blank ("3 addresses selected").
    {u"LANG_IMPORT_SELECTED_ADDRESSES", u"adresser valda", u"addresses selected"},
    {u"LANG_IMPORT_NONE_SELECTED", u"Inga adresser valda", u"No addresses selected"},
    {u"LANG_IMPORT_SELECT_SITE", u"Välj anläggning", u"Choose site"},
    {u"LANG_IMPORT_START", u"Starta import till", u"Start importing to"},
    {u"LANG_IMPORT_NR_OF_ADDRESSES", u"Antal adresser", u"Number of addresses"},
    {u"LANG_IMPORT_DEFAULT_SITE", u"Importera till anläggning", u"Import to site"},
    {u"LANG_IMPORT_NEW_SITE", u"Välj namn på ny anläggning", u"Select name for new site"},
    {u"LANG_IMPORT_FILE_EMPTY", u"Importfilen är tom", u"File is empty"},
    {u"LANG_IMPORT_FILE_ERROR", u"Fel vid inläsning av importfil", u"Error reading file"},
    {u"LANG_IMPORT_LABEL_SYSTEM", u"System", u"System"},
    {u"LANG_IMPORT_LABEL_ZONES", u"Zoner", u"Zones"},
    {u"LANG_IMPORT_LABEL_INPUTS", u"Inputs", u"Inputs"},
    {u"LANG_IMPORT_LABEL_DETECTORS", u"Detektorer", u"Detectors"},
    {u"LANG_IMPORT_ENTER_PREFIX", u"Skriv in server prefix", u"Enter server prefix"},
    {u"LANG_IMPORT_ENTER_SITENAME", u"Skriv in anläggningsnamn", u"Enter new site name"},
    {u"LANG_DEL_ADDRESSES", u"Ta bort adresser", u"Remove addresses"},
    {u"LANG_DEL_ADDRESSES_CAPTION", u"Välj adresser", u"Select addresses"},
    {u"LANG_ASK_DELETE_SITE", u"Ta bort anläggning?", u"Delete site?"},
    {u"LANG_SITE_EDIT_SAVE", u"Spara anläggning", u"Save site"},
    {u"LANG_SITE_NR_OF_ADDRESSES", u"Antal adresser", u"Number of addresses"},
    {u"LANG_NEW_SITE", u"Ny anläggning", u"New site"},
    {u"LANG_USER_SITES", u"Anläggningar", u"Sites"},
    {u"LANG_NEW_USER", u"Ny användare", u"New user"},
    {u"LANG_SMS", u"SMS", u"SMS"},
    {u"LANG_ASK_DELETE_USER", u"Ta bort användare?", u"Delete user?"},
    {u"LANG_USERS_CAPTION", u"Användare", u"Users"},
    {u"LANG_USERS_INFOTAB", u"Info", u"Info"},
    {u"LANG_USERS_RIGHTSTAB", u"Behörigheter", u"Rights"},
    {u"LANG_USERS_SITETAB", u"Anläggningar", u"Sites"},
    {u"LANG_USERS_SAVE_NEW_USER", u"Spara användare", u"Save user"},
    {u"LANG_USERS_DEL_RIGHTS", u"Ta bort behörigheter", u"Remove rights"},
    {u"LANG_USERS_DEL_RIGHTS_CANCEL", u"Avbryt", u"Cancel"},
    {u"LANG_USERS_DEL_SITES", u"Ta bort anläggningar", u"Remove sites"},
    {u"LANG_USERS_DEL_SITES_CANCEL", u"Avbryt", u"Cancel"},
    {u"LANG_USERS_ABORT_NEW", u"Avbryt", u"Cancel"},
    {u"LANG_USERS_ENTER_NAME", u"Skriv in användarnamn", u"Enter username"},
    {u"LANG_USERS_ADD_RIGHT", u"Lägg till behörigheter", u"Add rights"},
    {u"LANG_USERS_DEL_RIGHT", u"Ta bort behörigheter", u"Remove rights"},
    {u"LANG_USERS_ADD_SITE", u"Lägg till anläggningar", u"Add sites"},
    {u"LANG_USERS_DEL_SITE", u"Ta bort anläggningar", u"Remove sites"},
    // The delete questions are PART1 + " " + count + " " + PART2 ("Delete 2 sites?").
    {u"LANG_USERS_DELETE_SITES_PART1", u"Ta bort", u"Delete"},
    {u"LANG_USERS_DELETE_SITES_PART2", u"anläggningar?", u"sites?"},
    {u"LANG_USERS_DELETE_RIGHTS_PART1", u"Ta bort", u"Delete"},
    {u"LANG_USERS_DELETE_RIGHTS_PART2", u"behörigheter", u"rights?"},
    // Texts of this client's own, after the rows above.
    // The status screen's connection line; %1 is the time data last arrived.
    {u"LANG_SERVICE_UNREACHABLE", u"Tjänsten går inte att nå", u"The service cannot be reached"},
    {u"LANG_LAST_DATA_AT", u"senaste data %1", u"last data %1"},
    {u"LANG_NO_DATA_YET", u"ingen data ännu", u"no data yet"},
    // Names of the status screen's icon buttons, for screen readers and tool tips.
    {u"LANG_SHOW_SITES", u"Visa anläggningar", u"Show sites"},
    {u"LANG_SEARCH", u"Sök", u"Search"},
    {u"LANG_FILTER_ADDRESSES", u"Visa bara avvikande adresser",
     u"Show only addresses that are not normal"},
    {u"LANG_MENU", u"Meny", u"Menu"},
    {u"LANG_BACK", u"Tillbaka", u"Back"},
    {u"LANG_MORE_LOGS", u"Fler händelser", u"More events"},
    // The kinds of file the import screen's file chooser offers.
    {u"LANG_IMPORT_FILE_TYPES", u"Exportfiler", u"Export files"},
    {u"LANG_ALL_FILES", u"Alla filer", u"All files"},
    // What the import screen's first page says under its file button.
    {u"LANG_IMPORT_FILE_HINT",
     u"Välj en exportfil från installationsverktyget (JSON eller CSV). Adresserna visas för "
     u"granskning innan något skickas.",
     u"Choose an export file of the installation tool (JSON or CSV). The addresses are shown "
     u"for review before anything is sent."},
    // The buttons of the message, input and confirmation dialogs.
    {u"LANG_DIALOG_OK", u"OK", u"OK"},
    {u"LANG_DIALOG_CANCEL", u"Avbryt", u"Cancel"},
    {u"LANG_DIALOG_YES", u"Ja", u"Yes"},
    {u"LANG_DIALOG_NO", u"Nej", u"No"},
    // Names of the about screen's two network pictures, for screen readers and tool tips.
    {u"LANG_SOCIAL_PAGE", u"Vår sida i sociala nätverk", u"Our social network page"},
    {u"LANG_PROFESSIONAL_PAGE", u"Vår sida i yrkesnätverk", u"Our professional network page"},
    // Names of the address page's and the chart page's icon buttons.
    {u"LANG_ARM", u"Tillkoppla", u"Arm"},
    {u"LANG_ARM_HOME", u"Tillkoppla hemma", u"Arm home"},
    {u"LANG_DISARM", u"Frånkoppla", u"Disarm"},
    {u"LANG_FORWARD", u"Framåt", u"Forward"},
    {u"LANG_ZOOM_RESET", u"Återställ zoom", u"Reset zoom"},
    {u"LANG_ZOOM_OUT_TIME", u"Längre tid", u"Longer time span"},
    {u"LANG_ZOOM_IN_TIME", u"Kortare tid", u"Shorter time span"},
    {u"LANG_ZOOM_OUT_VALUES", u"Zooma ut värden", u"Zoom out values"},
    {u"LANG_ZOOM_IN_VALUES", u"Zooma in värden", u"Zoom in values"},
    // The chart page before any statistic was chosen.
    {u"LANG_NO_STATS", u"Välj en statistik på en adress", u"Choose a statistic on an address"},
    // The alarm settings screen, when an SMS or e-mail notification is switched on for a user
    // whose account has no SMS number or e-mail address.
    {u"LANG_NO_OWN_CONTACT",
     u"Ditt konto saknar SMS-nummer eller e-postadress för detta. Lägg till det under "
     u"Inställningar.",
     u"Your account has no SMS number or e-mail address for this. Add it under Settings."},
    // A command to an address failed; the reason follows after ": ". Not sent: the service was
    // never reached. Not carried out: the service answered with an error status.
    {u"LANG_COMMAND_NOT_SENT", u"Kommandot skickades inte", u"The command was not sent"},
    {u"LANG_COMMAND_FAILED", u"Kommandot utfördes inte", u"The command was not carried out"},
    // The service refused the session (it expired, or the service restarted).
    {u"LANG_SESSION_ENDED", u"Din session har avslutats. Logga in igen.",
     u"Your session has ended. Log in again."},
    // A text the operator entered holds a character that cannot be sent to the service (the wire
    // carries one byte per character); %1 is that character. Nothing was sent.
    {u"LANG_CHARACTER_NOT_SENT",
     u"Tecknet \"%1\" kan inte skickas till tjänsten. Ändra texten och försök igen.",
     u"The character \"%1\" cannot be sent to the service. Change the text and try again."},
    // The alarm settings screen: the service refused a change of a rule, or the request failed;
    // the reason follows after ": ". The screen then shows the rules the service holds.
    {u"LANG_ALARM_RULE_NOT_SAVED", u"Ändringen av larmhanteringen sparades inte",
     u"The alarm settings change was not saved"},
    // The alarm settings menu item, for a user whose account may not change alarm rules.
    {u"LANG_NO_ALARM_RULES_RIGHT", u"Du har inte behörighet att ändra larmhanteringen",
     u"You do not have the right to change the alarm settings"},
    // The notification rows of an action whose own receiver the service is still creating.
    {u"LANG_RECEIVER_PENDING", u"Skapas…", u"Being created…"},
    // Asked before a swipe deletes an alarm rule; %1 names the rule (its address and events).
    {u"LANG_ASK_DELETE_RULE", u"Ta bort regeln %1?", u"Delete the rule %1?"},
    // The service refused a change of the user's own password; its reason follows after ": ".
    {u"LANG_PASSWORD_NOT_CHANGED", u"Lösenordet ändrades inte", u"The password was not changed"},
    // The users screen in place of its list, when the service refused to list the users.
    {u"LANG_USERS_NOT_ALLOWED", u"Du har inte behörighet att se användarna",
     u"You do not have the right to see the users"},
    // The status summary's count rows for a count of one (" alarms" and the others are for
    // every other count).
    {u"LANG_ALARM", u" larm", u" alarm"},
    {u"LANG_FAULT", u" fel", u" fault"},
    {u"LANG_ISOLATION", u" frånkoppling", u" isolation"},
    // The alarm settings menu item that deletes the shown rule.
    {u"LANG_DELETE", u"Radera", u"Delete"},
    // The address removal button after the service answered: %1 removed, %2 failed.
    {u"LANG_ADDRESSES_REMOVED", u"Borttagna: %1. Misslyckade: %2", u"Removed: %1. Failed: %2"},
    // A request the service refused with 403, or gave up on with 504.
    {u"LANG_UNAUTHORIZED_ACCESS", u"Behörighet saknas", u"Unauthorized access"},
    {u"LANG_COMMAND_TIMEOUT", u"Kommandot tog för lång tid", u"Command timeout"},
    // The address removal failed or the service refused it; the reason follows after ": ".
    {u"LANG_ADDRESSES_NOT_REMOVED", u"Adresserna togs inte bort",
     u"The addresses were not removed"},
    // Asked before the checked addresses are removed from the site; %1 is how many.
    {u"LANG_ASK_REMOVE_ADDRESSES", u"Ta bort de markerade adresserna (%1) från anläggningen?",
     u"Remove the checked addresses (%1) from the site?"},
    // Under a review row whose address more than one line of the import file gives; %1 is how
    // many. Only the first of those lines is imported.
    {u"LANG_IMPORT_SHARED_ADDRESS", u"%1 rader har denna adress; den första importeras",
     u"%1 lines have this address; the first is imported"},
    // Why an import file could not be read, after LANG_IMPORT_FILE_ERROR and ": ". %1: the
    // system's reason, the size limit in bytes, the name of the encoding.
    {u"LANG_IMPORT_FILE_NOT_OPENED", u"Filen kan inte läsas (%1)", u"The file cannot be read (%1)"},
    {u"LANG_IMPORT_FILE_TOO_LARGE", u"Filen är större än %1 byte",
     u"The file is larger than %1 bytes"},
    {u"LANG_IMPORT_FILE_BAD_CHARACTERS", u"Filens tecken är inte giltig %1",
     u"The file's characters are not valid %1"},
    {u"LANG_IMPORT_FILE_NOT_TEXT", u"Filen är ingen textfil", u"The file is not a text file"},
    {u"LANG_IMPORT_FILE_NOT_AN_EXPORT", u"Filen saknar delar av en export",
     u"The file lacks parts of an export"},
    {u"LANG_IMPORT_FILE_NO_ADDRESSES", u"Ingen rad i filen är en adress som kan importeras",
     u"No line of the file is an address that can be imported"},
    // Shown on the import screen's file page while the chosen file is read.
    {u"LANG_IMPORT_READING_FILE", u"Läser filen...", u"Reading file..."},
    // A site's row in the status screen's site drawer: the count of addresses in alarm, this,
    // the count in fault, this.
    {u"LANG_SITE_ALARM_COUNT", u" larm, ", u" alarms, "},
    {u"LANG_SITE_FAULT_COUNT", u" fel.", u" faults."},
    // The service refused a new user; its reason follows.
    {u"LANG_USER_NOT_ADDED", u"Det gick inte att lägga till användaren: ",
     u"Adding new user failed: "},
    // The service's answer to an address import: the count it added follows the first, the
    // count that failed the second; the start button then closes the screen.
    {u"LANG_IMPORT_RESULT_IMPORTED", u"Importerade: ", u"Imported: "},
    {u"LANG_IMPORT_RESULT_FAILED", u". Misslyckade: ", u". Failed: "},
    {u"LANG_IMPORT_CLOSE", u"Stäng", u"Close"},
    // The one field of the import's question for the server prefix.
    {u"LANG_IMPORT_PREFIX", u"Prefix", u"Prefix"},
    // The login window's title.
    {u"LANG_LOGIN_CAPTION", u"Logga in", u"Login"},
    // The site drawer's counts when the count is one.
    {u"LANG_SITE_ONE_ALARM", u" larm, ", u" alarm, "},
    {u"LANG_SITE_ONE_FAULT", u" fel.", u" fault."},
};

// Event codes of the event log. The order is the service's, not numeric (229 sits after 213).
constexpr CodeSeed codeSeeds[] = {
    {71, u"SMS skickat", u"SMS sent"},
    {81, u"Email skickat", u"Email sent"},
    {200, u"Larm", u"Alarm"},
    {201, u"Larm återställt", u"Alarm restored"},
    {202, u"Förlarm", u"Pre alarm"},
    {203, u"Förlarm återställt", u"Pre alarm restored"},
    {204, u"Fel", u"Fault"},
    {205, u"Fel återställt", u"Fault restored"},
    {206, u"Frånkoppling", u"Disabled"},
    {207, u"Tillkoppling", u"Enabled"},
    {208, u"Utgång hög", u"Output high"},
    {209, u"Utgång låg", u"Output low"},
    {210, u"Ingång hög", u"Input high"},
    {211, u"Ingång låg", u"Input low"},
    {212, u"Område frånkopplat", u"Area disarmed"},
    {213, u"Område tillkopplat", u"Area armed"},
    {229, u"Område tillkopplat - hemma", u"Area armed - home"},
    {214, u"Dörr upplåst", u"Door unlocked"},
    {215, u"Dörr låst", u"Door locked"},
    {216, u"Dörr öppen", u"Door open"},
    {217, u"Dörr stängd", u"Door closed"},
    {218, u"Dörr blockerad", u"Door blocked"},
    {220, u"Passering", u"Entry"},
    {221, u"Illegal passering", u"Illegal entry"},
    {222, u"Dörranrop", u"Entry call"},
    {223, u"Zonaccess", u"Zone access"},
    {224, u"Serviceläge", u"Service block"},
    {225, u"SIA händelse", u"SIA event"},
    {226, u"Larm kvitterat", u"Alarm acknowledged"},
    {227, u"Fel kvitterat", u"Fault acknowledged"},
    {228, u"Förlarm kvitterat", u"Pre alarm acknowledged"},
    {400, u"Dörrstyrning", u"Control door"},
    {401, u"Utgång styrd", u"Set output"},
    {402, u"Område styrt", u"Area controlled"},
    {403, u"Ingång styrd", u"Input controlled"},
    {404, u"Testläge", u"Testmode"},
    {405, u"Info begärd", u"Info requested"},
    {406, u"Kvittera", u"Acknowledge"},
    {407, u"Återställ", u"Reset"},
    {408, u"Öppna dörr", u"Open door"},
    {409, u"Lås upp dörr", u"Unlock door"},
    {410, u"Lås dörr", u"Lock door"},
    {411, u"Blockera dörr", u"Block door"},
    {412, u"Blockering borttagen", u"Unblock door"},
    {413, u"Aktivera utgång", u"Activate output"},
    {414, u"Deaktivera utgång", u"Deactivate output"},
    {415, u"Aktivera utgång 1", u"Activate output 1"},
    {417, u"Aktivera utgång 2", u"Activate output 2"},
    {416, u"Deaktivera utgång 1", u"Deactivate output 1"},
    {418, u"Deaktivera utgång 2", u"Deactivate output 2"},
    {419, u"Koppla till område", u"Arm area"},
    {420, u"Koppla till område hemma", u"Arm area home"},
    {421, u"Koppla från område", u"Disarm area"},
    {422, u"Koppla till", u"Enable"},
    {423, u"Koppla från", u"Disable"},
    {424, u"Testläge på", u"Testmode on"},
    {425, u"Testläge av", u"Testmode off"},
};

std::vector<LanguageTextRow> buildTextRows()
{
    std::vector<LanguageTextRow> rows;
    rows.reserve(std::size(textSeeds));
    for (const TextSeed &seed : textSeeds) {
        rows.push_back({QString::fromUtf16(seed.key), QString::fromUtf16(seed.swedish),
                        QString::fromUtf16(seed.english)});
    }
    return rows;
}

std::vector<LanguageCodeRow> buildCodeRows()
{
    std::vector<LanguageCodeRow> rows;
    rows.reserve(std::size(codeSeeds));
    for (const CodeSeed &seed : codeSeeds)
        rows.push_back(
            {seed.code, QString::fromUtf16(seed.swedish), QString::fromUtf16(seed.english)});
    return rows;
}

// The first row of a key gives its texts; a later row with the same key is never read.
QHash<QString, LanguageTexts> buildTextIndex()
{
    QHash<QString, LanguageTexts> index;
    index.reserve(qsizetype(std::size(textSeeds)) + 1);
    for (const LanguageTextRow &row : languageTextRows()) {
        if (!index.contains(row.key))
            index.insert(row.key, LanguageTexts{row.swedish, row.english});
    }
    // The empty key has empty texts.
    if (!index.contains(QString()))
        index.insert(QString(), LanguageTexts{});
    return index;
}

QHash<QString, LanguageTexts> buildCodeIndex()
{
    QHash<QString, LanguageTexts> index;
    index.reserve(qsizetype(std::size(codeSeeds)) + 1);
    for (const LanguageCodeRow &row : languageCodeRows()) {
        const QString code = QString::number(row.code);
        if (!index.contains(code))
            index.insert(code, LanguageTexts{row.swedish, row.english});
    }
    // Code 0 is no event: its texts are empty rather than the code itself.
    const QString none = QStringLiteral("0");
    if (!index.contains(none))
        index.insert(none, LanguageTexts{});
    return index;
}

} // namespace

const std::vector<LanguageTextRow> &languageTextRows()
{
    static const std::vector<LanguageTextRow> rows = buildTextRows();
    return rows;
}

const std::vector<LanguageCodeRow> &languageCodeRows()
{
    static const std::vector<LanguageCodeRow> rows = buildCodeRows();
    return rows;
}

const QHash<QString, LanguageTexts> &languageTextIndex()
{
    static const QHash<QString, LanguageTexts> index = buildTextIndex();
    return index;
}

const QHash<QString, LanguageTexts> &languageCodeIndex()
{
    static const QHash<QString, LanguageTexts> index = buildCodeIndex();
    return index;
}
