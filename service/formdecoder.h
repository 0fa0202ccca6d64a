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

} // namespace standin
