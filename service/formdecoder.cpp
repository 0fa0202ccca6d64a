#include "formdecoder.h"

namespace standin {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Percent-decodes to ISO-8859-1 text: each byte becomes the character of the same code.
QString decodeBytes(const char *begin, const char *end, bool plusIsBlank)
{
    QString text;
    text.reserve(end - begin);
    for (const char *p = begin; p < end; ++p) {
        unsigned char byte = static_cast<unsigned char>(*p);
        if (byte == '+' && plusIsBlank) {
            byte = ' ';
        } else if (byte == '%' && end - p >= 3) {
            const int high = hexDigit(p[1]);
            const int low = hexDigit(p[2]);
            if (high >= 0 && low >= 0) {
                byte = static_cast<unsigned char>(high * 16 + low);
                p += 2;
            }
        }
        text += QChar(char16_t(byte));
    }
    return text;
}

} // namespace

QString decodeFormComponent(const char *begin, const char *end)
{
    return decodeBytes(begin, end, true);
}

QString decodePathSegment(const QByteArray &segment)
{
    return decodeBytes(segment.constData(), segment.constData() + segment.size(), false);
}

FormFields FormFields::decode(const QByteArray &encoded)
{
    FormFields form;
    const char *p = encoded.constData();
    const char *const end = p + encoded.size();
    while (p < end) {
        const char *pairEnd = p;
        while (pairEnd < end && *pairEnd != '&')
            ++pairEnd;
        if (pairEnd > p) {
            const char *equals = p;
            while (equals < pairEnd && *equals != '=')
                ++equals;
            const QString name = decodeFormComponent(p, equals);
            const QString value =
                equals < pairEnd ? decodeFormComponent(equals + 1, pairEnd) : QString();
            form.m_fields.append({name, value});
        }
        p = pairEnd + 1;
    }
    return form;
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
