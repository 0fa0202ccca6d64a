#include "jsonwriter.h"

#include <QLocale>

#include <cmath>

namespace standin {

Json::Json(bool value)
    : m_type(Type::Bool)
    , m_bool(value)
{}

Json::Json(int value)
    : m_type(Type::Integer)
    , m_integer(value)
{}

Json::Json(qint64 value)
    : m_type(Type::Integer)
    , m_integer(value)
{}

Json::Json(double value)
    : m_type(Type::Real)
    , m_real(value)
{}

Json::Json(const QString &text)
    : m_type(Type::String)
    , m_text(text)
{}

Json::Json(const char *utf8)
    : m_type(Type::String)
    , m_text(QString::fromUtf8(utf8))
{}

Json Json::array()
{
    Json value;
    value.m_type = Type::Array;
    return value;
}

Json Json::object()
{
    Json value;
    value.m_type = Type::Object;
    return value;
}

Json &Json::set(const QString &key, Json value)
{
    Q_ASSERT(m_type == Type::Object);
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i] == key) {
            m_elements[i] = std::move(value);
            return *this;
        }
    }
    m_keys.push_back(key);
    m_elements.push_back(std::move(value));
    return *this;
}

Json &Json::append(Json value)
{
    Q_ASSERT(m_type == Type::Array);
    m_elements.push_back(std::move(value));
    return *this;
}

namespace {

void appendEscape(QByteArray &out, char16_t unit)
{
    static const char hex[] = "0123456789abcdef";
    out += "\\u";
    out += hex[(unit >> 12) & 0xF];
    out += hex[(unit >> 8) & 0xF];
    out += hex[(unit >> 4) & 0xF];
    out += hex[unit & 0xF];
}

void writeString(QByteArray &out, const QString &text, JsonCharset charset)
{
    const char16_t highestPlain = charset == JsonCharset::Latin1 ? 0xFF : 0x7E;
    out += '"';
    for (const QChar ch : text) {
        const char16_t unit = ch.unicode();
        switch (unit) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // Characters beyond the plain range go out as UTF-16 escapes; a character outside
            // the basic plane becomes its two surrogate escapes, which JSON readers rejoin.
            if (unit < 0x20 || unit == 0x7F || unit > highestPlain)
                appendEscape(out, unit);
            else
                out += char(static_cast<unsigned char>(unit));
        }
    }
    out += '"';
}

void writeValue(QByteArray &out, const Json &value, JsonCharset charset)
{
    switch (value.type()) {
    case Json::Type::Null:
        out += "null";
        break;
    case Json::Type::Bool:
        out += value.boolValue() ? "true" : "false";
        break;
    case Json::Type::Integer:
        out += QByteArray::number(value.integer());
        break;
    case Json::Type::Real:
        // JSON has no notation for NaN or infinity.
        if (std::isfinite(value.real()))
            out += QByteArray::number(value.real(), 'g', QLocale::FloatingPointShortest);
        else
            out += "null";
        break;
    case Json::Type::String:
        writeString(out, value.text(), charset);
        break;
    case Json::Type::Array: {
        out += '[';
        bool first = true;
        for (const Json &element : value.elements()) {
            if (!first)
                out += ',';
            first = false;
            writeValue(out, element, charset);
        }
        out += ']';
        break;
    }
    case Json::Type::Object: {
        out += '{';
        const auto &keys = value.keys();
        const auto &values = value.elements();
        for (size_t i = 0; i < keys.size(); ++i) {
            if (i > 0)
                out += ',';
            writeString(out, keys[i], charset);
            out += ':';
            writeValue(out, values[i], charset);
        }
        out += '}';
        break;
    }
    }
}

} // namespace

QByteArray writeJson(const Json &value, JsonCharset charset)
{
    QByteArray out;
    writeValue(out, value, charset);
    return out;
}

} // namespace standin
