// The JSON view of answers: text forms as the service wrote them, walking arrays, 8-bit bodies,
// garbage that must fail at the first read, and values that outlive the rest of their answer.

#include "core/json.h"
#include "core/jsonreaders.h"
#include "core/text.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QtTest>

namespace {

// An answer as the worker hands it over: one character per byte of the body.
JsonValue parseBytes(const QByteArray &body)
{
    // UTF-8 is not decoded on the way in: the bytes C3 A5 of a UTF-8 "å" reach the parser as the
    // two characters U+00C3 and U+00A5, while the single Latin-1 byte E5 arrives as U+00E5.
    return JsonValue::parse(TextFromBytes(body));
}

// The key as a handling holding the body's characters would spell it.
QString charactersOf(const QString &text)
{
    // Encoding first and widening afterwards turns one "å" into two characters, the same two that
    // parseBytes makes of a UTF-8 body, so the result can be used both as a lookup key and as
    // expected text.
    return TextFromBytes(text.toUtf8());
}

} // namespace

// Qt Test runs the private slots through the meta-object and calls a slot once per row of the
// function named after it with _data added. A QFETCH must repeat the column's name and type
// exactly. The class has no members, so each slot parses its own input and none depends on another
// having run.
class TestJson : public QObject
{
    Q_OBJECT

private slots:
    // Numbers are expected back exactly as they were written, which rules out making their text
    // from a converted value. Containers and null have no text and give an empty string.
    void textForm_data()
    {
        QTest::addColumn<QByteArray>("literal");
        QTest::addColumn<QString>("text");
        QTest::newRow("temperature") << QByteArray("22.3") << u"22.3"_qs;
        QTest::newRow("half") << QByteArray("21.5") << u"21.5"_qs;
        // Going through a double would shorten this to 2.5.
        QTest::newRow("trailing zero kept") << QByteArray("2.50") << u"2.50"_qs;
        QTest::newRow("negative") << QByteArray("-5") << u"-5"_qs;
        QTest::newRow("zero") << QByteArray("0") << u"0"_qs;
        QTest::newRow("exponent as written") << QByteArray("1e3") << u"1e3"_qs;
        QTest::newRow("negative exponent") << QByteArray("-2.5E-3") << u"-2.5E-3"_qs;
        // Above 2^53 a double can hold only even integers here, so a conversion would give
        // 12345678901234568 instead of the written ...567.
        QTest::newRow("beyond 2^53") << QByteArray("12345678901234567") << u"12345678901234567"_qs;
        QTest::newRow("beyond 64 bits")
            << QByteArray("123456789012345678901234567890") << u"123456789012345678901234567890"_qs;
        QTest::newRow("blanks around") << QByteArray(" \n 14 \t") << u"14"_qs;
        QTest::newRow("true") << QByteArray("true") << u"true"_qs;
        QTest::newRow("false") << QByteArray("false") << u"false"_qs;
        QTest::newRow("null") << QByteArray("null") << QString();
        QTest::newRow("string") << QByteArray("\"ok\"") << u"ok"_qs;
        // The raw literal hands the backslashes to the parser untouched. The expected text has
        // them decoded, with \/ becoming a plain slash.
        QTest::newRow("escapes") << QByteArray(R"("a\"b\\c\/d\n")") << u"a\"b\\c/d\n"_qs;
        QTest::newRow("empty array") << QByteArray("[]") << QString();
        QTest::newRow("object") << QByteArray(R"({"x":1})") << QString();
    }
    void textForm()
    {
        QFETCH(QByteArray, literal);
        QFETCH(QString, text);
        // Both as a member and as an element, and before another member, so that the token's
        // end is found in either place.
        const JsonValue object = parseBytes("{\"v\":" + literal + ",\"after\":\"z\"}");
        QCOMPARE(object["v"].text(), text);
        // Reading the member behind the literal shows that the token ended where it should: one
        // that ran on too far would swallow the comma or this key.
        QCOMPARE(object["after"].text(), u"z"_qs);
        const JsonValue array = parseBytes("[" + literal + "]");
        QCOMPARE(array.size(), 1);
        QCOMPARE(array.at(0).text(), text);
        // The view is copied into a string within the same expression, so the check does not
        // depend on how long a view stays valid.
        QCOMPARE(object["v"].textView().toString(), text);
        QCOMPARE(array.at(0).textView().toString(), text);
    }

    // Numbers and booleans are told apart from the rest only by what they are not, neither string
    // nor null. Empty containers must still report their own kind and not pass for null.
    void kinds()
    {
        const JsonValue json = parseBytes(R"({"s":"x","n":1,"b":true,"z":null,"a":[],"o":{}})");
        QVERIFY(json.isObject() && !json.isArray() && !json.isNull() && !json.isString());
        QVERIFY(json["s"].isString());
        QVERIFY(!json["n"].isString() && !json["n"].isNull());
        QVERIFY(!json["b"].isString() && !json["b"].isNull());
        QVERIFY(json["z"].isNull());
        QVERIFY(json["a"].isArray() && !json["a"].isObject());
        QVERIFY(json["o"].isObject() && !json["o"].isArray());
        QVERIFY(JsonValue().isNull());
    }

    // The integer column decides which check runs. Where it is false the value column is only a
    // filler, because the conversion has to throw instead of returning a default.
    void toInt_data()
    {
        QTest::addColumn<QByteArray>("literal");
        QTest::addColumn<bool>("integer");
        QTest::addColumn<int>("value");
        QTest::newRow("number") << QByteArray("12") << true << 12;
        QTest::newRow("negative") << QByteArray("-5") << true << -5;
        QTest::newRow("largest int") << QByteArray("2147483647") << true << 2147483647;
        // Digits inside quotes convert like a bare number, but the whole string must be digits:
        // the row with "7 " is refused for its trailing blank.
        QTest::newRow("digits in a string") << QByteArray("\"7\"") << true << 7;
        QTest::newRow("fraction") << QByteArray("1.5") << false << 0;
        // The value would be 1000, but the conversion goes by the written form and refuses an
        // exponent, just as it refuses a fraction.
        QTest::newRow("exponent") << QByteArray("1e3") << false << 0;
        // One more than the largest 32-bit int. It must throw and not wrap round to a negative
        // number.
        QTest::newRow("beyond int") << QByteArray("2147483648") << false << 0;
        QTest::newRow("string with a blank") << QByteArray("\"7 \"") << false << 0;
        QTest::newRow("word") << QByteArray("\"abc\"") << false << 0;
        QTest::newRow("true") << QByteArray("true") << false << 0;
        QTest::newRow("null") << QByteArray("null") << false << 0;
        QTest::newRow("array") << QByteArray("[1]") << false << 0;
    }
    void toInt()
    {
        QFETCH(QByteArray, literal);
        QFETCH(bool, integer);
        QFETCH(int, value);
        const JsonValue json = parseBytes("{\"v\":" + literal + "}");
        if (integer)
            QCOMPARE(json["v"].toInt(), value);
        else
            QVERIFY_THROWS_EXCEPTION(JsonError, json["v"].toInt());
    }

    void nestedArraysIterateInOrder()
    {
        // Nested values between the elements: stepping to the next element must skip whole
        // subtrees, members and all.
        const JsonValue json =
            parseBytes(R"({"rows":[[1,[2,3]],[],{"k":[4,{"d":5}],"e":"f"},"last"],"tail":"t"})");
        const JsonValue rows = json["rows"];
        QVERIFY(rows.isArray());
        // Only direct elements count: the array [1,[2,3]], the empty array, the object and "last".
        // The values inside them add nothing.
        QCOMPARE(rows.size(), 4);

        QStringList kinds;
        int index = 0;
        for (const JsonValue row : rows) {
            // at(i) and iteration agree.
            const JsonValue same = rows.at(index++);
            QCOMPARE(same.isArray(), row.isArray());
            QCOMPARE(same.text(), row.text());
            // Each row is reduced to a short word, so that one list comparison checks kind, size
            // and order together. The first row gives "array 2" because its inner [2,3] counts as
            // one element.
            kinds.append(row.isArray()    ? u"array %1"_qs.arg(row.size())
                         : row.isObject() ? u"object"_qs
                                          : row.text());
        }
        QCOMPARE(kinds, (QStringList{u"array 2"_qs, u"array 0"_qs, u"object"_qs, u"last"_qs}));

        QStringList inner;
        for (const JsonValue v : rows.at(0).at(1))
            inner.append(v.text());
        QCOMPARE(inner, (QStringList{u"2"_qs, u"3"_qs}));
        // The path goes to the third row, its "k" array [4,{"d":5}], the second element of that
        // and finally "d", so indexes and keys are mixed at every depth.
        QCOMPARE(rows.at(2)["k"].at(1)["d"].text(), u"5"_qs);
        // Finding "e" means stepping over the whole of "k", including the object nested in its
        // array. "tail" below needs the same for all of "rows".
        QCOMPARE(rows.at(2)["e"].text(), u"f"_qs);
        QCOMPARE(json["tail"].text(), u"t"_qs);

        int visited = 0;
        for (const JsonValue v : rows.at(1)) {
            Q_UNUSED(v);
            ++visited;
        }
        // An empty array must end the loop before the first step. Otherwise the walk would run on
        // into the object that follows it.
        QCOMPARE(visited, 0);

        // The valid indexes are 0 to 3, so 4 is the first one past the end. An object has members
        // and no elements, which is why at(0) on json throws as well.
        QVERIFY_THROWS_EXCEPTION(JsonError, rows.at(4));
        QVERIFY_THROWS_EXCEPTION(JsonError, rows.at(-1));
        QVERIFY_THROWS_EXCEPTION(JsonError, json.at(0));
    }

    void nonArraysIterateNothing_data()
    {
        QTest::addColumn<QByteArray>("literal");
        QTest::newRow("object") << QByteArray(R"({"a":[1,2]})");
        QTest::newRow("string") << QByteArray("\"ab\"");
        QTest::newRow("number") << QByteArray("12");
        QTest::newRow("null") << QByteArray("null");
    }
    void nonArraysIterateNothing()
    {
        QFETCH(QByteArray, literal);
        // A bare number, string or null is refused as a whole document, so the literal is wrapped
        // in an array. The [7] after it is bait: a walk that took the literal for a container
        // could stray into it.
        const JsonValue v = parseBytes("[" + literal + ",[7]]").at(0);
        QCOMPARE(v.size(), 0);
        // This is the comparison a range-for makes before its first step, so it shows directly
        // that such a loop would not be entered. It also holds for the object, although that has a
        // member.
        QVERIFY(!(v.begin() != v.end()));
    }

    void largeArrayWalksEveryElement()
    {
        QByteArray body = "[";
        constexpr int count = 20000;
        // Builds [{"Id":0},{"Id":1},...], with the comma put before each element but the first.
        // Every Id equals its index, so a skipped or repeated element shows up at once.
        for (int i = 0; i < count; ++i)
            body += (i ? "," : "") + QByteArray(R"({"Id":)") + QByteArray::number(i) + "}";
        body += "]";
        const JsonValue json = parseBytes(body);
        QCOMPARE(json.size(), count);
        int expected = 0;
        for (const JsonValue element : json) {
            // The message is put together only on a mismatch, and it names the first element that
            // went wrong.
            if (element["Id"].toInt() != expected)
                QFAIL(
                    qPrintable(u"element %1 reads %2"_qs.arg(expected).arg(element["Id"].text())));
            ++expected;
        }
        QCOMPARE(expected, count);
        // Indexing straight to the last element, 19999, must agree with the walk that has just
        // ended there.
        QCOMPARE(json.at(count - 1)["Id"].toInt(), count - 1);
    }

    void eightBitBodies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        // The service writes Latin-1: "å" is the one byte E5.
        QTest::newRow("latin-1 key and value")
            << QByteArray("{\"n\xe5me\":\"K\xf6k \xc5\xc4\xd6\"}") << u"n\u00e5me"_qs
            << u"K\u00f6k \u00c5\u00c4\u00d6"_qs;
        // FF cannot occur in UTF-8, so a reader that decoded the body as UTF-8 would lose this
        // character.
        QTest::newRow("byte FF") << QByteArray("{\"k\":\"\xff\"}") << u"k"_qs << u"\u00ff"_qs;
        // The body holds the escape as plain ASCII, and U+20AC does not fit in one byte. Text must
        // therefore be able to hold characters that no single byte of the body could give.
        QTest::newRow("escape beyond latin-1")
            << QByteArray(R"({"k":"\u20ac \u00e5"})") << u"k"_qs << u"\u20ac \u00e5"_qs;
        // The two halves join into one character: D83D gives 3D * 400 and DE00 gives 200, all in
        // hex, which with 10000 added is 1F600.
        QTest::newRow("escaped surrogate pair")
            << QByteArray(R"({"k":"\ud83d\ude00"})") << u"k"_qs << u"\U0001F600"_qs;
        // Keys are compared after their escapes are decoded, so a caller looks for "å" however the
        // body spelled it.
        QTest::newRow("escaped key") << QByteArray(R"({"\u00e5":"x"})") << u"\u00e5"_qs << u"x"_qs;
        // A body that was UTF-8 on the wire reads as one character per byte, keys included; a
        // long key full of U+00C3 is where Qt 6.4's reader lost members.
        QTest::newRow("long key read byte by byte")
            << QString(u"{\"L\u00e5ngNyckelMed\u00c5\u00c4\u00d6\u00e5\u00e4\u00f6\": 1}"_qs)
                   .toUtf8()
            << charactersOf(u"L\u00e5ngNyckelMed\u00c5\u00c4\u00d6\u00e5\u00e4\u00f6"_qs)
            << u"1"_qs;
    }
    void eightBitBodies()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, key);
        QFETCH(QString, text);
        const JsonValue json = parseBytes(body);
        QCOMPARE(json[key].text(), text);
        // QVERIFY leaves the function when it fails, so the next line does not dereference an
        // empty optional.
        QVERIFY(json.find(key));
        QCOMPARE(json.find(key)->text(), text);
    }

    void longMojibakeKeyAmongOthers()
    {
        const QString key =
            charactersOf(u"L\u00e5ngNyckelMed\u00c5\u00c4\u00d6\u00e5\u00e4\u00f6"_qs);
        // Guards the test's own input. The key has 19 letters, 7 of them outside ASCII, and so
        // comes to 26 characters; a shorter key, or one without U+00C3, would no longer exercise
        // the long-key case.
        QVERIFY(key.size() >= 17 && key.contains(QChar(0xc3)));
        const QString body =
            charactersOf(u"{\"a\":0,\"L\u00e5ngNyckelMed\u00c5\u00c4\u00d6\u00e5\u00e4\u00f6\":1,"
                         "\"L\u00e5ngNyckelMed\u00c5\u00c4\u00d6\u00e5\u00e4\":2}"_qs);
        // The text is already one character per byte, so it goes straight to parse without another
        // widening.
        const JsonValue json = JsonValue::parse(body);
        QCOMPARE(json[key].text(), u"1"_qs);
        // Dropping two characters removes the whole "ö" and leaves exactly the second key, which
        // shares its first 24 characters with the first.
        QCOMPARE(json[key.chopped(2)].text(), u"2"_qs);
        // One character less cuts "ö" in half and matches neither key. A lookup satisfied with a
        // common beginning would find something here.
        QVERIFY(!json.find(key.left(key.size() - 1)));
    }

    // In path, the keys before the last dot lead to the value under test and the last one is the
    // key that must fail. "Status.Code" reads Status first and then asks the number or null for
    // Code.
    void memberAccessErrorsNameTheKey_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << QByteArray(R"({"Status":"ok"})") << u"SiteList"_qs;
        QTest::newRow("member of an array") << QByteArray("[1]") << u"Status"_qs;
        QTest::newRow("member of a number") << QByteArray(R"({"Status":1})") << u"Status.Code"_qs;
        QTest::newRow("member of null") << QByteArray(R"({"Status":null})") << u"Status.Code"_qs;
        QTest::newRow("key is a prefix") << QByteArray(R"({"Statuses":1})") << u"Status"_qs;
        QTest::newRow("key differs in case") << QByteArray(R"({"status":1})") << u"Status"_qs;
    }
    void memberAccessErrorsNameTheKey()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, path);
        JsonValue value = parseBytes(body);
        const QStringList keys = path.split(u'.');
        // Stops one short of the end, so the last key is left for the checks below. These first
        // steps have to succeed, since an exception here is not caught.
        for (qsizetype i = 0; i + 1 < keys.size(); ++i)
            value = value[keys[i]];
        const QString last = keys.last();
        // find answers with an empty result even when the value is no object at all; only the
        // bracket form throws. Both are tried with a QString and with a plain C string.
        QVERIFY(!value.find(last));
        QVERIFY(!value.find(qPrintable(last)));
        for (int form = 0; form < 2; ++form) {
            try {
                if (form == 0)
                    value[last];
                else
                    value[qPrintable(last)];
                QFAIL("no JsonError");
            } catch (const JsonError &error) {
                // The message must quote the key that was asked for, so for "Status.Code" it is
                // "Code" in quotes and not the whole path.
                QVERIFY2(QString::fromStdString(error.what()).contains(u'"' + last + u'"'),
                         error.what());
            }
        }
    }

    // The later "a" wins, giving 3 and not 1, and the "b" between the two stays reachable.
    void keyWrittenTwiceReadsTheLast()
    {
        const JsonValue json = parseBytes(R"({"a":1,"b":2,"a":3})");
        QCOMPARE(json["a"].text(), u"3"_qs);
        QCOMPARE(json["b"].text(), u"2"_qs);
    }

    // Unlike a lookup by key, the walk shows both members named "a", each in its own place.
    void membersWalkInWrittenOrder()
    {
        const JsonValue json = parseBytes(R"({"a":1,"k\u00e5":"x","":[2],"a":{"b":3},"z":null})");
        QStringList walked;
        // Each member becomes key=text/size. The empty key with [2] gives "=/1", while the second
        // "a" gives "a=/0", since an object has neither text nor size. Keys come out as UTF-8 with
        // escapes decoded, so they are converted before being joined.
        for (const auto &member : json.members())
            walked << QString::fromUtf8(member.key()) + u'=' + member.value().text() + u'/' +
                          QString::number(member.value().size());
        QCOMPARE(walked,
                 (QStringList{u"a=1/0"_qs, u"kå=x/0"_qs, u"=/1"_qs, u"a=/0"_qs, u"z=/0"_qs}));
        // The value of a member is a value like any other.
        for (const auto &member : json.members()) {
            // The kind is checked too, because the first "a" is the number 1 and asking that for
            // "b" would throw.
            if (member.key() == "a" && member.value().isObject())
                QCOMPARE(member.value()["b"].text(), u"3"_qs);
        }
        // An array holding an object, an empty object, a null value and a string: members() must
        // give an empty walk for each and not throw.
        for (const JsonValue &other : {parseBytes("[{\"a\":1}]"), parseBytes("{}"), JsonValue(),
                                       parseBytes(R"({"s":"t"})")["s"]}) {
            int count = 0;
            for (const auto &member : other.members()) {
                Q_UNUSED(member);
                ++count;
            }
            QCOMPARE(count, 0);
        }
    }

    void emptyKeyIsAKeyLikeAnyOther()
    {
        // Found by fuzzing: looking up the empty name handed memcmp a null pointer.
        const JsonValue json = parseBytes(R"({"":0,"a":1})");
        QCOMPARE(json.find(QString())->text(), u"0"_qs);
        QCOMPARE(json[""].text(), u"0"_qs);
        // Without an empty key in the object the lookup must find nothing; a zero-length
        // comparison that matched anything would return "a".
        QVERIFY(!parseBytes(R"({"a":1})").find(QString()));
    }

    // Each body must be refused whole, even where a valid beginning such as [1] or {"a":1} comes
    // first.
    void garbageIsNull_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("blanks") << QByteArray(" \r\n\t ");
        QTest::newRow("html") << QByteArray("<html><body>502 Bad Gateway</body></html>");
        QTest::newRow("open object") << QByteArray("{");
        QTest::newRow("truncated array") << QByteArray("[1,2");
        QTest::newRow("truncated member") << QByteArray(R"({"a":1)");
        QTest::newRow("truncated string") << QByteArray("{\"a\":\"xy");
        QTest::newRow("crossed brackets") << QByteArray(R"({"a":[1}])");
        QTest::newRow("unclosed inner") << QByteArray("[[1,2]");
        QTest::newRow("extra close") << QByteArray("[1]]");
        QTest::newRow("two documents") << QByteArray("[1] [2]");
        QTest::newRow("trailing word") << QByteArray(R"({"a":1}x)");
        QTest::newRow("trailing comma in array") << QByteArray("[1,]");
        QTest::newRow("trailing comma in object") << QByteArray(R"({"a":1,})");
        QTest::newRow("missing colon") << QByteArray(R"({"a" 1})");
        QTest::newRow("missing comma") << QByteArray("[1 2]");
        QTest::newRow("unquoted key") << QByteArray("{a:1}");
        // A string followed by a colon where a value ends: the reader, skipping over a value
        // nobody read, would take it for a member and go on.
        QTest::newRow("member in an array") << QByteArray(R"([1,[2,[3,"k":"v"}]],"s"])");
        QTest::newRow("value used as a key") << QByteArray(R"({"E":"a":"b"}})");
        QTest::newRow("leading zero") << QByteArray("[01]");
        QTest::newRow("bare minus") << QByteArray("[-]");
        QTest::newRow("dot without digits") << QByteArray("[1.]");
        QTest::newRow("exponent without digits") << QByteArray("[1e+]");
        QTest::newRow("number glued to a word") << QByteArray("[12ab]");
        QTest::newRow("cut literal") << QByteArray("[tru]");
        // Starts with a valid null, so the reader has to check what follows the literal and not
        // just its first letters.
        QTest::newRow("long literal") << QByteArray("[nulls]");
        QTest::newRow("bad escape") << QByteArray(R"(["\x"])");
        // JSON allows a lone number, string or null as a document. Here only an object or an array
        // is taken, and the rest counts as garbage.
        QTest::newRow("top-level number") << QByteArray("12");
        QTest::newRow("top-level string") << QByteArray("\"s\"");
        QTest::newRow("top-level null") << QByteArray("null");
    }
    void garbageIsNull()
    {
        QFETCH(QByteArray, body);
        const JsonValue json = parseBytes(body);
        QVERIFY(json.isNull());
        QVERIFY(!json.isObject() && !json.isArray());
        QCOMPARE(json.size(), 0);
        QCOMPARE(json.text(), QString());
        // Parsing itself does not throw. The failure shows at the first bracket or at() read,
        // while find, size and text give empty answers.
        QVERIFY(!json.find("Status"));
        QVERIFY_THROWS_EXCEPTION(JsonError, json["Status"]);
        QVERIFY_THROWS_EXCEPTION(JsonError, json.at(0));
    }

    void everyTruncationIsNull()
    {
        // A connection cut anywhere in an answer leaves no partial value to read.
        const QByteArray body =
            R"({"Status":"ok","List":[{"Id":12,"T":22.3,"N":"K\u00f6k"},[true,false,null]],"E":{}})";
        QVERIFY(parseBytes(body).isObject());
        // The outer brace closes only at the very last byte, so every shorter length is
        // incomplete. The "ö" is written as an ASCII escape, which puts some of the cuts inside an
        // escape as well as inside names, numbers and literals.
        for (qsizetype length = 0; length < body.size(); ++length) {
            const JsonValue json = parseBytes(body.left(length));
            QVERIFY2(json.isNull(), body.left(length).constData());
        }
    }

    void deepNesting_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("parses");
        // Far deeper than a real answer. A reader that called itself once per level could use up
        // the stack, so such bodies have to be turned down and not followed to the bottom.
        constexpr int deep = 100000;
        QTest::newRow("opening brackets only") << QByteArray(deep, '[') << false;
        QTest::newRow("balanced arrays") << QByteArray(deep, '[') + QByteArray(deep, ']') << false;
        QTest::newRow("balanced objects")
            << QByteArray(R"({"a":)").repeated(deep) + QByteArray(deep, '}') << false;
        // 1000 levels are accepted, while 1010 are refused in readersBuildTheSameTree, so the
        // nesting allowed ends somewhere from 1000 to 1009.
        QTest::newRow("a thousand levels") << QByteArray(1000, '[') + QByteArray(1000, ']') << true;
        QTest::newRow("just below the reader's limit")
            << QByteArray(1023, '[') + QByteArray(1023, ']') << false;
    }
    void deepNesting()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, parses);
        const JsonValue json = parseBytes(body);
        // The rows that parse are all arrays, so one flag can stand for both the kind and the
        // success.
        QCOMPARE(json.isArray(), parses);
        if (!parses)
            QVERIFY_THROWS_EXCEPTION(JsonError, json["Status"]);
    }

    // A parse reads with the tape reader and falls back on the forward reader: wherever the
    // tape reader takes a body, the two must build the same tree, node for node.
    void readersBuildTheSameTree_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("tree");
        QTest::newRow("escapes in keys and values")
            << QByteArray("{\"a\\\"b\":\"x\\ny\",\"\\u00e5\":\"\\\"\",\"q\":\"\\\\\",\"e\":\"\","
                          "\"t\\t\":\"a\\/b\"}")
            << true;
        // The last string holds an escaped NUL. Its length has to be carried along, since text
        // that ended at a zero character would lose the "b".
        QTest::newRow("escape first and last")
            << QByteArray("[\"\\\"start\",\"end\\\"\",\"\\\\\",\"a\\u0000b\"]") << true;
        // The long integers are the edges of 64 bits: 2^63 - 1, 2^64 - 1 and -2^63. The tape
        // reader must still take all three.
        QTest::newRow("numbers of every form")
            << QByteArray("[0,-0,12,-5,22.3,2.50,1e3,-2.5E-3,1E+2,9223372036854775807,"
                          "18446744073709551615,-9223372036854775808]")
            << true;
        // Quoted digits must stay strings beside real numbers, and blanks or line breaks around a
        // number must not become part of it.
        QTest::newRow("numbers beside blanks and digits in strings")
            << QByteArray("{\"-1\":\"12\",\"n\" : \n 14 \t,\"m\":[ 1 ,\"2\", 3\r\n],"
                          "\"s\":\"-7e2\",\"z\":-0.5}")
            << true;
        QTest::newRow("numbers among literals")
            << QByteArray("[true,1,false,-2,null,3.5,[4,[5,{\"k\":6}]]]") << true;
        QTest::newRow("empty keys and a key twice")
            << QByteArray(R"({"":0,"a":{"":""},"a":[],"":{}})") << true;
        QTest::newRow("latin-1 bytes")
            << QByteArray("{\"n\xe5me\":\"K\xf6k \xc5\xc4\xd6\"}") << true;
        QTest::newRow("U+00C3 keys")
            << QString(u"{\"L\u00e5ngNyckelMed\u00c5\u00c4\u00d6\u00e5\u00e4\u00f6\":1,"
                       "\"\u00c3\":[\"\u00c3\u00a5\"]}"_qs)
                   .toUtf8()
            << true;
        QTest::newRow("escaped surrogate pair") << QByteArray("{\"k\":\"\\ud83d\\ude00\"}") << true;
        QTest::newRow("empty containers") << QByteArray(R"([[],{},[[]],{"a":{}}])") << true;
        QTest::newRow("a thousand levels") << QByteArray(1000, '[') + QByteArray(1000, ']') << true;
        // The 1 in the middle is the value of the innermost member; without it the body would not
        // be valid JSON.
        QTest::newRow("objects nested deep")
            << QByteArray(R"({"a":)").repeated(999) + QByteArray("1") + QByteArray(999, '}')
            << true;
        // Both refuse what goes deeper than a handling may nest, also below the tape's limit.
        QTest::newRow("past the nesting allowed")
            << QByteArray(1010, '[') + QByteArray(1010, ']') << false;
        QTest::newRow("member in an array") << QByteArray(R"([1,[2,[3,"k":"v"}]],"s"])") << false;
        QTest::newRow("trailing word") << QByteArray(R"({"a":1}x)") << false;
        QTest::newRow("leading zero") << QByteArray("[01]") << false;
        QTest::newRow("number glued to a word") << QByteArray("[12ab]") << false;
        QTest::newRow("bad escape") << QByteArray("[\"\\x\"]") << false;
        QTest::newRow("top-level number") << QByteArray("12") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void readersBuildTheSameTree()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, tree);
        const QString text = TextFromBytes(body);
        const QString tape = JsonReaderTree(JsonReaderKind::Tape, text);
        const QString forward = JsonReaderTree(JsonReaderKind::Forward, text);
        // Two refusals also compare equal, so this alone would pass if both readers rejected a
        // good body. The next check tells whether a tree was expected, and the last one that parse
        // comes to the same verdict.
        QCOMPARE(tape, forward);
        QCOMPARE(tape != u"no tree"_qs, tree);
        QCOMPARE(parseBytes(body).isNull(), !tree);
    }

    // Valid bodies the tape reader refuses reach the forward reader and read as always.
    void tapeRefusalsReadAsBefore_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        // Both rows are valid JSON whose number fits no built-in type: 30 digits exceed 64 bits,
        // and 1e400 is above the largest double, about 1.8e308.
        QTest::newRow("beyond 64 bits")
            << QByteArray(R"({"a":"x","n":[123456789012345678901234567890]})")
            << u"123456789012345678901234567890"_qs;
        QTest::newRow("beyond a double") << QByteArray(R"({"a":"x","n":[1e400]})") << u"1e400"_qs;
    }
    void tapeRefusalsReadAsBefore()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        const QString characters = TextFromBytes(body);
        // Shows that the tape reader really refuses the body. Otherwise the reads below could pass
        // without the fallback being used.
        QCOMPARE(JsonReaderTree(JsonReaderKind::Tape, characters), u"no tree"_qs);
        QVERIFY(JsonReaderTree(JsonReaderKind::Forward, characters) != u"no tree"_qs);
        const JsonValue json = parseBytes(body);
        // The digits come back as written, since the text does not depend on the number being
        // convertible.
        QCOMPARE(json["n"].at(0).text(), text);
        QCOMPARE(json["a"].text(), u"x"_qs);
    }

    void valueOutlivesItsAnswer()
    {
        // A handling may keep a value after the answer and every other value are gone.
        JsonValue kept;
        // Declared outside the block, like kept, so both are read after json and the temporaries
        // in between have been destroyed.
        std::optional<JsonValue> found;
        {
            const JsonValue json =
                parseBytes(R"({"Sites":[{"Name":"North"},{"Name":"South","Tags":["a","b"]}]})");
            kept = json["Sites"].at(1);
            found = json["Sites"].at(0).find("Name");
        }
        QCOMPARE(kept["Name"].text(), u"South"_qs);
        QStringList tags;
        for (const JsonValue tag : kept["Tags"])
            tags.append(tag.text());
        QCOMPARE(tags, (QStringList{u"a"_qs, u"b"_qs}));
        QVERIFY(found);
        QCOMPARE(found->text(), u"North"_qs);

        // Copies share the answer; reading the next answer, of the same shape, into the one
        // leaves the other intact.
        JsonValue copy = kept;
        // The new answer has the same layout, so if its storage were shared with the old one, copy
        // would now read "West" and "d" where it should still read "South" and "b".
        kept =
            parseBytes(R"({"Sites":[{"Name":"East"},{"Name":"West","Tags":["c","d"]}]})")["Sites"]
                .at(1);
        QCOMPARE(copy["Name"].text(), u"South"_qs);
        QCOMPARE(copy["Tags"].at(1).text(), u"b"_qs);
        QCOMPARE(kept["Name"].text(), u"West"_qs);
        QCOMPARE(found->text(), u"North"_qs);
    }

    // These values are built from Qt's own JSON type without parsing any text. Undefined counts as
    // null, and a whole number must come out without a decimal part, as 8443.
    void fromQtValue_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNull");
        QTest::newRow("string") << QJsonValue(u"h\u00e5st"_qs) << u"h\u00e5st"_qs << false;
        QTest::newRow("integer") << QJsonValue(8443) << u"8443"_qs << false;
        QTest::newRow("fraction") << QJsonValue(2.5) << u"2.5"_qs << false;
        QTest::newRow("true") << QJsonValue(true) << u"true"_qs << false;
        QTest::newRow("null") << QJsonValue() << QString() << true;
        QTest::newRow("undefined") << QJsonValue(QJsonValue::Undefined) << QString() << true;
        QTest::newRow("array") << QJsonValue(QJsonArray{1, 2}) << QString() << false;
    }
    void fromQtValue()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QString, text);
        QFETCH(bool, isNull);
        const JsonValue json(value);
        QCOMPARE(json.text(), text);
        QCOMPARE(json.isNull(), isNull);
        QCOMPARE(json.isArray(), value.isArray());
        // Anything but an array has size 0, the same rule as for parsed values.
        QCOMPARE(json.size(), value.isArray() ? value.toArray().size() : 0);
    }
};

// Runs the slots under a core application without a GUI, so no display is needed. The moc output
// is included below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestJson)
#include "tst_json.moc"
