// The reader behind every answer: any body parses to something (null when it is no JSON), both
// readers behind it agree, and every accessor of every value keeps its word, with member keys
// taken from the body itself.
// A value copied out must stay readable after the parsed tree's other holders are gone.

#include "fuzzsupport.h"

#include "core/json.h"
#include "core/jsonreaders.h"
#include "core/text.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

namespace {

constexpr int maxDepth = 48;

// The texts between double quotes: most of them are the body's member names.
QStringList keysOf(const QString &text)
{
    QStringList keys{QStringLiteral("Status"), QStringLiteral("SiteID")};
    qsizetype open = -1;
    for (qsizetype i = 0; i < text.size() && keys.size() < 24; ++i) {
        if (text.at(i) != u'"')
            continue;
        if (open < 0) {
            open = i;
        } else {
            keys.append(text.mid(open + 1, i - open - 1));
            open = -1;
        }
    }
    // A key given twice would walk its member twice, and so on at every level below.
    keys.removeDuplicates();
    return keys;
}

void sameValue(const JsonValue &a, const JsonValue &b, const char *what)
{
    FUZZ_CHECK(a.isObject() == b.isObject() && a.isArray() == b.isArray() &&
                   a.isNull() == b.isNull() && a.isString() == b.isString() &&
                   a.size() == b.size() && a.text() == b.text(),
               QString::fromLatin1(what));
}

void walk(const JsonValue &value, const QStringList &keys, int depth, std::vector<JsonValue> &kept)
{
    const bool object = value.isObject();
    const bool array = value.isArray();
    const bool null = value.isNull();
    const bool string = value.isString();
    FUZZ_CHECK(int(object) + int(array) + int(null) + int(string) <= 1,
               QStringLiteral("a value of two kinds"));

    const QString text = value.text();
    if (object || array || null)
        FUZZ_CHECK(text.isEmpty(), QStringLiteral("text of a container or null: ") + text);

    try {
        const int number = value.toInt();
        bool ok = false;
        const qlonglong expected = text.toLongLong(&ok);
        FUZZ_CHECK(ok && expected == number,
                   QStringLiteral("toInt() gave %1 for \"%2\"").arg(number).arg(text));
    } catch (const JsonError &) {
    }

    const qsizetype size = value.size();
    if (!array)
        FUZZ_CHECK(size == 0, QStringLiteral("size() of a non-array"));
    qsizetype index = 0;
    for (const JsonValue element : value) {
        FUZZ_CHECK(index < size, QStringLiteral("iteration runs past size()"));
        sameValue(element, value.at(index), "iteration and at() disagree");
        if (depth < maxDepth)
            walk(element, keys, depth + 1, kept);
        ++index;
    }
    FUZZ_CHECK(index == size, QStringLiteral("iteration gave %1 of %2").arg(index).arg(size));
    if (size > 0 && kept.size() < 8)
        kept.push_back(value.at(size - 1));

    for (const QString &key : keys) {
        const std::optional<JsonValue> found = value.find(key);
        if (!object)
            FUZZ_CHECK(!found, QStringLiteral("find() on a non-object found ") + key);
        bool threw = false;
        try {
            const JsonValue member = value[key];
            FUZZ_CHECK(found.has_value(), QStringLiteral("[] gave a member find() missed: ") + key);
            sameValue(member, *found, "[] and find() disagree");
        } catch (const JsonError &) {
            threw = true;
        }
        FUZZ_CHECK(threw != found.has_value(), QStringLiteral("[] and find() disagree on ") + key);

        // The char* forms take one character per byte, as the wire does.
        const QByteArray latin1 = key.toLatin1();
        if (!latin1.contains('\0')) {
            const std::optional<JsonValue> byBytes = value.find(latin1.constData());
            FUZZ_CHECK(byBytes.has_value() == found.has_value(),
                       QStringLiteral("find() by QString and by char* disagree on ") + key);
            if (found) {
                sameValue(*byBytes, *found, "find() by QString and by char* disagree");
                try {
                    sameValue(value[latin1.constData()], *found, "[] by char* and find() disagree");
                } catch (const JsonError &) {
                    Fuzz::fail("[] by char*", __FILE__, __LINE__,
                               QStringLiteral("threw on ") + key);
                }
            }
        }
        if (found && depth < maxDepth) {
            if (kept.size() < 8)
                kept.push_back(*found);
            walk(*found, keys, depth + 1, kept);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString body = TextFromBytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // A parse takes the tape reader's tree where that reader takes the body: it must be the
    // forward reader's tree, node for node.
    const QString tape = JsonReaderTree(JsonReaderKind::Tape, body);
    if (tape != QLatin1String("no tree"))
        FUZZ_CHECK(tape == JsonReaderTree(JsonReaderKind::Forward, body),
                   QStringLiteral("the tape and forward readers built different trees"));

    std::vector<JsonValue> kept;
    std::vector<QString> keptTexts;
    {
        const JsonValue root = JsonValue::parse(body);
        walk(root, keysOf(body), 0, kept);
        for (const JsonValue &value : kept)
            keptTexts.push_back(value.text());
    }
    // The root is gone; what was copied out still reads the same.
    for (size_t i = 0; i < kept.size(); ++i)
        FUZZ_CHECK(kept[i].text() == keptTexts[i], QStringLiteral("a kept value changed"));
    return 0;
}
