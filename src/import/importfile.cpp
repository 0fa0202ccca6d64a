#include "importfile.h"

#include "core/debuglog.h"
#include "core/json.h"
#include "core/text.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace {

// The CSV text is logged up to this many characters: enough to see what kind of file it was
// without copying a large file into the log.
constexpr qsizetype CsvLogHead = 4096;
// Of the lines read, the first ones are logged, each up to a length; the log then says how many
// it left out. A large or wrong file would otherwise copy itself into the log line by line.
constexpr qsizetype LoggedLines = 50;
constexpr qsizetype LoggedLineHead = 256;

// One log line: `label` and the text, cut after `head` characters with the full length said.
void logExcerpt(QStringView label, const QString &text, qsizetype head)
{
    if (text.size() <= head)
        DebugLog({label, text});
    else
        DebugLog({label, QStringView(text).first(head), u" [", QString::number(text.size()),
                  u" characters in all]"});
}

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

// A text of the export as one field of an import line. Lines are cut with SplitFields, as a
// CSV export's are, so a text holding the separator, or starting with a double quote, goes in
// double quotes with its own double quotes doubled: the field then comes out as the export
// holds it, and the fields after it stay where they are.
QString lineField(const QString &text)
{
    if (!text.contains(u';') && !text.startsWith(u'"'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// Throws ImportCancelled once the reader was asked to stop.
void checkCancel(const std::atomic_bool *cancel)
{
    if (cancel && cancel->load(std::memory_order_relaxed))
        throw ImportCancelled();
}

} // namespace

QString ImportTextFromBytes(const QByteArray &bytes)
{
    struct Mark
    {
        QByteArrayView bytes;
        QStringConverter::Encoding encoding;
    };
    static constexpr std::array<Mark, 3> marks{{
        {"\xEF\xBB\xBF", QStringConverter::Utf8},
        {"\xFF\xFE", QStringConverter::Utf16LE},
        {"\xFE\xFF", QStringConverter::Utf16BE},
    }};
    for (const Mark &mark : marks) {
        if (!bytes.startsWith(mark.bytes))
            continue;
        const QByteArrayView rest = QByteArrayView(bytes).sliced(mark.bytes.size());
        QStringDecoder decoder(mark.encoding, QStringConverter::Flag::Stateless);
        QString text = decoder.decode(rest);
        const char *name = mark.encoding == QStringConverter::Utf8 ? "UTF-8" : "UTF-16";
        if (decoder.hasError() || (mark.encoding != QStringConverter::Utf8 && rest.size() % 2))
            throw ImportFileError(
                QStringLiteral("Import file: not valid %1 after its byte-order mark").arg(name),
                "LANG_IMPORT_FILE_BAD_CHARACTERS", QString::fromLatin1(name));
        return text;
    }
    if (bytes.contains('\0'))
        throw ImportFileError(
            QStringLiteral("Import file: a zero byte at %1").arg(bytes.indexOf('\0')),
            "LANG_IMPORT_FILE_NOT_TEXT");
    return TextFromBytes(bytes);
}

QString LoadImportFile(const QString &path, qint64 sizeLimit, const std::atomic_bool *cancel)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ImportFileError(
            QStringLiteral("Import file %1 cannot be opened: %2").arg(path, file.errorString()),
            "LANG_IMPORT_FILE_NOT_OPENED", file.errorString());
    const auto tooLarge = [&](qint64 size) {
        DebugLog(QStringLiteral("Import file size: ") + QString::number(size));
        return ImportFileError(
            QStringLiteral("Import file %1 is larger than %2 bytes").arg(path).arg(sizeLimit),
            "LANG_IMPORT_FILE_TOO_LARGE", QString::number(sizeLimit));
    };
    if (!file.isSequential() && file.size() > sizeLimit)
        throw tooLarge(file.size());

    // Read in pieces up to one byte past the limit: a pipe or a device tells no size, and a
    // file may grow while it is read.
    QByteArray bytes;
    for (;;) {
        checkCancel(cancel);
        const qint64 wanted = std::min<qint64>(qint64(1) << 16, sizeLimit + 1 - bytes.size());
        const QByteArray piece = file.read(wanted);
        if (piece.isEmpty()) {
            if (file.error() != QFileDevice::NoError)
                throw ImportFileError(QStringLiteral("Import file %1 cannot be read: %2")
                                          .arg(path, file.errorString()),
                                      "LANG_IMPORT_FILE_NOT_OPENED", file.errorString());
            break;
        }
        bytes.append(piece);
        if (bytes.size() > sizeLimit)
            throw tooLarge(bytes.size());
    }
    DebugLog(QStringLiteral("Import file size: ") + QString::number(bytes.size()));
    checkCancel(cancel);
    return ImportTextFromBytes(bytes);
}

ImportFileKind ReadImportFile(ImportLines &into, const QString &text, const KnownServers &servers,
                              const std::atomic_bool *cancel)
{
    QStringList &lines = into.lines;
    lines.clear();

    // JsonValue gives null for a text that is not JSON, and for one whose top level is a bare
    // number, string or literal: such a file is read as a CSV export of one line.
    const JsonValue root = JsonValue::parse(text);
    checkCancel(cancel);
    ImportFileKind kind;
    if (!root.isNull()) {
        if (!root.isObject())
            throw JsonError(QStringLiteral("Import file: the JSON text is not an object"));
        DebugLog(QStringLiteral("Import JSON-file size: ") +
                 QString::number(rootMemberCount(text)));
        ParseJSONImportFile(into, root, servers, cancel);
        kind = ImportFileKind::Json;
    } else {
        DebugLog("Import CSV-file");
        ParseCSVImportFile(lines, text, cancel);
        kind = ImportFileKind::Csv;
    }

    const DebugLogBatch batch;
    DebugLog(QStringLiteral("AdrList count: ") + QString::number(lines.size()));
    const qsizetype logged = std::min(lines.size(), LoggedLines);
    for (qsizetype i = 0; i < logged; ++i)
        logExcerpt(QString(QString::number(i) + QStringLiteral(": ")), lines.at(i), LoggedLineHead);
    if (lines.size() > logged)
        DebugLog(QStringLiteral("AdrList lines not logged: ") +
                 QString::number(lines.size() - logged));
    return kind;
}

void ParseJSONImportFile(ImportLines &into, const JsonValue &root, const KnownServers &servers,
                         const std::atomic_bool *cancel)
{
    QStringList &lines = into.lines;

    const JsonValue keys = arrayMember(root, "Keys");
    DebugLog(QStringLiteral("keyList: ") + QString::number(keys.size()));
    QString unit;
    QString systemName;
    QString description;
    for (const JsonValue record : keys) {
        checkCancel(cancel);
        const QString key = record["Key"].text();
        if (key == u"40") {
            const QString connection = record["StringData"].text();
            for (const QString &server : servers.addresses) {
                // A blank entry in the program settings names no server.
                if (!server.isEmpty() && contains(connection, server)) {
                    into.prefix = servers.prefix;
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
    const QString system = QStringLiteral(";SIP;") + lineField(systemName);
    lines.append(sip + u';' + lineField(description) + system + QStringLiteral(";unit"));
    const QString tamper = contains(systemName, QStringLiteral("Zelk Wireless"))
                               ? QStringLiteral("Sabotage gateway")
                               : QStringLiteral("Sabotage");
    lines.append(sip + QStringLiteral(".091;") + tamper + system + QStringLiteral(";input"));

    const JsonValue inputs = arrayMember(root, "Inputs");
    DebugLog(QStringLiteral("inputsList: ") + QString::number(inputs.size()));
    for (const JsonValue input : inputs) {
        checkCancel(cancel);
        const QString address = input["Address"].text();
        QString name = input["Text"].text();
        if (name.size() < 2)
            name = QStringLiteral("In ") + address;
        lines.append(sip + u'.' + address + u';' + lineField(name) + system +
                     QStringLiteral(";input"));
    }

    const JsonValue devices = arrayMember(root, "Devices");
    DebugLog(QStringLiteral("deviceList: ") + QString::number(devices.size()));
    for (const JsonValue device : devices) {
        checkCancel(cancel);
        const QString address = device["Address"].text();
        QString name = device["Name"].text();
        const QString firmware = device["FirmwareVersion"].text();
        if (name.size() < 2)
            name = QStringLiteral("Detector: ") + address;
        const QString signal =
            contains(firmware, QStringLiteral("Smoke Repeater"))  ? QStringLiteral("zelk_smoke_rpt")
            : contains(firmware, QStringLiteral("Mini Repeater")) ? QStringLiteral("zelk_mini_rpt")
                                                                  : QStringLiteral("input");
        lines.append(QStringLiteral(".FLW.") + unit + u'.' + address + u';' + lineField(name) +
                     QStringLiteral(";FLW;") + lineField(systemName) + u';' + signal);
    }

    const JsonValue zones = arrayMember(root, "Zones");
    DebugLog(QStringLiteral("zoneList: ") + QString::number(zones.size()));
    for (const JsonValue zone : zones) {
        checkCancel(cancel);
        const QString id = zone["ZoneID"].text();
        const QString name = zone["Name"].text();
        lines.append(sip + QStringLiteral(".ZONE.") + id + u';' + lineField(name) + system +
                     QStringLiteral(";area"));
    }
}

void ParseCSVImportFile(QStringList &lines, const QString &text, const std::atomic_bool *cancel)
{
    logExcerpt(u"Stringdata: ", text, CsvLogHead);
    try {
        qsizetype start = 0;
        while (start < text.size()) {
            // A look at every line would cost more than the line; every 4096th is often enough.
            if ((lines.size() & 0xFFF) == 0)
                checkCancel(cancel);
            qsizetype end = start;
            while (end < text.size() && text.at(end) != u'\r' && text.at(end) != u'\n')
                ++end;
            lines.append(text.sliced(start, end - start));
            if (end < text.size() && text.at(end) == u'\r' && end + 1 < text.size() &&
                text.at(end + 1) == u'\n')
                ++end;
            start = end + 1;
        }
    } catch (const ImportCancelled &) {
        throw;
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
