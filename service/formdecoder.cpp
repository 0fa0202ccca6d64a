/*
 * Turns percent-encoded bytes into text and splits form bodies into name and value pairs, leaving
 * the walk over the bytes to the templates in the form namespace. Both component decoders go
 * through one helper and differ only in how they treat "+". Lookups scan the decoded list from the
 * front, so names are compared after decoding and the first match wins.
 */
#include "formdecoder.h"

namespace standin {

namespace {

// Percent-decodes to ISO-8859-1 text: each byte becomes the character of the same code.
QString decodeText(const char *begin, const char *end, bool plusIsBlank)
{
    QString text;
    // Decoding never lengthens the input ("%41" shrinks to one character), so this covers the
    // longest result.
    text.reserve(end - begin);
    form::decodeBytes(begin, end, plusIsBlank,
                      [&text](unsigned char byte) { text += QChar(char16_t(byte)); });
    return text;
}

} // namespace

QString decodeFormComponent(const char *begin, const char *end)
{
    return decodeText(begin, end, true);
}

QString decodePathSegment(const QByteArray &segment)
{
    return decodeText(segment.constData(), segment.constData() + segment.size(), false);
}

FormFields FormFields::decode(const QByteArray &encoded)
{
    FormFields fields;
    const char *const begin = encoded.constData();
    form::forEachPair(begin, begin + encoded.size(),
                      [&fields](const char *name, const char *nameEnd, const char *value,
                                const char *valueEnd, bool hasEquals) {
                          // "a&&b=1" stores a with an empty value and b with "1"; the empty piece
                          // never reaches this call.
                          fields.m_fields.append(
                              {decodeFormComponent(name, nameEnd),
                               hasEquals ? decodeFormComponent(value, valueEnd) : QString()});
                      });
    return fields;
}

bool FormFields::contains(const QString &name) const
{
    for (const auto &field : m_fields) {
        if (field.first == name)
            return true;
    }
    return false;
}

QString FormFields::value(const QString &name) const
{
    for (const auto &field : m_fields) {
        if (field.first == name)
            return field.second;
    }
    return QString();
}

} // namespace standin
