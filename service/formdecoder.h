#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace standin {

// The fields of an application/x-www-form-urlencoded body (or a URL query), in the order
// received. The client writes one byte per character, so decoding maps "+" to a blank, "%XX"
// to that byte and every byte to the character of the same code (ISO-8859-1).
class FormFields
{
public:
    static FormFields decode(const QByteArray &encoded);

    bool contains(const QString &name) const;
    // The value of the first field of that name; empty when there is none (see contains()).
    QString value(const QString &name) const;
    const QList<QPair<QString, QString>> &fields() const { return m_fields; }

private:
    QList<QPair<QString, QString>> m_fields;
};

// Decodes one percent-encoded form component to ISO-8859-1 text. A "%" that is not followed by
// two hexadecimal digits stays as it is.
QString decodeFormComponent(const char *begin, const char *end);

// Decodes one segment of a URL path: as a form component, except that "+" stays a "+".
QString decodePathSegment(const QByteArray &segment);

// The walks below move their positions only with ++ and compare them only with == and !=, and
// never step a position beyond end nor read at end: a body arrives from the network and ends
// wherever its sender wants, and a position even one step past the end is undefined behaviour
// whether or not it is read. Written over any forward iterator so that a test can run them over
// one that checks every step.
namespace form {

inline int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Hands each decoded byte of [p, end) to put(unsigned char).
template<typename Iterator, typename Put>
void decodeBytes(Iterator p, const Iterator end, bool plusIsBlank, Put &&put)
{
    while (p != end) {
        unsigned char byte = static_cast<unsigned char>(*p);
        ++p;
        if (byte == '+' && plusIsBlank) {
            byte = ' ';
        } else if (byte == '%' && p != end) {
            Iterator low = p;
            ++low;
            if (low != end) {
                const int highValue = hexDigit(*p);
                const int lowValue = hexDigit(*low);
                if (highValue >= 0 && lowValue >= 0) {
                    byte = static_cast<unsigned char>(highValue * 16 + lowValue);
                    p = low;
                    ++p;
                }
            }
        }
        put(byte);
    }
}

// Calls visit(nameBegin, nameEnd, valueBegin, valueEnd, hasEquals) for each non-empty piece
// of "name[=value]&..." in [p, end). Without an "=" the value range is empty.
template<typename Iterator, typename Visit>
void forEachPair(Iterator p, const Iterator end, Visit &&visit)
{
    while (p != end) {
        Iterator pairEnd = p;
        while (pairEnd != end && *pairEnd != '&')
            ++pairEnd;
        if (pairEnd != p) {
            Iterator equals = p;
            while (equals != pairEnd && *equals != '=')
                ++equals;
            const bool hasEquals = equals != pairEnd;
            Iterator valueBegin = equals;
            if (hasEquals)
                ++valueBegin;
            visit(p, equals, valueBegin, pairEnd, hasEquals);
        }
        // The last piece ends at end itself, with no "&" to step over.
        if (pairEnd == end)
            break;
        p = pairEnd;
        ++p;
    }
}

} // namespace form

} // namespace standin
