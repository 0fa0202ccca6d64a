/*
 * Turns an address export, JSON or plain lines, into text lines in the handler's ImportList.
 * LoadImportFile reads the file under a size limit and returns its text; ReadImportFile then
 * empties the list, tries JSON first and otherwise splits the text into lines. The JSON parser
 * composes its lines with the markers that ImportLineKindOf looks for, so both kinds of file can
 * be classified the same way. Unreadable or oversized files throw ImportFileError, and JSON of the
 * wrong shape throws JsonError.
 */
#include "importfile.h"

#include "core/debuglog.h"
#include "core/handler.h"
#include "core/json.h"
#include "core/text.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// The CSV text is logged up to this many characters: enough to see what kind of file it was
// without copying a large file into the log.
constexpr qsizetype CsvLogHead = 4096;

// The range 0, 0 searches the whole text, ignoring ASCII and Latin-1 case. An empty pattern counts
// as contained, so callers must rule out blank patterns themselves.
bool contains(const QString &text, const QString &pattern)
{
    return FindString(text, pattern, 0, 0) > 0;
}

// The member `key` of the export's root, which must be an array.
JsonValue arrayMember(const JsonValue &root, const char *key)
{
    // The sections are fetched one after another, so when "Zones" is refused here, the lines made
    // from the earlier sections are already in ImportList.
    JsonValue value = root[key];
    if (!value.isArray())
        throw JsonError(
            QStringLiteral("Import file: \"%1\" is not an array").arg(QString::fromLatin1(key)));
    return value;
}

// The number of members of the root object, for the log. JsonValue does not count an object's
// members, so Qt's reader counts them (a key given twice counts once there).
qsizetype rootMemberCount(const QString &text)
{
    // Only the log uses this number. A text that Qt's reader rejects gives an empty document and
    // therefore 0, without stopping the import.
    return QJsonDocument::fromJson(text.toUtf8()).object().size();
}

} // namespace

QString ImportTextFromBytes(const QByteArray &bytes)
{
    // The text ends before the first zero byte: the bytes 'A', 0, 'B' give "A". Without a zero
    // byte, all of them are used.
    const qsizetype zero = bytes.indexOf('\0');
    return TextFromBytes(bytes.constData(), zero < 0 ? bytes.size() : zero);
}

QString LoadImportFile(const QString &path, qint64 sizeLimit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ImportFileError(
            QStringLiteral("Import file %1 cannot be opened: %2").arg(path, file.errorString()));
    // Logs the size and returns the exception instead of throwing it, so that the throw stays
    // visible at both places that use it.
    const auto tooLarge = [&](qint64 size) {
        DebugLog(QStringLiteral("Import file size: ") + QString::number(size));
        return ImportFileError(
            QStringLiteral("Import file %1 is larger than %2 bytes").arg(path).arg(sizeLimit));
    };
    if (!file.isSequential() && file.size() > sizeLimit)
        throw tooLarge(file.size());

    // Read in pieces up to one byte past the limit: a pipe or a device tells no size, and a
    // file may grow while it is read.
    QByteArray bytes;
    for (;;) {
        // With a limit of 100000, the first request is for 65536 bytes and, if it is filled, the
        // next for 34465, which reaches 100001. That one extra byte tells a file over the limit
        // from one exactly at it. The size is never above the limit here, so at least one byte is
        // requested.
        const qint64 wanted = std::min<qint64>(qint64(1) << 16, sizeLimit + 1 - bytes.size());
        const QByteArray piece = file.read(wanted);
        // An empty piece means either the end of the file or a failed read; only the file's error
        // state tells them apart.
        if (piece.isEmpty()) {
            if (file.error() != QFileDevice::NoError)
                throw ImportFileError(QStringLiteral("Import file %1 cannot be read: %2")
                                          .arg(path, file.errorString()));
            break;
        }
        bytes.append(piece);
        if (bytes.size() > sizeLimit)
            throw tooLarge(bytes.size());
    }
    DebugLog(QStringLiteral("Import file size: ") + QString::number(bytes.size()));
    return ImportTextFromBytes(bytes);
}

ImportFileKind ReadImportFile(OrvaneHandlerClass &handler, const QString &text)
{
    // Both parsers only append, so lines of a previous import would stay in the list without this.
    handler.ImportList.clear();

    // JsonValue gives null for a text that is not JSON, and for one whose top level is a bare
    // number, string or literal: such a file is read as a CSV export of one line.
    const JsonValue root = JsonValue::parse(text);
    ImportFileKind kind;
    if (!root.isNull()) {
        // A top-level array is valid JSON and so not null, but it has no named sections to read;
        // it is refused instead of being taken for CSV.
        if (!root.isObject())
            throw JsonError(QStringLiteral("Import file: the JSON text is not an object"));
        DebugLog(QStringLiteral("Import JSON-file size: ") +
                 QString::number(rootMemberCount(text)));
        ParseJSONImportFile(handler, root);
        kind = ImportFileKind::Json;
    } else {
        DebugLog("Import CSV-file");
        ParseCSVImportFile(handler, text);
        kind = ImportFileKind::Csv;
    }

    const DebugLogBatch batch;
    DebugLog(QStringLiteral("AdrList count: ") + QString::number(handler.ImportList.size()));
    for (qsizetype i = 0; i < handler.ImportList.size(); ++i) {
        const QString number = QString::number(i);
        DebugLog({number, u": ", handler.ImportList.at(i)});
    }
    return kind;
}

// Reads "Keys" first, because the unit and system name found there go into the lines built from
// every later section. All four sections must be arrays, though they may be empty. The lines come
// out in a fixed order: unit, tamper input, inputs, devices, zones.
void ParseJSONImportFile(OrvaneHandlerClass &handler, const JsonValue &root)
{
    QStringList &lines = handler.ImportList;

    const JsonValue keys = arrayMember(root, "Keys");
    DebugLog(QStringLiteral("keyList: ") + QString::number(keys.size()));
    QString unit;
    QString systemName;
    QString description;
    // Records may come in any order, and those with other keys are skipped. If "101", "102" or
    // "105" is repeated, the last one wins; if it is absent, its text stays empty and the lines
    // are still written.
    for (const JsonValue record : keys) {
        const QString key = record["Key"].text();
        if (key == u"40") {
            const QString connection = record["StringData"].text();
            for (const QString &server : handler.Program.KnownServerAddresses) {
                // A blank entry in the program settings names no server.
                if (!server.isEmpty() && contains(connection, server)) {
                    handler.ImportPrefix = handler.Program.KnownServerPrefix;
                    // One match is enough, since every known server leads to the same prefix.
                    break;
                }
            }
        } else if (key == u"102") {
            unit = record["Data"].text();
        } else if (key == u"105") {
            systemName = record["StringData"].text();
        } else if (key == u"101") {
            description = record["StringData"].text();
        }
    }

    const QString sip = QStringLiteral(".SIP.") + unit;
    const QString system = QStringLiteral(";SIP;") + systemName;
    // With unit 7, description "Villa" and system name "Home", this gives
    // ".SIP.7;Villa;SIP;Home;unit".
    lines.append(sip + u';' + description + system + QStringLiteral(";unit"));
    const QString tamper = contains(systemName, QStringLiteral("Zelk Wireless"))
                               ? QStringLiteral("Sabotage gateway")
                               : QStringLiteral("Sabotage");
    // This line is added for every JSON export, whatever "Inputs" holds; only its name depends on
    // the system.
    lines.append(sip + QStringLiteral(".091;") + tamper + system + QStringLiteral(";input"));

    const JsonValue inputs = arrayMember(root, "Inputs");
    DebugLog(QStringLiteral("inputsList: ") + QString::number(inputs.size()));
    for (const JsonValue input : inputs) {
        const QString address = input["Address"].text();
        QString name = input["Text"].text();
        // A name of fewer than two characters counts as missing: address "003" gets the name "In
        // 003".
        if (name.size() < 2)
            name = QStringLiteral("In ") + address;
        lines.append(sip + u'.' + address + u';' + name + system + QStringLiteral(";input"));
    }

    const JsonValue devices = arrayMember(root, "Devices");
    DebugLog(QStringLiteral("deviceList: ") + QString::number(devices.size()));
    for (const JsonValue device : devices) {
        const QString address = device["Address"].text();
        QString name = device["Name"].text();
        const QString firmware = device["FirmwareVersion"].text();
        if (name.size() < 2)
            name = QStringLiteral("Detector: ") + address;
        // Any firmware text that names neither repeater, an empty one included, makes the device
        // an ordinary "input".
        const QString signal =
            contains(firmware, QStringLiteral("Smoke Repeater"))  ? QStringLiteral("zelk_smoke_rpt")
            : contains(firmware, QStringLiteral("Mini Repeater")) ? QStringLiteral("zelk_mini_rpt")
                                                                  : QStringLiteral("input");
        // Devices carry ".FLW." where the other lines have ".SIP."; that marker is what lets
        // ImportLineKindOf tell a detector ending in ";input" from a plain input.
        lines.append(QStringLiteral(".FLW.") + unit + u'.' + address + u';' + name +
                     QStringLiteral(";FLW;") + systemName + u';' + signal);
    }

    const JsonValue zones = arrayMember(root, "Zones");
    DebugLog(QStringLiteral("zoneList: ") + QString::number(zones.size()));
    for (const JsonValue zone : zones) {
        const QString id = zone["ZoneID"].text();
        const QString name = zone["Name"].text();
        // Zone 1 named "Hall" in unit 7 of "Home" becomes ".SIP.7.ZONE.1;Hall;SIP;Home;area". Its
        // kind is later recognised by ".ZONE.", not by ";area".
        lines.append(sip + QStringLiteral(".ZONE.") + id + u';' + name + system +
                     QStringLiteral(";area"));
    }
}

// Stores each line as it stands, without splitting it into fields or checking it. Blank lines stay
// as empty entries, while a line break at the very end adds none.
void ParseCSVImportFile(OrvaneHandlerClass &handler, const QString &text)
{
    if (text.size() <= CsvLogHead)
        DebugLog({u"Stringdata: ", text});
    else
        DebugLog({u"Stringdata: ", QStringView(text).first(CsvLogHead), u" [",
                  QString::number(text.size()), u" characters in all]"});
    try {
        qsizetype start = 0;
        while (start < text.size()) {
            qsizetype end = start;
            while (end < text.size() && text.at(end) != u'\r' && text.at(end) != u'\n')
                ++end;
            handler.ImportList.append(text.sliced(start, end - start));
            // CR followed by LF counts as one line break; otherwise each such pair would add an
            // empty line. The text "a", CR LF, CR LF, "b" gives "a", an empty line and "b".
            if (end < text.size() && text.at(end) == u'\r' && end + 1 < text.size() &&
                text.at(end + 1) == u'\n')
                ++end;
            start = end + 1;
        }
    } catch (const std::exception &) {
        DebugLog("ParseCSVImportFile ERROR");
    }
}

// The markers are looked for anywhere in the line, and the first hit decides.
ImportLineKind ImportLineKindOf(const QString &line)
{
    if (contains(line, QStringLiteral(".ZONE.")))
        return ImportLineKind::Zone;
    // Must come before the ";input" test, because most detector lines built from JSON can end in
    // ";input" too and would otherwise be classed as inputs.
    if (contains(line, QStringLiteral(".FLW.")))
        return ImportLineKind::Detector;
    if (contains(line, QStringLiteral(";unit")))
        return ImportLineKind::System;
    if (contains(line, QStringLiteral(";input")))
        return ImportLineKind::Input;
    return ImportLineKind::None;
}
