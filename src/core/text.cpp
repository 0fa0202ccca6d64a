/*
 * Cuts and searches texts, and converts them to and from the wire's form, keeping no state between
 * calls. Form bodies are built pair by pair through FormEncode and list fields element by element
 * through JsonQuoted; the hex escapes of both come from one digit table. The two percent-encoders
 * let a character above U+00FF through, while BytesFromText cuts it to its low byte without a
 * word, so FirstNonLatin1Character has to be asked before the bytes are made.
 */
#include "core/text.h"

#include <algorithm>

#include "core/debuglog.h"

QStringList SplitFields(const QString &text, QChar separator)
{
    QStringList fields;
    if (text.isEmpty())
        return fields;

    const qsizetype n = text.size();
    qsizetype i = 0;
    // Each pass takes one field and leaves i on the first character of the next. With ";" as
    // separator, "a;b"c;d (quotes included) gives a;bc and d: the quoted part hides its separator,
    // and what follows the closing quote joins the same field.
    while (true) {
        QString field;
        if (i < n && text.at(i) == u'"') {
            ++i;
            while (i < n) {
                if (text.at(i) == u'"') {
                    if (i + 1 < n && text.at(i + 1) == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i; // closing quote
                    break;
                }
                field += text.at(i++);
            }
        }
        // Plain text, or what follows a closing quote, up to the separator.
        const qsizetype sep = text.indexOf(separator, i);
        // The last field. After a quote that never closes, i already equals n, so nothing more is
        // added and the field keeps all that was read.
        if (sep < 0) {
            field += QStringView(text).mid(i);
            fields.append(field);
            break;
        }
        field += QStringView(text).mid(i, sep - i);
        fields.append(field);
        i = sep + 1;
        if (i == n) {
            fields.append(QString()); // separator at the very end
            break;
        }
    }
    return fields;
}

namespace {

// An upper-case letter of the text may match the lower-case letter of the pattern: plain ASCII
// and the Latin-1 capitals (but the multiplication sign).
bool isUpperMatch(char16_t t, char16_t c)
{
    // Both ranges lie 32 below their lower-case letters: 0xC4 (Ä) pairs with 0xE4 (ä). Without the
    // exception, 0xD7 would match the division sign at 0xF7.
    const bool upper = (t >= u'A' && t <= u'Z') || (t >= 0xC0 && t <= 0xDE && t != 0xD7);
    return upper && t + 32 == c;
}

} // namespace

// Tries the pattern at each position in turn. `end` is the last position a match may cover, not
// the last where it may begin: "bc" in "abcabc" from 3 to 5 gives -1, since the match at 5 needs
// position 6.
int FindString(const QString &text, const QString &pattern, int start, int end)
{
    const int length = int(text.size());
    if (start < 0 || end < 0) {
        DebugLog(QStringLiteral("FindString() error. startPos: %1. startPos: %2. Data: %3")
                     .arg(start)
                     .arg(end)
                     .arg(text));
        return -1;
    }
    // A start of 0 overrides whatever `end` was given.
    if (start == 0) {
        start = 1;
        end = length;
    }
    // Keeps the loop's text.at() inside the text.
    if (end > length)
        end = length;

    const QString lower = pattern.toLower();
    // Measured after lower-casing, which can change the length of some texts.
    const int m = int(lower.size());
    // An empty pattern matches at once, even in an empty text or with a start beyond the end.
    if (m == 0)
        return start;

    // Counted in 64 bits: a start near the largest int must end the loop, not wrap past it.
    for (qint64 p = start; p + m - 1 <= end; ++p) {
        bool match = true;
        for (int k = 0; k < m; ++k) {
            const char16_t c = lower.at(k).unicode();
            const char16_t t = text.at(p + k - 1).unicode();
            // "*" stands for exactly one character: "a*c" matches "abc" but not "ac".
            if (!(t == c || c == u'*' || isUpperMatch(t, c))) {
                match = false;
                break;
            }
        }
        if (match)
            return int(p);
    }
    return -1;
}

bool IsAscii(QByteArrayView bytes)
{
    // Where char is signed, bytes from 0x80 up are negative and would pass the comparison without
    // the cast.
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

QString TextFromBytes(const char *bytes, qsizetype count)
{
    return QString::fromLatin1(bytes, count);
}

QByteArray BytesFromText(const QString &text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    for (const QChar ch : text)
        *out++ = char(ch.unicode() & 0xFF);
    return bytes;
}

QString FirstNonLatin1Character(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.unicode() <= 0xFF)
            continue;
        // Half a pair standing alone is returned by itself.
        const bool pair =
            ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        return text.mid(i, pair ? 2 : 1).toString();
    }
    return QString();
}

namespace {

const char hexDigits[] = "0123456789ABCDEF";

void appendPercentByte(QString &out, unsigned char b)
{
    // High half first: 0xE4 becomes "%E4".
    out += u'%';
    out += QChar(hexDigits[b >> 4]);
    out += QChar(hexDigits[b & 0x0F]);
}

bool isAlphaNumeric(unsigned char b)
{
    // ASCII only, so a Latin-1 letter such as ä is percent-encoded.
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9');
}

} // namespace

// Differs from FormEncode in three characters: a blank becomes "%20" instead of "+", "~" stays and
// "*" becomes "%2A".
QString UrlEncodeComponent(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar ch : value) {
        // Tested before the cast below, which would turn U+0141 into 0x41, a plain "A".
        if (ch.unicode() > 0xFF) {
            out += ch; // refused by the request layer
            continue;
        }
        const unsigned char b = uchar(ch.unicode());
        if (isAlphaNumeric(b) || b == '-' || b == '.' || b == '_' || b == '~')
            out += QChar(b);
        else
            appendPercentByte(out, b);
    }
    return out;
}

QString FormEncode(const QString &value)
{
    QString out;
    // Room for the worst case, three characters for each one.
    out.reserve(value.size() * 3);
    for (const QChar ch : value) {
        if (ch.unicode() > 0xFF) {
            out += ch; // refused by the request layer
            continue;
        }
        const unsigned char b = uchar(ch.unicode());
        if (isAlphaNumeric(b) || b == '*' || b == '-' || b == '.' || b == '_')
            out += QChar(b);
        else if (b == ' ')
            out += u'+';
        else
            appendPercentByte(out, b);
    }
    return out;
}

QString FormBody(std::initializer_list<std::pair<QString, QString>> pairs)
{
    // The explicit QList selects the other overload; passing `pairs` on as it is would call this
    // function again without end.
    return FormBody(QList<std::pair<QString, QString>>(pairs));
}

QString FormBody(const QList<std::pair<QString, QString>> &pairs)
{
    QString body;
    for (const auto &[name, value] : pairs) {
        // Empty only before the first pair, since a pair adds at least its "=".
        if (!body.isEmpty())
            body += u'&';
        body += name;
        body += u'=';
        body += FormEncode(value);
    }
    return body;
}

QString JsonQuoted(QStringView text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        switch (c) {
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\b':
            out += QLatin1String("\\b");
            break;
        case u'\f':
            out += QLatin1String("\\f");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (c < 0x20 || c > 0xFF) {
                out += QLatin1String("\\u");
                for (int shift = 12; shift >= 0; shift -= 4)
                    out += QChar(hexDigits[(c >> shift) & 0x0F]);
            } else {
                out += ch;
            }
        }
    }
    out += u'"';
    return out;
}

// An empty list gives "[]". The separator goes in unescaped, so the result is a JSON array only
// when it is a comma, with or without blanks.
QString QuotedList(const QStringList &texts, QStringView separator)
{
    QString out = QStringLiteral("[");
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0)
            out += separator;
        out += JsonQuoted(texts.at(i));
    }
    out += u']';
    return out;
}
