#pragma once

// The readers of the installer's export files. Two kinds are read: a JSON export describing one
// central unit with its inputs, wireless devices and zones, and a CSV export that already lists
// one address per line. Both become import lines, each of five fields joined by ";": address,
// name, system, system name and signal type. A JSON export's
// names that hold ";" or start with a double quote are written as a CSV export quotes them
// (in double quotes, inner ones doubled), so SplitFields gives them back. A JSON export also
// settles the server prefix when it names one of the known servers.
//
// Every failure is thrown as a std::exception (JsonError for an export that lacks what is read,
// ImportFileError for a file that cannot be read); the import screen catches it and shows
// LANG_IMPORT_FILE_ERROR.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <stdexcept>
#include <utility>

class JsonValue;

// A file that cannot be read as an export. what() is the line for the debug log; the operator
// reads the text of reasonKey (a language key), followed by detail when there is one (the
// system's own words, such as why a file cannot be opened).
class ImportFileError : public std::runtime_error
{
public:
    ImportFileError(const QString &message, const char *reasonLanguageKey,
                    QString systemDetail = {})
        : std::runtime_error(message.toStdString())
        , reasonKey(reasonLanguageKey)
        , detail(std::move(systemDetail))
    {}
    const char *reasonKey;
    QString detail;
};

// Export files are a few kilobytes; anything larger than this is refused unread.
inline constexpr qint64 ImportFileSizeLimit = qint64{50} * 1024 * 1024;

// The text of an export file's bytes. After a UTF-8 byte-order mark the rest is UTF-8, after a
// UTF-16 one (either byte order) UTF-16; without a mark each byte is one character (Latin-1
// stands in for the system's 8-bit code page). Throws ImportFileError when the bytes after a
// mark are not valid in its encoding, or when bytes without a mark hold a zero byte (UTF-16
// without its mark, or no text at all): such a file would give an empty or garbled review.
QString ImportTextFromBytes(const QByteArray &bytes);

// Reads the file at `path` and gives its text (ImportTextFromBytes). Logs "Import file size: "
// with its size in bytes. Throws ImportFileError when the file cannot be opened or read, or
// holds more than `sizeLimit` bytes; such a file is not read into memory. With `cancel`, throws
// ImportCancelled when it becomes true between two pieces of the file.
QString LoadImportFile(const QString &path, qint64 sizeLimit = ImportFileSizeLimit,
                       const std::atomic_bool *cancel = nullptr);

// What ReadImportFile took the text for.
enum class ImportFileKind : int { Json = 1, Csv = 2 };

// The lines a read gives and the server prefix it settles.
struct ImportLines
{
    QStringList lines;
    QString prefix;
};

// The servers whose mention in a JSON export settles the prefix, and the prefix they give (the
// program's KnownServerAddresses and KnownServerPrefix).
struct KnownServers
{
    QStringList addresses;
    QString prefix;
};

// Thrown by a read that was asked to stop (`cancel` became true) before it was done.
class ImportCancelled : public std::runtime_error
{
public:
    ImportCancelled()
        : std::runtime_error("Import file: reading cancelled")
    {}
};

// Empties `into.lines` and fills it from `text`: as a JSON export when the text parses as JSON,
// else as a CSV export. Then logs the number of lines and the first 50 of them, each cut after
// 256 characters, and how many it left out. A failure while reading a JSON export is thrown to
// the caller; the lines appended before it stay. `into.prefix` changes only when the export
// names one of `servers`. With `cancel`, the read looks at it between lines and throws
// ImportCancelled once it is true; it may then run on a thread of its own.
ImportFileKind ReadImportFile(ImportLines &into, const QString &text, const KnownServers &servers,
                              const std::atomic_bool *cancel = nullptr);

// Appends the lines of a JSON export: the unit, its tamper input, its inputs, its wireless
// devices and its zones, in this order. Sets the prefix to the servers' prefix when the unit's
// server connection names one of their addresses. Throws JsonError when the root is not an
// object, when "Keys", "Inputs", "Devices" or "Zones" is missing or not an array, or when an
// element lacks a member that is read.
void ParseJSONImportFile(ImportLines &into, const JsonValue &root, const KnownServers &servers,
                         const std::atomic_bool *cancel = nullptr);

// Appends every line of a CSV export unchanged, empty lines included. A line ends at CR, LF or
// CR LF; a line break at the very end starts no further line.
void ParseCSVImportFile(QStringList &lines, const QString &text,
                        const std::atomic_bool *cancel = nullptr);

// The kind of an import line, which decides the group the import screen lists it under. A line
// without a kind is never listed and so can never be imported.
enum class ImportLineKind { None, Zone, Detector, System, Input };

// The first of these that the line contains, letter case ignored: ".ZONE." (zone), ".FLW."
// (detector), ";unit" (system), ";input" (input).
ImportLineKind ImportLineKindOf(const QString &line);
