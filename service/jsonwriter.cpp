/*
 * Builds JSON trees in memory and serialises them to bytes. The constructors and factories fix a
 * value's type, set() and append() fill the containers, and writeJson() or appendJson() then walk
 * the tree recursively, each step adding to the end of one shared buffer. The charset is handed
 * down unchanged and matters only when strings and member names are written. The output carries no
 * blanks or line breaks between its parts.
 */
#include "jsonwriter.h"

#include <QLocale>

#include <algorithm>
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

// Without this overload a string literal would become a Bool, because C++ prefers the built-in
// pointer-to-bool conversion to one through QString.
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
    // The value must come from object(): set() does not change the type, so a default-constructed
    // Json would still be written as null.
    Q_ASSERT(m_type == Type::Object);
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i] == key) {
            m_elements[i] = std::move(value);
            return *this;
        }
    }
    // Key and value are pushed together, so that index i names the same member in both vectors;
    // the writer relies on this.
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

// Makes room for at least needed bytes, growing geometrically: answers are written in many
// small pieces into one buffer that can reach megabytes.
void ensureCapacity(QByteArray &out, qsizetype needed)
{
    // Needing 1010 bytes with a capacity of 1000 reserves 2000. Reserving just the 1010 could copy
    // the whole buffer again for the next small piece.
    if (out.capacity() < needed)
        out.reserve(std::max(needed, 2 * out.capacity()));
}

char *writeEscape(char *p, char16_t unit)
{
    static const char hex[] = "0123456789abcdef";
    *p++ = '\\';
    *p++ = 'u';
    *p++ = hex[(unit >> 12) & 0xF];
    *p++ = hex[(unit >> 8) & 0xF];
    *p++ = hex[(unit >> 4) & 0xF];
    *p++ = hex[unit & 0xF];
    return p;
}

void writeString(QByteArray &out, const QString &text, JsonCharset charset)
{
    const char16_t highestPlain = charset == JsonCharset::Latin1 ? 0xFF : 0x7E;
    // Written straight into the buffer, sized for the worst case (every character escaped) and
    // cut back to what was written.
    const qsizetype start = out.size();
    ensureCapacity(out, start + 6 * text.size() + 2);
    out.resize(start + 6 * text.size() + 2);
    // Taken after the resize, which may move the buffer. Nothing may grow out again while p points
    // into it.
    char *const begin = out.data();
    char *p = begin + start;
    *p++ = '"';
    for (const QChar ch : text) {
        const char16_t unit = ch.unicode();
        const auto pair = [&p](char c) {
            *p++ = '\\';
            *p++ = c;
        };
        switch (unit) {
        case '"':
            pair('"');
            break;
        case '\\':
            pair('\\');
            break;
        case '\b':
            pair('b');
            break;
        case '\f':
            pair('f');
            break;
        case '\n':
            pair('n');
            break;
        case '\r':
            pair('r');
            break;
        case '\t':
            pair('t');
            break;
        default:
            // Characters beyond the plain range go out as UTF-16 escapes; a character outside
            // the basic plane becomes its two surrogate escapes, which JSON readers rejoin.
            if (unit < 0x20 || unit == 0x7F || unit > highestPlain)
                p = writeEscape(p, unit);
            else
                *p++ = char(static_cast<unsigned char>(unit));
        }
    }
    *p++ = '"';
    out.resize(p - begin);
}

// Calls itself for nested values, so the stack depth follows the nesting of the tree.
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

// What out already holds stays in place; commas or brackets between pieces are the caller's task.
void appendJson(QByteArray &out, const Json &value, JsonCharset charset)
{
    writeValue(out, value, charset);
}

} // namespace standin
