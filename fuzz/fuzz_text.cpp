// The text helpers every request and answer passes through. Input: a start byte, an end byte,
// a pattern length byte, the pattern, then the text.

#include "fuzzsupport.h"

#include "core/text.h"

#include <QChar>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// One character of the text against one of the lower-cased pattern, as FindString promises.
bool matches(QChar t, QChar c)
{
    return t == c || c == u'*' || (t.isUpper() && t.toLower() == c);
}

bool matchesAt(const QString &text, const QString &lower, qsizetype at)
{
    for (qsizetype k = 0; k < lower.size(); ++k) {
        if (!matches(text.at(at + k), lower.at(k)))
            return false;
    }
    return true;
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Reads percent-encoding back to bytes; the encoders' output must hold nothing else than
// `plain` characters and "%XX" with upper-case digits (and "+" for a blank when `plus`).
QByteArray decode(const QString &encoded, const char *plain, bool plus)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const QChar c = encoded.at(i);
        if (c == u'%') {
            FUZZ_CHECK(i + 2 < encoded.size(), QStringLiteral("cut escape in ") + encoded);
            const int high = hexValue(encoded.at(i + 1));
            const int low = hexValue(encoded.at(i + 2));
            FUZZ_CHECK(high >= 0 && low >= 0, QStringLiteral("bad escape in ") + encoded);
            bytes.append(char(high * 16 + low));
            i += 2;
        } else if (plus && c == u'+') {
            bytes.append(' ');
        } else {
            const char16_t u = c.unicode();
            const bool alnum =
                (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
            FUZZ_CHECK(alnum || (u < 128 && u != 0 && std::strchr(plain, char(u))),
                       QStringLiteral("unencoded character in ") + encoded);
            bytes.append(char(u));
        }
    }
    return bytes;
}

void checkSplit(const QString &text, QChar separator)
{
    const QStringList fields = SplitFields(text, separator);
    if (text.isEmpty()) {
        FUZZ_CHECK(fields.isEmpty(), QStringLiteral("fields of an empty text"));
        return;
    }
    FUZZ_CHECK(!fields.isEmpty(), QStringLiteral("no field of a text"));
    // Without quotes the fields are exactly the pieces between separators.
    if (!text.contains(u'"'))
        FUZZ_CHECK(fields == text.split(separator),
                   QStringLiteral("unquoted text split otherwise: ") + text);
    // Writing the fields back quoted, as the list writers do, gives the same fields again.
    QStringList quoted;
    for (QString field : fields)
        quoted.append(u'"' + field.replace(u'"', QStringLiteral("\"\"")) + u'"');
    FUZZ_CHECK(SplitFields(quoted.join(separator), separator) == fields,
               QStringLiteral("quoted fields read back otherwise: ") + text);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto *bytes = reinterpret_cast<const char *>(data);

    // Bytes to text and back is the identity.
    const QByteArray all(bytes, qsizetype(size));
    const QString allText = TextFromBytes(all);
    FUZZ_CHECK(allText.size() == all.size(), QStringLiteral("one character per byte"));
    FUZZ_CHECK(BytesFromText(allText) == all, QStringLiteral("bytes changed on the way"));

    if (size < 3)
        return 0;
    const int start = data[0];
    const int end = data[1];
    const size_t patternLength = std::min<size_t>(data[2], size - 3);
    const QString pattern = TextFromBytes(bytes + 3, qsizetype(patternLength));
    const QString text =
        TextFromBytes(bytes + 3 + patternLength, qsizetype(size - 3 - patternLength));

    checkSplit(text, u';');
    checkSplit(text, u',');

    const int found = FindString(text, pattern, start, end);
    const QString lower = pattern.toLower();
    const int first = start == 0 ? 1 : start;
    const int last = start == 0 ? int(text.size()) : std::min(end, int(text.size()));
    if (lower.isEmpty()) {
        FUZZ_CHECK(found == first, QStringLiteral("empty pattern gave %1").arg(found));
    } else {
        // A naive scan of the same window.
        int expected = -1;
        for (int p = first; p + int(lower.size()) - 1 <= last; ++p) {
            if (matchesAt(text, lower, p - 1)) {
                expected = p;
                break;
            }
        }
        FUZZ_CHECK(found == expected,
                   QStringLiteral("FindString gave %1, a scan %2").arg(found).arg(expected));
    }

    const QString formEncoded = FormEncode(text);
    FUZZ_CHECK(decode(formEncoded, "*-._", true) == BytesFromText(text),
               QStringLiteral("form encoding does not read back"));
    const QString urlEncoded = UrlEncodeComponent(text);
    FUZZ_CHECK(decode(urlEncoded, "-._~", false) == BytesFromText(text),
               QStringLiteral("path encoding does not read back"));

    const QString body = FormBody({{QStringLiteral("u"), pattern}, {QStringLiteral("p"), text}});
    FUZZ_CHECK(body ==
                   QStringLiteral("u=") + FormEncode(pattern) + QStringLiteral("&p=") + formEncoded,
               QStringLiteral("form body: ") + body);
    return 0;
}
