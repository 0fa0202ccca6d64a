/*
 * Checks the two language tables, one keyed by text and one by event code, and the lookups,
 * translator and change notifier that work with them. Qt Test runs the slots in the order they are
 * declared, and a slot with a matching _data function once for each row that function adds. Some
 * tests pin exact wording, some check the shape of the tables, and one compares the lookups with a
 * plain walk over the same rows. Another reads the client's own sources to find keys without a
 * row. The current language is shared by the whole process, so the tests that set it have to put
 * it in a known state themselves.
 */
#include "lang/lang.h"
#include "lang/langtable.h"
#include "lang/language.h"
#include "lang/tabletranslator.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

namespace {

// Language 0 selects the Swedish text. Other numbers select the English one, which the rows with 7
// and -1 in translateText_data hold the lookup to.
constexpr int Swedish = 0;
constexpr int English = 1;

// Rows this client adds after the original ones: they follow every original row.
const QStringList &addedKeys()
{
    // The list is built on the first call and returned by reference, so cbegin() and cend() taken
    // from two separate calls belong to the same container. A new row placed at the end of the
    // table must also be named here, or textTableShape reports it as an original row after the
    // added ones. The order within this list doesn't matter.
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
        "LANG_SITE_ALARM_COUNT",
        "LANG_SITE_FAULT_COUNT",
        "LANG_USER_NOT_ADDED",
        "LANG_IMPORT_RESULT_IMPORTED",
        "LANG_IMPORT_RESULT_FAILED",
        "LANG_IMPORT_CLOSE",
        "LANG_IMPORT_PREFIX",
        "LANG_LOGIN_CAPTION",
        "LANG_SITE_ONE_ALARM",
        "LANG_SITE_ONE_FAULT",
    };
    return keys;
}

// The event codes the service sends, each of which has a row.
const QList<int> &expectedCodes()
{
    // Used only as a set by codeTableShape, so the order is free: 229 stands after 213 and 417
    // before 416. A code added to the table must be added here too, and the reverse.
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
    // Stops at the first match. That is unambiguous because textTableShape rejects a key that
    // occurs twice.
    for (const LanguageTextRow &row : languageTextRows()) {
        if (row.key == key)
            return language == 0 ? row.swedish : row.english;
    }
    // A key without a row is its own answer, so "LANG_NO_SUCH_TEXT" comes back unchanged in both
    // languages.
    return key;
}

// Turns each row's number into text instead of parsing the argument. Only the plain decimal form
// can match: "229" finds its row, while "0229" and " 229" equal no number's text and are returned
// as they came.
QString walkCode(const QString &code, int language)
{
    for (const LanguageCodeRow &row : languageCodeRows()) {
        if (QString::number(row.code) == code)
            return language == 0 ? row.swedish : row.english;
    }
    return code;
}

} // namespace

// Qt Test finds a slot's data by name, so a test and its _data function must be renamed together.
// The class is declared in a .cpp file, which is why the moc output is included at the very end,
// after the full class definition.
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
    void keysUsedInTheSourceHaveRows();
    void codeTableShape();
    void indexAgreesWithWalk();
    void translatorAnswersLanguageKeys_data();
    void translatorAnswersLanguageKeys();
    void notifierTellsOfAChange();
};

// Each row must stream its values in the order and with the types of the columns. A plain string
// literal is stored as a QString and fits the QString columns here.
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
    // Keys are matched exactly. The table's key is "open_door", so a capital O, or the trailing
    // blank a few rows down, makes it an unknown key that is echoed back.
    QTest::newRow("case differs sv") << "Open_door" << Swedish << "Open_door";
    QTest::newRow("case differs en") << "Open_door" << English << "Open_door";
    QTest::newRow("upper-case status") << "ALARM:FIRE" << English << "ALARM:FIRE";
    QTest::newRow("trailing blank") << "open_door " << English << "open_door ";
    QTest::newRow("empty key sv") << "" << Swedish << "";
    QTest::newRow("empty key en") << "" << English << "";
    // This right has its own key as its text. It is the one key that textTableShape lets off its
    // check that a text differs from the key.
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

    // Uses the key as the name of the data row too, so a failure names the table row whose wording
    // changed. The keys are plain ASCII, for which fromLatin1 is enough, while the texts with
    // Swedish letters come in as QString.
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
    // The leading blank is part of the text, because the count is put directly in front of it: "2"
    // and " larm" give "2 larm". Trimming the table would break composedTexts as well.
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
    // Both languages are checked in one data row. A wrong Swedish text ends that row before the
    // English one is compared, since QCOMPARE returns on failure.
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
    // Code 219 is a gap between 218 and 220 in expectedCodes(). A number without a row comes back
    // as its own digits, like an unknown text key.
    QTest::newRow("no row for 219") << "219" << English << "219";
    QTest::newRow("zero has empty texts sv") << "0" << Swedish << "";
    QTest::newRow("zero has empty texts en") << "0" << English << "";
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

    // The lookups run while the data rows are being built, so composedTexts itself only compares
    // two finished strings.
    const auto tr = [](const char *key, int language) {
        return OrvaneTranslateText(QString::fromLatin1(key), language);
    };
    // The blanks around the count come from here, not from the table. The parts must therefore
    // have none on the inner side: "Ta bort", " 2 " and "anläggningar?" give "Ta bort 2
    // anläggningar?". The alarm counts work the other way, with the blank held in the table text.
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
    // "Öppna dörr" is 10 UTF-16 units when each Swedish letter is one unit. If the UTF-8 bytes
    // were read as Latin-1, Ö and ö would take two units each and the size would be 12. The check
    // also comes before at(7), which needs an index within the text.
    QCOMPARE(text.size(), 10);
    QCOMPARE(text.at(0).unicode(), char16_t(0x00D6)); // Ö
    QCOMPARE(text.at(7).unicode(), char16_t(0x00F6)); // ö
    const QString code = OrvaneTranslateCode(QStringLiteral("201"), Swedish);
    // In "Larm återställt" the letters L, a, r, m and the blank take positions 0 to 4, so å stands
    // at 5.
    QCOMPARE(code.at(5).unicode(), char16_t(0x00E5)); // "Larm återställt"
    QCOMPARE(OrvaneTranslateText(QStringLiteral("LANG_IMPORT_OPEN_FILE"), Swedish).at(0).unicode(),
             char16_t(0x00D6));
}

// Every row has a key of its own and both texts; the rows this client adds come after all the
// original ones.
void TestLang::textTableShape()
{
    const std::vector<LanguageTextRow> &table = languageTextRows();
    const QSet<QString> added(addedKeys().cbegin(), addedKeys().cend());
    // The set drops repeats, so a smaller size means that a key is listed twice in addedKeys().
    QCOMPARE(added.size(), addedKeys().size());

    QSet<QString> seen;
    // Stays -1 until the first added row is met and then keeps that row's index. It serves both as
    // the mark that the original rows are over and as the value for the last check.
    int firstAdded = -1;
    for (int i = 0; i < int(table.size()); ++i) {
        const LanguageTextRow &row = table[std::size_t(i)];
        QVERIFY2(!row.key.isEmpty(), qPrintable(QStringLiteral("row %1 has no key").arg(i)));
        QVERIFY2(!row.swedish.isEmpty(), qPrintable(row.key));
        QVERIFY2(!row.english.isEmpty(), qPrintable(row.key));
        // A text equal to its key would look on the screen just like a missing row, so it is
        // refused for every other key.
        if (row.key != QLatin1String("CUSTOMER_REPORT")) {
            QVERIFY2(row.swedish != row.key, qPrintable(row.key));
            QVERIFY2(row.english != row.key, qPrintable(row.key));
        }
        // The test must come before the insert, or each key would be found as its own duplicate.
        QVERIFY2(!seen.contains(row.key), qPrintable(QStringLiteral("duplicate ") + row.key));
        seen.insert(row.key);
        if (added.contains(row.key)) {
            if (firstAdded < 0)
                firstAdded = i;
        } else {
            // Once an added row has been seen, a row that isn't in addedKeys() fails. With
            // original rows at 0 to 9 and an added one at 10, another original row at 11 is
            // reported by its key.
            QVERIFY2(
                firstAdded < 0,
                qPrintable(QStringLiteral("original row %1 after the added rows").arg(row.key)));
        }
    }
    // The loop above only sees rows that exist. This one catches a key that is listed in
    // addedKeys() but has no row.
    for (const QString &key : addedKeys())
        QVERIFY2(seen.contains(key), qPrintable(QStringLiteral("no row for ") + key));
    // Original rows come before the added ones.
    QVERIFY(firstAdded > 0);
}

// Every interface text the client asks for by its key has a row: a key missing from the table
// would show as itself on the screen. The QML asks for its texts through qsTr() only: a key
// bound as a plain string would never be translated.
void TestLang::keysUsedInTheSourceHaveRows()
{
    const QString source = qEnvironmentVariable("ORVANE_SOURCE_DIR");
    if (source.isEmpty())
        QSKIP("ORVANE_SOURCE_DIR is not set (run through ctest)");
    // Keys are looked up in the index rather than by walking the rows, so a row that failed to
    // reach the index would show up here as well.
    const QHash<QString, LanguageTexts> &rows = languageTextIndex();

    static const QRegularExpression quotedKey(QStringLiteral("\"(LANG_[A-Z0-9_]+)\""));
    // Matches only when the closing parenthesis follows the key, with blanks or line breaks
    // allowed between. A qsTr() call with a further argument after the key is not counted as
    // translated and would be reported as a key outside qsTr().
    static const QRegularExpression translatedKey(
        QStringLiteral("qsTr\\(\\s*\"(LANG_[A-Z0-9_]+)\"\\s*\\)"));
    QSet<QString> used;
    QSet<QString> usedInQml;
    // Reads every matching file below the folder and collects the keys in used, and for QML in
    // usedInQml too. The patterns look at plain text, so a quoted key inside a code comment counts
    // like one in code.
    const auto scan = [&](const QString &folder, const QStringList &patterns, bool qml) {
        QDirIterator files(folder, patterns, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            // The table's source quotes the keys of its own rows. Scanning it would fill used by
            // itself, and the count at the end could no longer tell that the client's sources were
            // missed.
            const QString path = files.next();
            if (path.endsWith(QLatin1String("/lang/langtable.cpp")))
                continue; // the table itself
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            const QString text = QString::fromUtf8(file.readAll());
            int quoted = 0;
            // Counts occurrences, not distinct keys, so that the number can be compared with the
            // qsTr() matches in the same file.
            for (const QRegularExpressionMatch &match : quotedKey.globalMatch(text)) {
                ++quoted;
                used.insert(match.captured(1));
                QVERIFY2(rows.contains(match.captured(1)),
                         qPrintable(match.captured(1) + QStringLiteral(" used in ") + path));
            }
            if (!qml)
                continue;
            int translated = 0;
            for (const QRegularExpressionMatch &match : translatedKey.globalMatch(text)) {
                ++translated;
                usedInQml.insert(match.captured(1));
            }
            // Each qsTr() match contains a match of the quoted pattern, so translated can't exceed
            // quoted. Three quoted keys with two in qsTr() give "1 keys outside qsTr()" and the
            // file's path.
            QVERIFY2(translated == quoted, qPrintable(QStringLiteral("%1 keys outside qsTr() in %2")
                                                          .arg(quoted - translated)
                                                          .arg(path)));
        }
    };
    scan(source + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, false);
    // QVERIFY2 inside the lambda returns from the lambda only. Without this check the test would
    // go on to the next scan after a failure. The same holds after the second scan.
    if (QTest::currentTestFailed())
        return;
    scan(source + QStringLiteral("/src/ui/qml"), {QStringLiteral("*.qml")}, true);
    if (QTest::currentTestFailed())
        return;
    // The screens ask for well over a hundred texts, and their QML for dozens of them: a scan
    // that found few read the wrong folder.
    QVERIFY2(used.size() > 100, qPrintable(QString::number(used.size())));
    // Counted apart from used, because the C++ files alone could bring that set above its limit
    // while the QML folder was read as empty.
    QVERIFY2(usedInQml.size() > 50, qPrintable(QString::number(usedInQml.size())));
}

// Every code the service sends has one row with both texts.
void TestLang::codeTableShape()
{
    QSet<int> seen;
    for (const LanguageCodeRow &row : languageCodeRows()) {
        QVERIFY2(!row.swedish.isEmpty(), qPrintable(QString::number(row.code)));
        QVERIFY2(!row.english.isEmpty(), qPrintable(QString::number(row.code)));
        // Duplicates have to be caught here, since the set comparison at the end can't see them.
        QVERIFY2(!seen.contains(row.code), qPrintable(QString::number(row.code)));
        seen.insert(row.code);
    }
    // Comparing whole sets finds a code without a row and a row without an expected code alike. It
    // also means the table can't hold a row for 0, which expectedCodes() doesn't list.
    QCOMPARE(seen, QSet<int>(expectedCodes().cbegin(), expectedCodes().cend()));
}

void TestLang::indexAgreesWithWalk()
{
    // Takes all keys of the table, then a null string, a key that differs only in case and an
    // unknown word, so that the answers for a miss are compared too.
    QStringList probes;
    for (const LanguageTextRow &row : languageTextRows())
        probes << row.key;
    probes << QString() << QStringLiteral("Open_door") << QStringLiteral("unknown");
    for (const QString &key : std::as_const(probes)) {
        for (int language : {Swedish, English}) {
            QCOMPARE(OrvaneTranslateText(key, language), walkText(key, language));
        }
    }
    // Covers all the known codes, which lie between 71 and 425, along with the gaps between them,
    // a negative number and numbers well above the last code.
    for (int code = -1; code <= 1000; ++code) {
        // The walk finds no row for 0 and would answer "0", which differs from what translateCode
        // expects for that code.
        if (code == 0)
            continue; // no event; its empty texts are checked in translateCode
        const QString text = QString::number(code);
        for (int language : {Swedish, English})
            QCOMPARE(OrvaneTranslateCode(text, language), walkCode(text, language));
    }
}

// What qsTr() and QCoreApplication::translate() answer with the tables' translator installed.
void TestLang::translatorAnswersLanguageKeys_data()
{
    // QCoreApplication::translate() takes C strings, so context and source are kept as byte
    // arrays. The rows must then stream QByteArray explicitly, as a bare literal would be stored
    // as a QString and not fit the column.
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("expected");

    QTest::newRow("key sv") << QByteArray("FormSettings") << QByteArray("LANG_SETTINGS_CAPTION")
                            << Swedish << QStringLiteral("Inställningar");
    QTest::newRow("key en") << QByteArray("FormSettings") << QByteArray("LANG_SETTINGS_CAPTION")
                            << English << QStringLiteral("Settings");
    // The expected text is taken from the lookup itself, so this row checks that translator and
    // lookup agree and doesn't pin the wording.
    QTest::newRow("any context") << QByteArray("") << QByteArray("LANG_BACK") << Swedish
                                 << OrvaneTranslateText(QStringLiteral("LANG_BACK"), Swedish);
    QTest::newRow("unknown key falls back")
        << QByteArray("FormSettings") << QByteArray("LANG_NO_SUCH_TEXT") << Swedish
        << QStringLiteral("LANG_NO_SUCH_TEXT");
    // The service's words have rows too, but only language keys are translated.
    QTest::newRow("service word untouched") << QByteArray("QPlatformTheme") << QByteArray("reset")
                                            << Swedish << QStringLiteral("reset");
}

void TestLang::translatorAnswersLanguageKeys()
{
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    QFETCH(int, language);
    TableTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    Language::setCurrent(language);
    // The result is kept in a variable so that the language and the translator can be put back
    // before the comparison. QTEST returns on a mismatch, and cleanup placed after it would be
    // skipped, leaving the language changed for the next data row.
    const QString shown = QCoreApplication::translate(context.constData(), source.constData());
    Language::setCurrent(Language::kDefault);
    QCoreApplication::removeTranslator(&translator);
    QTEST(shown, "expected");
}

// The screens show their texts again when the language changes, and only then.
void TestLang::notifierTellsOfAChange()
{
    // Sets a known start before the spy exists. Whatever language was current, a change made by
    // this call isn't counted, and the next call with English is certain to be a repeat.
    Language::setCurrent(English);
    QSignalSpy changed(Language::notifier(), &LanguageNotifier::changed);
    Language::setCurrent(English);
    QCOMPARE(changed.size(), 0);
    Language::setCurrent(Swedish);
    // The spy's count is cumulative: 0 after the repeated English, 1 after Swedish, still 1 after
    // the repeated Swedish and 2 after going back to English.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(Language::current(), Swedish);
    Language::setCurrent(Swedish);
    QCOMPARE(changed.size(), 1);
    Language::setCurrent(English);
    QCOMPARE(changed.size(), 2);
}

// Creates a QCoreApplication without any GUI, which is enough for installing a translator and lets
// the tests run without a display.
QTEST_GUILESS_MAIN(TestLang)

#include "tst_lang.moc"
