// The export file readers: the lines a JSON or CSV export gives, the server prefix, the kind of
// each line, the failures of a malformed export, the bytes up to the first zero byte, the size
// limit of a file and the log lines of a read.

#include "api/handler.h"
#include "core/debuglog.h"
#include "core/json.h"
#include "core/text.h"
#include "import/importfile.h"
#include "testsupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Feeds made-up export texts to the reader and compares the kind it returns with the lines and
// prefix it leaves behind. The JSON cases are variations of one sample object, and their expected
// lines are mostly the sample's lines or the first few of them, so a change to the sample reaches
// most of the tables. The list of servers is set up once, while the object the reader fills is
// reset before every table row. Smaller tables check the steps around the reader: decoding bytes,
// loading a file within its size limit and telling a line's kind. The log tests read back what a
// read has written to the debug log.
Q_DECLARE_METATYPE(ImportFileKind)
Q_DECLARE_METATYPE(ImportLineKind)

namespace {

// The reader reports this prefix in m_read.prefix and does not write it into the lines:
// SampleLines start with a bare dot even for a known server.
const QString KnownPrefix = QStringLiteral("ORV");

// One element of the Keys array. The caller names the member that holds the value, so a row can
// also put a value under the wrong member, as the malformed rows do with 40 and 102.
QJsonObject key(const QString &id, const char *member, const QJsonValue &value)
{
    return QJsonObject{{QStringLiteral("Key"), id}, {QString::fromLatin1(member), value}};
}

// The address is a JSON value rather than a string, because the exports built here hold it as a
// number; the reader turns it into digits, 1 giving ".SIP.4711.1".
QJsonObject input(const QJsonValue &address, const QString &text)
{
    return QJsonObject{{QStringLiteral("Address"), address}, {QStringLiteral("Text"), text}};
}

// The firmware text is more than decoration: the reader picks the last field of the device's line
// from it, "Smoke Detector 1.4" giving "input" and "Mini Repeater 2" giving "zelk_mini_rpt".
QJsonObject device(const QJsonValue &address, const QString &name, const QString &firmware)
{
    return QJsonObject{{QStringLiteral("Address"), address},
                       {QStringLiteral("Name"), name},
                       {QStringLiteral("FirmwareVersion"), firmware}};
}

// A zone's number follows a ZONE part in the address, so zone 2 and an input 2 of the same unit
// get different addresses.
QJsonObject zone(const QJsonValue &id, const QString &name)
{
    return QJsonObject{{QStringLiteral("ZoneID"), id}, {QStringLiteral("Name"), name}};
}

// An export of unit 4711 "Zelk Wireless 200" connected to a known server, with one input, one
// device and one zone, and members the reader ignores.
QJsonObject sampleExport()
{
    // Key 102 gives the number in all addresses, 105 the fourth field of all lines, 101 the second
    // field of the unit line and 40 the server. Version and key 7 leave no trace in the lines.
    // Tests pick elements of Keys by position, with the server at index 1, so keep the order when
    // adding keys.
    return QJsonObject{
        {QStringLiteral("Version"), QStringLiteral("3.2")},
        {QStringLiteral("Keys"),
         QJsonArray{key(QStringLiteral("7"), "Data", 1),
                    key(QStringLiteral("40"), "StringData",
                        QStringLiteral("tcp://cloud2.orvane.example:4433")),
                    key(QStringLiteral("102"), "Data", 4711),
                    key(QStringLiteral("105"), "StringData", QStringLiteral("Zelk Wireless 200")),
                    key(QStringLiteral("101"), "StringData", QStringLiteral("Warehouse east"))}},
        {QStringLiteral("Inputs"), QJsonArray{input(1, QStringLiteral("Front door"))}},
        {QStringLiteral("Devices"),
         QJsonArray{device(3, QStringLiteral("Hall smoke"), QStringLiteral("Smoke Detector 1.4"))}},
        {QStringLiteral("Zones"), QJsonArray{zone(2, QStringLiteral("Ground floor"))}},
    };
}

// The order is fixed: the unit, its tamper input 091, then inputs, devices and zones. The tamper
// line comes from no array; the reader adds it. It is named "Sabotage gateway" for the Zelk
// Wireless names used here and plain "Sabotage" for the other names. malformedJson_data cuts its
// expected lines from the front of this list, so a new line shifts those cuts.
const QStringList SampleLines = {
    QStringLiteral(".SIP.4711;Warehouse east;SIP;Zelk Wireless 200;unit"),
    QStringLiteral(".SIP.4711.091;Sabotage gateway;SIP;Zelk Wireless 200;input"),
    QStringLiteral(".SIP.4711.1;Front door;SIP;Zelk Wireless 200;input"),
    QStringLiteral(".FLW.4711.3;Hall smoke;FLW;Zelk Wireless 200;input"),
    QStringLiteral(".SIP.4711.ZONE.2;Ground floor;SIP;Zelk Wireless 200;area"),
};

// The object is taken by value, so the caller's stays as it was and calls can be nested. An
// existing member is replaced. A default QJsonValue is null, not undefined, so the member stays in
// the object with the value null.
QJsonObject with(QJsonObject object, const QString &member, const QJsonValue &value)
{
    object.insert(member, value);
    return object;
}

// Works on its own copy too; a member that is not there changes nothing.
QJsonObject without(QJsonObject object, const QString &member)
{
    object.remove(member);
    return object;
}

// toJson gives UTF-8, hence the decoding. Test functions that fetch a column named text hide this
// helper within their scope, so build the JSON in the _data function or name the column otherwise.
QString text(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The sample with its one element of `array` replaced by `element`.
QString sampleWithElement(const QString &array, const QJsonObject &element)
{
    // The good element is gone, so a fault in the new one stops the reader before that array has
    // given a line.
    return text(with(sampleExport(), array, QJsonArray{element}));
}

} // namespace

// Qt Test runs initTestCase once, then init before each row of a table. A slot ending in _data
// fills the table for the slot of the same name, and QFETCH finds the columns by their names and
// types, so both must change together.
class TestImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ProgramSettings program = TestSupport::programSettingsFor(QString(), QString());
        // The blank entry must match no server: the rows with an unknown server or none expect an
        // empty prefix although it is in the list.
        program.KnownServerAddresses = {QStringLiteral("cloud1.orvane.example"), QString(),
                                        QStringLiteral("cloud2.orvane.example"),
                                        QStringLiteral("cloud3.orvane.example")};
        program.KnownServerPrefix = KnownPrefix;
        // Filled by position: the addresses first, then the prefix.
        m_servers = {program.KnownServerAddresses, program.KnownServerPrefix};
    }

    void init()
    {
        // The log tests compare complete lists of messages, so a row must not find those of the
        // row before it.
        TestSupport::isolateDebugLog();
        // A leftover line shows that the reader empties the list itself, also when it finds no
        // line or throws: the empty file and the export without Keys both expect an empty list.
        m_read.lines = QStringList{QStringLiteral("left from the last file")};
        // The reader leaves the prefix alone when it recognises no server, so one found in an
        // earlier row would otherwise show up in the next.
        m_read.prefix.clear();
    }

    void readCsv_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");

        QTest::newRow("empty file") << QString() << QStringList();
        // Lines come out without their breaks but are neither split into fields nor checked for
        // having five of them.
        QTest::newRow("two fields, empty line, one field")
            << QStringLiteral("A1.SIP.1.2;Door\r\n\r\nlast")
            << QStringList{"A1.SIP.1.2;Door", "", "last"};
        QTest::newRow("LF, CR and CR LF end lines")
            << QStringLiteral("a\nb\rc\r\nd") << QStringList{"a", "b", "c", "d"};
        // The first CR ends "a"; the second pairs with the LF and ends an empty line. Treating
        // every CR and LF as a break of its own would give two empty lines here.
        QTest::newRow("CR then CR LF is one empty line")
            << QStringLiteral("a\r\r\nb") << QStringList{"a", "", "b"};
        QTest::newRow("LF CR is two breaks")
            << QStringLiteral("a\n\rb") << QStringList{"a", "", "b"};
        QTest::newRow("break at the end starts no line")
            << QStringLiteral("a;b;c;d;input\r\n") << QStringList{"a;b;c;d;input"};
        // One break ends one empty line, whereas the empty text above has no line at all.
        QTest::newRow("only a break") << QStringLiteral("\n") << QStringList{""};
        QTest::newRow("blanks and quotes stay")
            << QStringLiteral(" X.SIP.1;\"Hall; east\" ;SIP;S;unit \n")
            << QStringList{" X.SIP.1;\"Hall; east\" ;SIP;S;unit "};
        // An opening brace does not make a text JSON. Text that does not parse is read as CSV
        // without an error, while JSON that parses but has the wrong structure throws, as
        // malformedJson checks.
        QTest::newRow("cut JSON is no JSON")
            << QStringLiteral("{\"Keys\": [\n") << QStringList{"{\"Keys\": ["};
        // A bare number can be parsed as a JSON value, yet it counts as CSV. An array at the root
        // does not: it is refused as a malformed export.
        QTest::newRow("a bare number is one line")
            << QStringLiteral("12345") << QStringList{"12345"};
    }

    // The prefix must still be empty after a CSV read, as init left it; the CSV reader takes none
    // from a line such as "A1.SIP.1.2;Door".
    void readCsv()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(ReadImportFile(m_read, text, m_servers), ImportFileKind::Csv);
        QCOMPARE(m_read.lines, lines);
        QCOMPARE(m_read.prefix, QString());
    }

    void readJson_data()
    {
        // Besides the text, a row gives the prefix m_read holds before the read, because the
        // outcome depends on it when the server is unknown.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("prefixBefore");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("prefix");

        const QJsonObject sample = sampleExport();
        const QJsonArray keys = sample.value(QStringLiteral("Keys")).toArray();
        const auto withKeys = [&](const QJsonArray &k) {
            return text(with(sample, QStringLiteral("Keys"), k));
        };

        QTest::newRow("known server") << text(sample) << QString() << SampleLines << KnownPrefix;
        QTest::newRow("known server in capitals")
            << withKeys(QJsonArray{keys[0], key("40", "StringData", "CLOUD3.ORVANE.EXAMPLE:4433"),
                                   keys[2], keys[3], keys[4]})
            << QString() << SampleLines << KnownPrefix;

        QJsonArray unknown = keys;
        unknown[1] = key(QStringLiteral("40"), "StringData", QStringLiteral("tcp://10.1.1.5:4433"));
        QTest::newRow("unknown server, no prefix")
            << withKeys(unknown) << QString() << SampleLines << QString();
        // An unknown server neither clears nor replaces a prefix that is already there: "ABC" goes
        // in and "ABC" comes out.
        QTest::newRow("unknown server keeps the prefix")
            << withKeys(unknown) << QStringLiteral("ABC") << SampleLines << QStringLiteral("ABC");
        QJsonArray none = keys;
        none.removeAt(1);
        QTest::newRow("no server key") << withKeys(none) << QString() << SampleLines << QString();

        // The outdated keys come first and the sample's keys after them, so 102 is read as 1 and
        // then as 4711. The expected lines hold only the later values, which means that no line
        // may be written before all keys are read.
        QJsonArray replaced{key("102", "Data", 1), key("105", "StringData", "Old"),
                            key("101", "StringData", "Old"), key("40", "StringData", "x")};
        for (const QJsonValue &k : keys)
            replaced.append(k);
        QTest::newRow("later keys replace earlier ones")
            << withKeys(replaced) << QString() << SampleLines << KnownPrefix;
        // Here the last key does not win: the known server at index 1 sets the prefix, and the
        // unknown one at the end does not take it back.
        QJsonArray knownFirst = keys;
        knownFirst.append(unknown[1]);
        QTest::newRow("an unknown server after a known one keeps the prefix")
            << withKeys(knownFirst) << QString() << SampleLines << KnownPrefix;

        // Text keeps its leading zero, so "0815" stays "0815"; the number 200 becomes "200" and
        // true becomes "true". Data and StringData may thus hold any of these types, as long as
        // the member is there.
        QTest::newRow("numbers give their digits, unit as text")
            << withKeys(QJsonArray{key("102", "Data", "0815"), key("105", "StringData", 200),
                                   key("101", "StringData", true)})
            << QString()
            << QStringList{".SIP.0815;true;SIP;200;unit", ".SIP.0815.091;Sabotage;SIP;200;input",
                           ".SIP.0815.1;Front door;SIP;200;input",
                           ".FLW.0815.3;Hall smoke;FLW;200;input",
                           ".SIP.0815.ZONE.2;Ground floor;SIP;200;area"}
            << QString();

        // Base for the rows below: all three arrays are there but empty, and Keys has just the
        // number and the system name. Without key 101 the second field of the unit line is empty.
        const QJsonObject bare = with(
            with(with(with(sample, "Inputs", QJsonArray()), "Devices", QJsonArray()), "Zones",
                 QJsonArray()),
            "Keys", QJsonArray{key("102", "Data", 9), key("105", "StringData", "zelk wireless 8")});
        QTest::newRow("empty arrays give two lines, gateway in any case")
            << text(bare) << QString()
            << QStringList{".SIP.9;;SIP;zelk wireless 8;unit",
                           ".SIP.9.091;Sabotage gateway;SIP;zelk wireless 8;input"}
            << QString();
        // An empty Keys array is a valid export and still gives the unit and tamper lines, with
        // nothing where the number and name would be. A missing Keys member is an error instead,
        // as the malformed rows show.
        QTest::newRow("no keys at all")
            << text(with(bare, "Keys", QJsonArray())) << QString()
            << QStringList{".SIP.;;SIP;;unit", ".SIP..091;Sabotage;SIP;;input"} << QString();

        // Two characters are enough for an input or device name: "Ok" stays, while "X" becomes "In
        // 7" and "D" becomes "Detector: 13", each made from the address. A zone keeps even an
        // empty name.
        const QJsonObject names =
            with(with(with(bare, "Inputs", QJsonArray{input(7, "X"), input(8, "Ok"), input(9, "")}),
                      "Devices", QJsonArray{device(12, "", "1.0"), device(13, "D", "1.0")}),
                 "Zones", QJsonArray{zone(4, ""), zone(5, "Z")});
        QTest::newRow("short input and device names, zone names kept")
            << text(names) << QString()
            << QStringList{".SIP.9;;SIP;zelk wireless 8;unit",
                           ".SIP.9.091;Sabotage gateway;SIP;zelk wireless 8;input",
                           ".SIP.9.7;In 7;SIP;zelk wireless 8;input",
                           ".SIP.9.8;Ok;SIP;zelk wireless 8;input",
                           ".SIP.9.9;In 9;SIP;zelk wireless 8;input",
                           ".FLW.9.12;Detector: 12;FLW;zelk wireless 8;input",
                           ".FLW.9.13;Detector: 13;FLW;zelk wireless 8;input",
                           ".SIP.9.ZONE.4;;SIP;zelk wireless 8;area",
                           ".SIP.9.ZONE.5;Z;SIP;zelk wireless 8;area"}
            << QString();

        // The firmware must contain "mini repeater" or "smoke repeater" in any case. If it holds
        // both, as for device 3, the smoke one wins. "Repeater" alone, or "Mini-Repeater" with a
        // hyphen, is an ordinary input.
        const QJsonObject repeaters = with(
            with(bare, "Keys", QJsonArray{key("102", "Data", 9)}), "Devices",
            QJsonArray{device(1, "R1", "ZX MINI REPEATER 2.1"), device(2, "R2", "smoke repeater"),
                       device(3, "R3", "Mini Repeater + Smoke Repeater"),
                       device(4, "R4", "Repeater"), device(5, "R5", "Mini-Repeater")});
        QTest::newRow("repeaters by firmware text in any case")
            << text(repeaters) << QString()
            << QStringList{".SIP.9;;SIP;;unit",
                           ".SIP.9.091;Sabotage;SIP;;input",
                           ".FLW.9.1;R1;FLW;;zelk_mini_rpt",
                           ".FLW.9.2;R2;FLW;;zelk_smoke_rpt",
                           ".FLW.9.3;R3;FLW;;zelk_smoke_rpt",
                           ".FLW.9.4;R4;FLW;;input",
                           ".FLW.9.5;R5;FLW;;input"}
            << QString();

        // The C++ escapes put the letters themselves into the JSON text, so this row covers plain
        // non-ASCII characters and not JSON's own escapes.
        QTest::newRow("Latin-1 names")
            << QStringLiteral("{\"Keys\":[{\"Key\":\"102\",\"Data\":1},"
                              "{\"Key\":\"105\",\"StringData\":\"V\u00e4xj\u00f6\"}],"
                              "\"Inputs\":[],\"Devices\":[],\"Zones\":[]}")
            << QString()
            << QStringList{QStringLiteral(".SIP.1;;SIP;V\u00e4xj\u00f6;unit"),
                           QStringLiteral(".SIP.1.091;Sabotage;SIP;V\u00e4xj\u00f6;input")}
            << QString();
    }

    void readJson()
    {
        QFETCH(QString, text);
        QFETCH(QString, prefixBefore);
        QFETCH(QStringList, lines);
        QFETCH(QString, prefix);
        // Must come after init, which has just cleared the prefix, and before the read that may
        // keep it.
        m_read.prefix = prefixBefore;
        QCOMPARE(ReadImportFile(m_read, text, m_servers), ImportFileKind::Json);
        QCOMPARE(m_read.lines, lines);
        QCOMPARE(m_read.prefix, prefix);
    }

    // A name of a JSON export that holds the separator or starts with a double quote comes
    // out of its line as the export holds it, and the fields after it stay in their places.
    void separatorInJsonNames_data()
    {
        QTest::addColumn<QString>("name");
        // Unescaped, this name would split in two and push the signal type from the fifth field to
        // the sixth.
        QTest::newRow("separator") << QStringLiteral("Hall; east");
        QTest::newRow("leading quote") << QStringLiteral("\"Back door");
        QTest::newRow("quoted, then more") << QStringLiteral("\"Smoke\"; back");
        QTest::newRow("only separators") << QStringLiteral(";;");
        QTest::newRow("quote inside stays as it is") << QStringLiteral("Door \"A\"");
    }
    void separatorInJsonNames()
    {
        // The name goes into every place where a name can stand, and the lines are taken apart
        // again with SplitFields. The test compares the fields after that round trip, not the
        // quoted form in the line, so the writer of the lines and SplitFields have to agree on the
        // quoting.
        QFETCH(QString, name);
        QJsonObject sample = sampleExport();
        sample = with(sample, QStringLiteral("Keys"),
                      QJsonArray{key("102", "Data", 4711), key("105", "StringData", name),
                                 key("101", "StringData", name)});
        sample = with(sample, QStringLiteral("Inputs"), QJsonArray{input(1, name)});
        sample = with(sample, QStringLiteral("Devices"),
                      QJsonArray{device(3, name, QStringLiteral("Mini Repeater 2"))});
        sample = with(sample, QStringLiteral("Zones"), QJsonArray{zone(2, name)});
        QCOMPARE(ReadImportFile(m_read, text(sample), m_servers), ImportFileKind::Json);
        QCOMPARE(m_read.lines.size(), 5);

        // In the order of the lines: unit, tamper input, input, device, zone. The device has
        // repeater firmware so that its type differs from the input's.
        const QStringList signalTypes{"unit", "input", "input", "zelk_mini_rpt", "area"};
        for (qsizetype i = 0; i < m_read.lines.size(); ++i) {
            const QStringList fields = SplitFields(m_read.lines.at(i), u';');
            QCOMPARE(fields.size(), 5);
            if (i != 1) // the tamper input has a name of its own
                QCOMPARE(fields.at(1), name);
            QCOMPARE(fields.at(3), name);
            QCOMPARE(fields.at(4), signalTypes.at(i));
        }
    }

    void malformedJson_data()
    {
        // The lines that must remain in m_read after the exception. The reader adds lines as it
        // goes and does not take them back, so their number tells how far it came.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("linesKept");

        const QJsonObject sample = sampleExport();
        // The unit and tamper lines are written once all keys are read and before Inputs is looked
        // at. A fault in Keys therefore leaves no line, one in Inputs two, one in Devices three
        // and one in Zones four.
        const QStringList unitLines = SampleLines.mid(0, 2);

        // This parses as JSON, so it must throw and not fall back to CSV, even though a complete
        // export sits inside the array.
        QTest::newRow("root is an array")
            << QStringLiteral("[") + text(sample) + u']' << QStringList();
        QTest::newRow("root is an empty array") << QStringLiteral("[]") << QStringList();
        QTest::newRow("empty object") << QStringLiteral("{}") << QStringList();
        QTest::newRow("no Keys") << text(without(sample, "Keys")) << QStringList();
        QTest::newRow("Keys not an array")
            << text(with(sample, "Keys", QJsonObject{{"Key", "102"}})) << QStringList();
        QTest::newRow("Keys is null") << text(with(sample, "Keys", QJsonValue())) << QStringList();
        QTest::newRow("no Inputs") << text(without(sample, "Inputs")) << unitLines;
        QTest::newRow("no Devices") << text(without(sample, "Devices")) << SampleLines.mid(0, 3);
        QTest::newRow("no Zones") << text(without(sample, "Zones")) << SampleLines.mid(0, 4);
        QTest::newRow("Zones a string")
            << text(with(sample, "Zones", "none")) << SampleLines.mid(0, 4);
        QTest::newRow("key without Key")
            << text(with(sample, "Keys", QJsonArray{QJsonObject{{"Data", 1}}})) << QStringList();
        QTest::newRow("key element not an object")
            << text(with(sample, "Keys", QJsonArray{102})) << QStringList();
        // The address is a known one but stands under Data. The server key needs StringData, just
        // as 102 in the next row needs Data; neither falls back to the other member.
        QTest::newRow("server key without StringData")
            << text(with(sample, "Keys", QJsonArray{key("40", "Data", "cloud1.orvane.example")}))
            << QStringList();
        QTest::newRow("unit key without Data")
            << text(with(sample, "Keys", QJsonArray{key("102", "StringData", "1")}))
            << QStringList();
        // The faulty element must not leave a half-built line: only the two lines written before
        // Inputs remain.
        QTest::newRow("input without Text")
            << sampleWithElement("Inputs", QJsonObject{{"Address", 1}}) << unitLines;
        QTest::newRow("device without FirmwareVersion")
            << sampleWithElement("Devices", QJsonObject{{"Address", 1}, {"Name", "Hall"}})
            << SampleLines.mid(0, 3);
        QTest::newRow("zone without ZoneID")
            << sampleWithElement("Zones", QJsonObject{{"Name", "Ground"}}) << SampleLines.mid(0, 4);
    }

    void malformedJson()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, linesKept);
        // Any standard exception will do here, while the byte and file tests ask for
        // ImportFileError.
        QVERIFY_THROWS_EXCEPTION(std::exception, ReadImportFile(m_read, text, m_servers));
        QCOMPARE(m_read.lines, linesKept);
    }

    void lineKinds_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<ImportLineKind>("kind");

        // Parallel to SampleLines by index, so a line added there needs its kind added here at the
        // same place.
        const ImportLineKind sampleKinds[] = {ImportLineKind::System, ImportLineKind::Input,
                                              ImportLineKind::Input, ImportLineKind::Detector,
                                              ImportLineKind::Zone};
        for (qsizetype i = 0; i < SampleLines.size(); ++i)
            QTest::addRow("%s", qPrintable(SampleLines[i])) << SampleLines[i] << sampleKinds[i];
        // These three rows fix the order of the checks where a line fits several kinds: zone goes
        // before detector and unit, detector before input, and unit before input.
        QTest::newRow("detector first, then input")
            << ".FLW.1.2;x;SIP;n;input" << ImportLineKind::Detector;
        QTest::newRow("zone before detector")
            << ".FLW.1.ZONE.2;x;FLW;n;unit" << ImportLineKind::Zone;
        QTest::newRow("unit before input")
            << "ORV.SIP.1;x;SIP;n;unit;input" << ImportLineKind::System;
        QTest::newRow("any case") << "orv.sip.1.zone.3;Hall" << ImportLineKind::Zone;
        QTest::newRow("capitals") << "ORV.SIP.1;X;SIP;N;UNIT" << ImportLineKind::System;
        // The word needs a separator before it but none after it, so ";inputs" counts as an input,
        // while the next row has blanks before its words and gets no kind.
        QTest::newRow("within a word") << "a;b;c;d;inputs" << ImportLineKind::Input;
        QTest::newRow("no separator before") << "ORV.SIP.1 unit input" << ImportLineKind::None;
        // A detector is known by ".FLW." in the address. FLW as the third field does not count,
        // and neither does the repeater type at the end.
        QTest::newRow("FLW without dots")
            << "ORVFLW1;x;FLW;n;zelk_mini_rpt" << ImportLineKind::None;
        QTest::newRow("empty") << "" << ImportLineKind::None;
        QTest::newRow("two fields") << "A1.SIP.1.2;Door" << ImportLineKind::None;
    }

    void lineKinds()
    {
        QFETCH(QString, line);
        QFETCH(ImportLineKind, kind);
        QCOMPARE(ImportLineKindOf(line), kind);
    }

    // Bytes without a mark are one character each; a UTF-8 or UTF-16 mark decodes the rest in
    // its encoding; a zero byte without a mark, or bytes invalid after one, are refused.
    void bytesToText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");

        const QString swedish = QStringLiteral("V\u00e4xj\u00f6;\u00c5");
        QTest::newRow("no zero byte")
            << QByteArray("a;b\r\nc") << QStringLiteral("a;b\r\nc") << false;
        // The last two bytes would be one letter in UTF-8. Without a mark they stay two
        // characters, as the text is not guessed to be UTF-8.
        QTest::newRow("one character per byte")
            << QByteArray("V\xe4xj\xf6 \xc3\xa5") << QStringLiteral("V\u00e4xj\u00f6 \u00c3\u00a5")
            << false;
        QTest::newRow("UTF-8 with its mark")
            << QByteArray("\xEF\xBB\xBF") + swedish.toUtf8() << swedish << false;
        QTest::newRow("only a UTF-8 mark") << QByteArray("\xEF\xBB\xBF") << QString() << false;
        // Each character is added to both arrays as two bytes, low byte first in le and high byte
        // first in be: U+00E4 becomes E4 00 and 00 E4. The arrays thus contain zero bytes, which
        // are accepted after a UTF-16 mark.
        QByteArray le("\xFF\xFE");
        QByteArray be("\xFE\xFF");
        for (const QChar c : swedish) {
            le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
            be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        }
        QTest::newRow("UTF-16 little-endian with its mark") << le << swedish << false;
        QTest::newRow("UTF-16 big-endian with its mark") << be << swedish << false;
        // One byte less leaves half a code unit at the end, which is refused rather than dropped.
        QTest::newRow("UTF-16 cut in a character") << le.chopped(1) << QString() << true;
        // The length is given because a QByteArray made from a literal alone would stop at the
        // first zero byte, and the row would test a shorter input.
        QTest::newRow("UTF-16 without its mark") << QByteArray("{\0\"\0", 4) << QString() << true;
        QTest::newRow("zero byte inside") << QByteArray("a;b\0c;d", 7) << QString() << true;
        QTest::newRow("zero byte first") << QByteArray("\0{}", 3) << QString() << true;
        // After the UTF-8 mark, E4 announces a longer sequence but "x" follows, so the bytes are
        // invalid. There is no return to one character per byte once a mark is seen.
        QTest::newRow("not UTF-8 after its mark")
            << QByteArray("\xEF\xBB\xBFV\xe4xj\xf6") << QString() << true;
    }

    void bytesToText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, refused);
        // For a refused row the text column is not looked at.
        if (refused)
            QVERIFY_THROWS_EXCEPTION(ImportFileError, ImportTextFromBytes(bytes));
        else
            QCOMPARE(ImportTextFromBytes(bytes), text);
    }

    void loadFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("resizeTo"); // 0: as written
        QTest::addColumn<qint64>("limit");    // 0: the program's limit
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("loggedSize");

        QTest::newRow("small file") << QByteArray("a;b\r\ncjunk", 10) << qint64(0) << qint64(0)
                                    << false << QStringLiteral("a;b\r\ncjunk") << qint64(10);
        QTest::newRow("empty file")
            << QByteArray() << qint64(0) << qint64(0) << false << QString() << qint64(0);
        // The limit itself is allowed: 100 bytes pass with a limit of 100, and 101 bytes in the
        // next row do not.
        QTest::newRow("at the limit") << QByteArray(100, 'x') << qint64(0) << qint64(100) << false
                                      << QString(100, u'x') << qint64(100);
        QTest::newRow("one byte over the limit")
            << QByteArray(101, 'x') << qint64(0) << qint64(100) << true << QString() << qint64(101);
        // Two bytes are written and the file is then grown to one byte over the limit, which
        // spares the table a huge byte array. The limit column is 0, so this row runs into the
        // default limit of LoadImportFile.
        QTest::newRow("larger than the program's limit")
            << QByteArray("{}") << ImportFileSizeLimit + 1 << qint64(0) << true << QString()
            << ImportFileSizeLimit + 1;
    }

    void loadFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(qint64, resizeTo);
        QFETCH(qint64, limit);
        QFETCH(bool, refused);
        QFETCH(QString, text);
        QFETCH(qint64, loggedSize);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("export.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
        // Grows the file without writing its bytes: a sparse file, nothing read back.
        if (resizeTo)
            QVERIFY(file.resize(resizeTo));
        // Closing writes out what QFile still buffers; the load below opens the file by its path
        // and would otherwise miss those bytes.
        file.close();

        // A limit of 0 in the table means that the argument is left out, so that the default is
        // what gets tested.
        const auto load = [&] {
            return limit ? LoadImportFile(path, limit) : LoadImportFile(path);
        };
        if (refused)
            QVERIFY_THROWS_EXCEPTION(ImportFileError, load());
        else
            QCOMPARE(load(), text);
        // Exactly one size message is expected, for refused files as well: the size is logged
        // before the limit is applied.
        QCOMPARE(TestSupport::logMessagesStartingWith(QStringLiteral("Import file size: ")),
                 QStringList{QStringLiteral("Import file size: %1").arg(loggedSize)});
    }

    void unreadableFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << QStringLiteral("missing.json");
        QTest::newRow("a folder") << QStringLiteral("folder");
    }

    // The folder is made for both rows, but just the second one asks for it. A path that exists
    // and is no file must fail with the same exception as a missing one.
    void unreadableFile()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        QVERIFY_THROWS_EXCEPTION(ImportFileError, LoadImportFile(dir.filePath(name)));
    }

    void logLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("messages");

        // The size in the first message is not the length of the text. The sample has five
        // top-level members, five keys and five lines alike, so this row alone does not tell which
        // of them is counted.
        QTest::newRow("JSON export")
            << text(sampleExport())
            << QStringList{"Import JSON-file size: 5",
                           "keyList: 5",
                           "inputsList: 1",
                           "deviceList: 1",
                           "zoneList: 1",
                           "AdrList count: 5"} +
                   QStringList{"0: " + SampleLines[0], "1: " + SampleLines[1],
                               "2: " + SampleLines[2], "3: " + SampleLines[3],
                               "4: " + SampleLines[4]};
        QTest::newRow("CSV export")
            << QStringLiteral("ORV.SIP.1;Unit one;SIP;S;unit")
            << QStringList{"Import CSV-file", "Stringdata: ORV.SIP.1;Unit one;SIP;S;unit",
                           "AdrList count: 1", "0: ORV.SIP.1;Unit one;SIP;S;unit"};
        // Even an empty text logs its Stringdata message and a count of 0, with no numbered line
        // after them.
        QTest::newRow("empty file")
            << QString() << QStringList{"Import CSV-file", "Stringdata: ", "AdrList count: 0"};
    }

    void logLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, messages);
        ReadImportFile(m_read, text, m_servers);
        // Messages with other beginnings are left out, so further log lines do not break the test.
        // The remaining ones must match in number and order.
        QCOMPARE(TestSupport::logMessages().filter(
                     QRegularExpression(QStringLiteral("^(Import|keyList|inputsList|"
                                                       "deviceList|zoneList|AdrList|"
                                                       "Stringdata|\\d+: )"))),
                 messages);
    }

    // A large CSV export is logged by its head and its length, not copied into the log whole.
    void longCsvLog()
    {
        // The numbers are padded to three digits, so all lines have 35 characters and differ from
        // each other. With the 399 breaks between them that makes 400 * 35 + 399 = 14399
        // characters, well beyond the 4096 that are logged.
        QStringList lines;
        for (int i = 0; i < 400; ++i)
            lines.append(
                QStringLiteral("ORV.SIP.1.%1;Input %1;SIP;S;input").arg(i, 3, 10, QChar(u'0')));
        const QString csv = lines.join(u'\n');
        QVERIFY(csv.size() > 8192);
        QCOMPARE(ReadImportFile(m_read, csv, m_servers), ImportFileKind::Csv);
        QCOMPARE(m_read.lines, lines);

        // The logged excerpt contains the line breaks of the CSV text, so the file is read as raw
        // bytes and compared in one piece.
        QFile log(DebugLogPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray logged = log.readAll();
        const qsizetype at = logged.indexOf("Stringdata: ");
        QVERIFY(at >= 0);
        // 12 is the length of "Stringdata: "; the excerpt starts right after it.
        const QByteArray head = logged.mid(at + 12, 4096);
        QCOMPARE(head, csv.first(4096).toLatin1());
        // The note follows the 4096th character directly and gives the full length, here " [14399
        // characters in all]".
        const QByteArray tail =
            QStringLiteral(" [%1 characters in all]\n").arg(csv.size()).toLatin1();
        QCOMPARE(logged.mid(at + 12 + 4096, tail.size()), tail);
        // Only the first 50 lines are logged as lines of the list, then how many were left out.
        QCOMPARE(logged.count(lines.last().toLatin1()), 0);
        // Numbering starts at 0, so 49 is the fiftieth and last line logged; 400 - 50 leaves the
        // 350 reported below.
        QCOMPARE(TestSupport::logMessagesStartingWith(QStringLiteral("49: ")),
                 QStringList{QStringLiteral("49: ") + lines.at(49)});
        QVERIFY(TestSupport::logMessagesStartingWith(QStringLiteral("50: ")).isEmpty());
        QCOMPARE(TestSupport::logMessagesStartingWith(QStringLiteral("AdrList lines not logged: ")),
                 QStringList{QStringLiteral("AdrList lines not logged: 350")});
    }

    // A file of blank lines, or of one huge line, logs a bounded excerpt, not itself.
    void boundedLineLog_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("lines");
        QTest::addColumn<QStringList>("messages");

        // The last break starts no further line, so 100000 breaks give 100000 empty lines, of
        // which 100000 - 50 = 99950 are not logged.
        QTest::newRow("many blank lines")
            << QString(100000, u'\n') << qsizetype(100000)
            << QStringList{"AdrList count: 100000",
                           "0: ", "49: ", "AdrList lines not logged: 99950"};
        // A single line is cut as well: its first 256 characters are logged, followed by its full
        // length.
        QTest::newRow("one long line")
            << QString(5000, u'x') << qsizetype(1)
            << QStringList{"AdrList count: 1",
                           "0: " + QString(256, u'x') + " [5000 characters in all]"};
    }
    void boundedLineLog()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, lines);
        QFETCH(QStringList, messages);
        ReadImportFile(m_read, text, m_servers);
        QCOMPARE(m_read.lines.size(), lines);
        const QStringList logged = TestSupport::logMessages().filter(
            QRegularExpression(QStringLiteral("^(AdrList|\\d+: )")));
        // Above 50 lines there are the count, 50 numbered lines and the note on the rest, 52 in
        // all. Otherwise there is no note, so one line gives 2 messages.
        QCOMPARE(logged.size(), lines > 50 ? 52 : lines + 1);
        // The messages column is a selection, so they are looked up one by one; the size check
        // above catches extra ones. Failure texts are cut to 80 characters because a message can
        // be long.
        for (const QString &message : messages)
            QVERIFY2(logged.contains(message), qPrintable(message.left(80)));
    }

private:
    // Set in initTestCase and just read after that, so all rows see the same servers.
    KnownServers m_servers;
    // Handed to the reader to be filled. It outlives a single read, which is why init has to reset
    // it.
    ImportLines m_read;
};

// Runs with a QCoreApplication and without a GUI, since nothing here opens a window.
QTEST_GUILESS_MAIN(TestImport)
#include "tst_import.moc"
