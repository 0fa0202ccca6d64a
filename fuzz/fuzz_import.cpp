// The export file readers: any file's bytes are read as a JSON or a CSV export, or end with a
// failure that the import screen reports; nothing else escapes. A CSV export keeps every
// character of the text but its line breaks, a JSON export gives at least its unit and tamper
// lines, and the prefix is either untouched or the known servers' prefix.

#include "fuzzsupport.h"

#include "api/handler.h"
#include "core/json.h"
#include "core/text.h"
#include "import/importfile.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <exception>

namespace {

Handler &handler()
{
    static const std::unique_ptr<Handler> h = Fuzz::offlineHandler();
    return *h;
}

QString withoutBreaks(QString text)
{
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString text;
    try {
        text = ImportTextFromBytes(bytes);
    } catch (const ImportFileError &) {
        // Refused unread: the import screen shows why.
        return 0;
    }
    if (!bytes.startsWith("\xEF\xBB\xBF") && !bytes.startsWith("\xFF\xFE") &&
        !bytes.startsWith("\xFE\xFF"))
        FUZZ_CHECK(
            text.size() == bytes.size(),
            QStringLiteral("a text without a byte-order mark is not one character per byte"));

    Handler &h = handler();
    ImportLines read{{QStringLiteral("left from the last file")}, QString()};
    try {
        const ImportFileKind kind = ReadImportFile(
            read, text, {h.program().KnownServerAddresses, h.program().KnownServerPrefix});
        if (kind == ImportFileKind::Csv) {
            FUZZ_CHECK(read.prefix.isEmpty(), QStringLiteral("a CSV export set the prefix"));
            FUZZ_CHECK(withoutBreaks(read.lines.join(QString())) == withoutBreaks(text),
                       QStringLiteral("CSV lines lost or gained characters"));
            for (const QString &line : std::as_const(read.lines))
                FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'),
                           QStringLiteral("a CSV line holds a line break: ") + line);
        } else {
            FUZZ_CHECK(kind == ImportFileKind::Json, QStringLiteral("neither JSON nor CSV"));
            FUZZ_CHECK(read.lines.size() >= 2, QStringLiteral("a JSON export without its unit"));
            FUZZ_CHECK(read.lines.at(0).startsWith(QStringLiteral(".SIP.")) &&
                           read.lines.at(0).endsWith(QStringLiteral(";unit")),
                       QStringLiteral("unit line: ") + read.lines.at(0));
        }
    } catch (const std::exception &) {
        // A malformed JSON export: the import screen shows the reading error. The list was
        // emptied first, and a failure comes before the unit's two lines or after them.
        FUZZ_CHECK(read.lines.size() != 1, QStringLiteral("the last file's lines stayed"));
    }
    FUZZ_CHECK(read.prefix.isEmpty() || read.prefix == h.program().KnownServerPrefix,
               QStringLiteral("prefix from nowhere: ") + read.prefix);

    // Every line has a kind or none, and splits into fields, whatever it holds.
    for (const QString &line : std::as_const(read.lines)) {
        ImportLineKindOf(line);
        SplitFields(line, u';');
    }
    return 0;
}
