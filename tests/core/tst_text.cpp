// The shared text helpers, the integer look-up of answers and the JSON view.

#include "api/dispatch.h"
#include "core/json.h"
#include "core/text.h"
#include "testsupport.h"

#include <cjson/cJSON.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QtTest>

#include <limits>

// Checks the exact results of the text, percent-encoding and JSON helpers with fixed inputs, so a
// changed escape or boundary shows up as a named row. Qt Test runs the private slots: a slot whose
// name ends in _data fills a table, and the slot of the same name without the suffix then runs
// once per row. There QFETCH reads the columns by name and type, so both must agree with
// addColumn. The quoting helpers are checked twice, against literal output and by reading the list
// back with Qt's own JSON parser. The integer look-up also has its log output compared, which ties
// it to the log set up by TestSupport.
class TestText : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot by its name, once, before the first test function.
    void initTestCase() { TestSupport::isolateDebugLog(); }

    void formEncode_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("encoded");
        // Form rules turn a blank into a plus sign, while urlEncodeComponent expects %20 for it.
        QTest::newRow("separators and blank") << u"a&b=c d"_qs << u"a%26b%3Dc+d"_qs;
        QTest::newRow("latin-1 letter is one byte") << u"\u00e5"_qs << u"%E5"_qs;
        QTest::newRow("unreserved stay") << u"Az09*-._"_qs << u"Az09*-._"_qs;
        // A literal plus has to be escaped because an unescaped one already stands for a blank:
        // 1+1 sent as it is would be read as "1 1".
        QTest::newRow("plus and percent") << u"1+1=2%"_qs << u"1%2B1%3D2%25"_qs;
        QTest::newRow("brackets and quotes") << u"[\"x\"]"_qs << u"%5B%22x%22%5D"_qs;
        // Never cut to its low byte (that made "\u20ac" "%AC"): the request layer refuses it.
        QTest::newRow("beyond latin-1 stays as it is") << u"\u20ac 1"_qs << u"\u20ac+1"_qs;
        // QString's == treats a null and an empty string as equal, so rows expecting QString()
        // accept either one.
        QTest::newRow("empty") << QString() << QString();
    }
    void formEncode()
    {
        QFETCH(QString, value);
        QFETCH(QString, encoded);
        QCOMPARE(FormEncode(value), encoded);
    }

    void urlEncodeComponent_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("id stays") << u"A1-2.3_x~"_qs << u"A1-2.3_x~"_qs;
        QTest::newRow("path characters") << u"a b/c?d#%"_qs << u"a%20b%2Fc%3Fd%23%25"_qs;
        QTest::newRow("latin-1 letter is one byte") << u"\u00c51"_qs << u"%C51"_qs;
        // "Ł1" was cut to "A1", another address.
        QTest::newRow("beyond latin-1 stays as it is") << u"\u01411"_qs << u"\u01411"_qs;
    }
    void urlEncodeComponent()
    {
        QFETCH(QString, value);
        QFETCH(QString, encoded);
        QCOMPARE(UrlEncodeComponent(value), encoded);
    }

    void firstNonLatin1Character_data()
    {
        QTest::addColumn<QString>("text");
        // A string and not a QChar, because a character beyond U+FFFF takes two UTF-16 units; an
        // empty one means that the text fits Latin-1.
        QTest::addColumn<QString>("character");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("ascii") << u"Anna 070-123"_qs << QString();
        QTest::newRow("latin-1 up to U+00FF") << u"\u00e5\u00e4\u00f6\u00ff\u00a0"_qs << QString();
        QTest::newRow("first of two") << u"x\u0141y\u20ac"_qs << u"\u0141"_qs;
        QTest::newRow("at the end") << u"Gda\u0144"_qs << u"\u0144"_qs;
        QTest::newRow("beyond U+FFFF, whole") << u"a\U0001F600"_qs << u"\U0001F600"_qs;
        // A high surrogate with no partner is returned as a single unit, so the look-up must not
        // read a second unit past the end of the text.
        QTest::newRow("lone surrogate") << u"a"_qs + QChar(0xD83D) << QString(QChar(0xD83D));
    }
    void firstNonLatin1Character()
    {
        QFETCH(QString, text);
        QFETCH(QString, character);
        QCOMPARE(FirstNonLatin1Character(text), character);
    }

    void formBodyJoinsEncodedValues()
    {
        // Keys and values are joined in the order given, and the & inside the second value is
        // escaped so that it can't start a third pair.
        QCOMPARE(FormBody({{u"u"_qs, u"a b"_qs}, {u"p"_qs, u"x&y"_qs}}), u"u=a+b&p=x%26y"_qs);
    }

    void splitFields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("plain") << u"a;b;c"_qs << u";"_qs << QStringList{u"a"_qs, u"b"_qs, u"c"_qs};
        QTest::newRow("blanks belong to fields")
            << u" a ; b"_qs << u";"_qs << QStringList{u" a "_qs, u" b"_qs};
        // Empty text gives no field at all, whereas a lone separator gives two empty ones. Callers
        // that index the result must allow for an empty list.
        QTest::newRow("empty text") << QString() << u";"_qs << QStringList{};
        QTest::newRow("trailing separator")
            << u"a;b;"_qs << u";"_qs << QStringList{u"a"_qs, u"b"_qs, QString()};
        QTest::newRow("only a separator")
            << u";"_qs << u";"_qs << QStringList{QString(), QString()};
        QTest::newRow("empty middle field")
            << u"a;;b"_qs << u";"_qs << QStringList{u"a"_qs, QString(), u"b"_qs};
        QTest::newRow("quoted separator")
            << u"\"a;b\";c"_qs << u";"_qs << QStringList{u"a;b"_qs, u"c"_qs};
        // Inside a quoted field two quotes stand for one, and the outer pair is dropped.
        QTest::newRow("doubled quotes")
            << u"\"say \"\"hi\"\"\";x"_qs << u";"_qs << QStringList{u"say \"hi\""_qs, u"x"_qs};
        // A quote opens a quoted field only as the field's first character; here it is ordinary
        // text, so the semicolon after it still separates.
        QTest::newRow("quote inside plain field stays")
            << u"a\"b;c"_qs << u";"_qs << QStringList{u"a\"b"_qs, u"c"_qs};
        QTest::newRow("unterminated quote runs to end")
            << u"\"a;b"_qs << u";"_qs << QStringList{u"a;b"_qs};
        QTest::newRow("colon separator ignores semicolons")
            << u"alarm:fire;x"_qs << u":"_qs << QStringList{u"alarm"_qs, u"fire;x"_qs};
        QTest::newRow("quoted field then trailing separator")
            << u"\"a\";"_qs << u";"_qs << QStringList{u"a"_qs, QString()};
    }
    void splitFields()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(QStringList, fields);
        // The separator travels as a string column, and its first character is what SplitFields
        // gets, so a row must not leave it empty.
        QCOMPARE(SplitFields(text, separator.at(0)), fields);
    }

    void findString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        // Positions count from 1 and -1 means no match. As the rows show, a start of 0 searches
        // from the first character and an end of 0 reaches to the end of the text. "HTTP/1.1 " has
        // nine characters, so 401 begins at 10.
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("position");
        QTest::newRow("status line, capitals")
            << u"HTTP/1.1 401 UNAUTHORIZED"_qs << u"401 Unauth"_qs << 0 << 0 << 10;
        QTest::newRow("status line, reason phrase")
            << u"HTTP/1.1 401 Unauthorized"_qs << u"401 Unauth"_qs << 0 << 0 << 10;
        QTest::newRow("pattern is lower-cased first")
            << u"http/1.1 500 internal"_qs << u"500 INTERNAL"_qs << 0 << 0 << 10;
        QTest::newRow("wildcard") << u"abcdef"_qs << u"c*e"_qs << 0 << 0 << 3;
        QTest::newRow("absent") << u"HTTP/1.1 404 Not Found"_qs << u"401"_qs << 0 << 0 << -1;
        // The match at position 1 lies before start; the result 3 is still counted from the
        // beginning of the text, not from start.
        QTest::newRow("start skips an earlier match") << u"abab"_qs << u"ab"_qs << 2 << 4 << 3;
        // The end is inclusive and the whole match must lie within it: "ef" covers 5 and 6, so an
        // end of 5 leaves no match.
        QTest::newRow("end cuts the match") << u"abcdef"_qs << u"ef"_qs << 1 << 5 << -1;
        QTest::newRow("end beyond text is cut") << u"abcdef"_qs << u"ef"_qs << 1 << 99 << 5;
        QTest::newRow("empty pattern matches at start") << u"abc"_qs << QString() << 2 << 3 << 2;
        QTest::newRow("pattern longer than text") << u"ab"_qs << u"abc"_qs << 0 << 0 << -1;
        QTest::newRow("upper pattern vs lower text") << u"xyz"_qs << u"XYZ"_qs << 0 << 0 << 1;
        // @ is 0x40 and ` is 0x60, the same distance of 0x20 as between A and a. Folding by
        // setting that bit on every character would wrongly match them.
        QTest::newRow("only letters fold") << u"a@b"_qs << u"a`b"_qs << 0 << 0 << -1;
        // The bound must not wrap past the largest int and walk off the text.
        QTest::newRow("start at the largest int")
            << u"abc"_qs << u"bc"_qs << std::numeric_limits<int>::max()
            << std::numeric_limits<int>::max() << -1;
        QTest::newRow("latin-1 capital folds") << u"\u00c5SA"_qs << u"\u00e5sa"_qs << 0 << 0 << 1;
        QTest::newRow("negative start fails") << u"abc"_qs << u"a"_qs << -1 << 3 << -1;
    }
    void findString()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, position);
        QCOMPARE(FindString(text, pattern, start, end), position);
    }

    void jsonQuoted_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << u"alarm:fire"_qs << uR"("alarm:fire")"_qs;
        QTest::newRow("double quote") << u"say \"hi\""_qs << u"\"say \\\"hi\\\"\""_qs;
        QTest::newRow("backslash") << u"C:\\x"_qs << uR"("C:\\x")"_qs;
        QTest::newRow("backslash at the end") << u"a\\"_qs << uR"("a\\")"_qs;
        QTest::newRow("escaped quote written out") << u"\\\""_qs << u"\"\\\\\\\"\""_qs;
        QTest::newRow("newline and tab") << u"a\nb\tc"_qs << uR"("a\nb\tc")"_qs;
        QTest::newRow("return, backspace, form feed") << u"\r\b\f"_qs << uR"("\r\b\f")"_qs;
        QTest::newRow("other control characters")
            << u"\u0001x\u001f"_qs << uR"("\u0001x\u001F")"_qs;
        // The text holds one NUL and has length 1, so it must not be treated as empty or as ending
        // there.
        QTest::newRow("NUL") << QString(QChar(0)) << uR"("\u0000")"_qs;
        QTest::newRow("DEL and slash stay") << u"\u007f/"_qs << u"\"\u007f/\""_qs;
        QTest::newRow("latin-1 letters stay")
            << u"\u00e5\u00c4\u00ff"_qs << u"\"\u00e5\u00c4\u00ff\""_qs;
        QTest::newRow("first beyond latin-1") << u"\u0100"_qs << uR"("\u0100")"_qs;
        QTest::newRow("euro sign") << u"5\u20ac"_qs << uR"("5\u20AC")"_qs;
        QTest::newRow("outside the BMP as its surrogate pair")
            << u"\U0001F600"_qs << uR"("\uD83D\uDE00")"_qs;
        QTest::newRow("empty") << QString() << uR"("")"_qs;
    }
    void jsonQuoted()
    {
        QFETCH(QString, text);
        QFETCH(QString, quoted);
        QCOMPARE(JsonQuoted(text), quoted);
    }

    void quotedList_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("list");
        QTest::newRow("no texts") << QStringList{} << u"[]"_qs;
        QTest::newRow("one") << QStringList{u"41"_qs} << uR"(["41"])"_qs;
        QTest::newRow("comma without blank, order as given")
            << QStringList{u"b"_qs, u"a"_qs, u"c"_qs} << uR"(["b","a","c"])"_qs;
        QTest::newRow("one empty element") << QStringList{QString()} << uR"([""])"_qs;
        QTest::newRow("empty element between")
            << QStringList{u"a"_qs, QString(), u"b"_qs} << uR"(["a","","b"])"_qs;
        // Two elements go in. Without the escapes, the quote, comma and quote inside the first
        // would make a reader see three.
        QTest::newRow("quote and comma stay in their element")
            << QStringList{u"a\",\"b"_qs, u"c"_qs} << u"[\"a\\\",\\\"b\",\"c\"]"_qs;
        QTest::newRow("elements escaped one by one")
            << QStringList{u"x\\"_qs, u"\u20ac\n"_qs} << uR"(["x\\","\u20AC\n"])"_qs;
    }
    void quotedList()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, list);
        QCOMPARE(QuotedList(texts, u","), list);
    }

    // What a JSON reader takes out of the list is what went in, and the list itself is one
    // byte per character, as the wire carries it.
    void quotedListReadsBack_data()
    {
        QTest::addColumn<QStringList>("texts");
        QString controls;
        for (char16_t c = 0; c < 0x20; ++c)
            controls += QChar(c);
        QString latin1;
        for (char16_t c = 0x7f; c <= 0xff; ++c)
            latin1 += QChar(c);
        QTest::newRow("no texts") << QStringList{};
        QTest::newRow("one empty element") << QStringList{QString()};
        QTest::newRow("every control character") << QStringList{controls, u"\u0001"_qs};
        QTest::newRow("DEL and latin-1") << QStringList{latin1};
        // The last element is six characters, a backslash and u0041. Were its backslash not
        // doubled, the reader would return the letter A.
        QTest::newRow("quotes and backslashes")
            << QStringList{u"\""_qs, u"\\"_qs, u"\\\""_qs, u"a\\\\\"\"b"_qs, u"\\u0041"_qs};
        QTest::newRow("separators inside elements")
            << QStringList{u"a\",\"b"_qs, u"]"_qs, u"[\"x\"]"_qs, u","_qs};
        QTest::newRow("beyond latin-1")
            << QStringList{u"\u0100\u20ac\uffff"_qs, u"\u0416\u4e2d"_qs, u"\U0001F600"_qs};
        QTest::newRow("contacts") << QStringList{u"+4670111"_qs, u"\"Anna B\" <anna@x.se>"_qs,
                                                 u"DOMAIN\\anna"_qs, QString(),
                                                 u"\u00e5sa@x.se"_qs};
    }
    void quotedListReadsBack()
    {
        QFETCH(QStringList, texts);
        const QString list = QuotedList(texts, u",");
        for (const QChar ch : list)
            QVERIFY2(ch.unicode() <= 0xff, qPrintable(list));
        QJsonParseError error;
        // The parser expects UTF-8, so Latin-1 letters that stand unescaped in the list have to be
        // converted first.
        const QJsonDocument document = QJsonDocument::fromJson(list.toUtf8(), &error);
        QVERIFY2(error.error == QJsonParseError::NoError,
                 qPrintable(error.errorString() + u": "_qs + list));
        QVERIFY(document.isArray());
        QStringList read;
        for (const QJsonValue value : document.array()) {
            // toString() gives an empty string for a value of another type, which could pass for
            // an empty element, so the type is checked first.
            QVERIFY(value.isString());
            read.append(value.toString());
        }
        QCOMPARE(read, texts);
    }

    void textFromBytesKeepsEveryByte()
    {
        QByteArray bytes;
        for (int b = 0; b < 256; ++b)
            bytes.append(char(b));
        const QString text = TextFromBytes(bytes);
        // The size comes first: a failed QCOMPARE leaves the function, so the loop below can't
        // index past a text cut short, for example at the leading NUL.
        QCOMPARE(text.size(), 256);
        for (int b = 0; b < 256; ++b)
            QCOMPARE(text.at(b).unicode(), char16_t(b));
        QCOMPARE(BytesFromText(text), bytes);
        // UTF-8 bytes become one character per byte, not decoded.
        QCOMPARE(TextFromBytes(QByteArray("\xc3\xa5")), u"\u00c3\u00a5"_qs);
    }

    void getIntItemFromJson_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("logsError");
        QTest::newRow("number") << QByteArray(R"({"ReturnedLogCount":17})") << 17 << false;
        QTest::newRow("string of digits")
            << QByteArray(R"({"ReturnedLogCount":"17"})") << 17 << false;
        QTest::newRow("empty string") << QByteArray(R"({"ReturnedLogCount":""})") << 0 << false;
        // A value of another type counts as 0 without a log entry; only a non-empty string that
        // isn't a number is expected to log.
        QTest::newRow("boolean") << QByteArray(R"({"ReturnedLogCount":true})") << 0 << false;
        QTest::newRow("missing") << QByteArray(R"({"Other":5})") << 0 << false;
        QTest::newRow("not an integer")
            << QByteArray(R"({"ReturnedLogCount":"seventeen"})") << 0 << true;
        QTest::newRow("first member of that name decides")
            << QByteArray(R"({"ReturnedLogCount":3,"ReturnedLogCount":9})") << 3 << false;
        // cJSON_GetObjectItem ignores case and would find the 4 here, so the look-up can't rest on
        // it alone.
        QTest::newRow("name compared exactly")
            << QByteArray(R"({"returnedlogcount":4})") << 0 << false;
    }
    void getIntItemFromJson()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, value);
        QFETCH(bool, logsError);
        // Repeated for each row because the log is searched below: a message left from the "not an
        // integer" row would fail the later rows, which expect none.
        TestSupport::isolateDebugLog();
        cJSON *tree = cJSON_Parse(json.constData());
        QVERIFY(tree);
        QCOMPARE(GetIntItemFromJson(tree, "ReturnedLogCount"), value);
        // The tree from cJSON_Parse belongs to the caller and has to be freed here; the log check
        // after it no longer needs it.
        cJSON_Delete(tree);
        QCOMPARE(TestSupport::logMessages().contains(u"GetIntItemFromJson() error"_qs), logsError);
    }

    void getIntItemFromJsonOfNothingIsZero() { QCOMPARE(GetIntItemFromJson(nullptr, "x"), 0); }

    void jsonValueReadsAnswers()
    {
        const JsonValue json = JsonValue::parse(
            uR"({"Status":"ok","n":12,"f":1.5,"b":false,"z":null,"list":["a","b"],"o":{"k":"v"}})"_qs);
        QVERIFY(json.isObject());
        QCOMPARE(json["Status"].text(), u"ok"_qs);
        QCOMPARE(json["n"].text(), u"12"_qs);
        QCOMPARE(json["n"].toInt(), 12);
        QCOMPARE(json["f"].text(), u"1.5"_qs);
        QCOMPARE(json["b"].text(), u"false"_qs);
        QCOMPARE(json["z"].text(), QString());
        // The text of a null is empty, just like that of an empty string, so isNull() is what
        // tells them apart.
        QVERIFY(json["z"].isNull());
        QCOMPARE(json["o"]["k"].text(), u"v"_qs);
        QStringList items;
        for (const JsonValue item : json["list"])
            items.append(item.text());
        // The parentheses keep the comma inside the braces from splitting the macro's arguments.
        QCOMPARE(items, (QStringList{u"a"_qs, u"b"_qs}));
        // find() tests for a member without throwing; the [] operator throws JsonError for a
        // missing name, so optional members go through find().
        QVERIFY(json.find("o"));
        QVERIFY(!json.find("missing"));
        QVERIFY_THROWS_EXCEPTION(JsonError, json["missing"]);
        QVERIFY_THROWS_EXCEPTION(JsonError, json["Status"].toInt());
        QVERIFY_THROWS_EXCEPTION(JsonError, json["list"]["x"]);
    }

    void jsonValueOfGarbageFailsAtFirstRead()
    {
        // Parsing bad text doesn't throw. The value is merely no object, and the error comes with
        // the first look-up, so a caller's handler must enclose the reads too.
        const JsonValue json = JsonValue::parse(u"<html>oops</html>"_qs);
        QVERIFY(!json.isObject());
        QVERIFY_THROWS_EXCEPTION(JsonError, json["Status"]);
        // Latin-1 text of a GET answer parses: å arrives as one character.
        QCOMPARE(JsonValue::parse(u"{\"n\":\"\u00e5\"}"_qs)["n"].text(), u"\u00e5"_qs);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The class with Q_OBJECT sits in
// a .cpp file, which is why its moc output is included at the end.
QTEST_GUILESS_MAIN(TestText)
#include "tst_text.moc"
