#pragma once

// Text helpers shared by every part of the client. One place for each job: splitting fields,
// the case-insensitive search of failure messages, bytes to text, and the form encoding.

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <utility>

// Cuts a text into fields at every occurrence of `separator` and nowhere else. Blanks belong to
// the fields. A field that begins with a double quote runs to the matching closing quote; two
// double quotes in a row inside it stand for one, and the quotes are not part of the field.
// A separator at the very end gives an empty last field; an empty text gives no fields.
QStringList SplitFields(const QString &text, QChar separator);

// Finds `pattern` in `text` between the positions `start` and `end` (counted from 1). A start
// of 0 searches the whole text. The pattern is lower-cased; an upper-case letter of the text
// matches its lower-case form in the pattern, and "*" in the pattern matches any character.
// Returns the position of the first match, or -1.
int FindString(const QString &text, const QString &pattern, int start, int end);

// Each byte becomes one character with the same code (0 to 255).
QString TextFromBytes(const char *bytes, qsizetype count);
inline QString TextFromBytes(const QByteArray &bytes)
{
    return TextFromBytes(bytes.constData(), bytes.size());
}

// True when every byte is below 0x80: ASCII, which is its own UTF-8 and its own Latin-1.
bool IsAscii(QByteArrayView bytes);

// Each character becomes one byte: its low 8 bits. The wire and the debug log are one byte per
// character.
QByteArray BytesFromText(const QString &text);

// The first character of `text` that the wire cannot carry, or an empty text when every one
// fits. The wire is Latin-1, one byte per character: a character above U+00FF ("Ł", "€", an
// emoji) would reach the service as another one ("Ł1" as "A1"). A character beyond U+FFFF
// comes back whole, both halves of its surrogate pair.
QString FirstNonLatin1Character(QStringView text);

// Percent-encodes one form value: each character is taken as one byte; letters, digits and
// "*-._" stay, a blank becomes "+", every other byte becomes "%XX". A character the wire
// cannot carry (see FirstNonLatin1Character) stays as it is, so that the request holding it
// is refused instead of being sent with another text.
QString FormEncode(const QString &value);

// Percent-encodes one path segment or query value: each character is taken as one byte;
// letters, digits and "-._~" stay, every other byte becomes "%XX". Ids that the service hands
// out come through unchanged, while a blank, "/", "?", "#" or "%" in an id (import files can
// bring such ids) can no longer split the path or reach another one. A character the wire
// cannot carry stays as it is, so that the request is refused rather than sent to another id.
QString UrlEncodeComponent(const QString &value);

// Builds a form body from name/value pairs: names as written, values encoded, joined by "&".
QString FormBody(std::initializer_list<std::pair<QString, QString>> pairs);
QString FormBody(const QList<std::pair<QString, QString>> &pairs);

// A text as a JSON string: in double quotes, with '"', '\' and the control characters escaped,
// and every character beyond U+00FF written as \uXXXX, so that it survives the wire's one byte
// per character. Plain text, Latin-1 letters included, stays as it is.
QString JsonQuoted(QStringView text);

// A list field's value: "[" + each text as a JSON string, joined by `separator`, + "]". A quote
// or a backslash in a text (an e-mail address or a user name can hold one) stays inside its
// element instead of ending it.
QString QuotedList(const QStringList &texts, QStringView separator);

// A fixed table of N texts made from Latin-1 literals, in their order; the places after them
// stay empty.
template<std::size_t N> std::array<QString, N> TextTable(std::initializer_list<const char *> texts)
{
    std::array<QString, N> table;
    std::size_t i = 0;
    for (const char *text : texts) {
        if (i < N)
            table[i++] = QLatin1String(text);
    }
    return table;
}
