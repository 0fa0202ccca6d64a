#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace standin {

// A JSON value built by the stand-in for its answers. The stand-in writes its JSON with this
// small writer of its own (never the client's helpers), so that a bug shared by both sides
// cannot hide. Object members keep the order in which they were set, which keeps answers
// stable and easy to compare in tests.
class Json
{
public:
    enum class Type { Null, Bool, Integer, Real, String, Array, Object };

    Json() = default;
    Json(bool value);
    Json(int value);
    Json(qint64 value);
    Json(double value);
    Json(const QString &text);
    Json(const char *utf8);

    static Json array();
    static Json object();

    Type type() const { return m_type; }

    // Sets an object member; a member of the same name is replaced in place.
    Json &set(const QString &key, Json value);
    // Appends an element to an array.
    Json &append(Json value);

    bool boolValue() const { return m_bool; }
    qint64 integer() const { return m_integer; }
    double real() const { return m_real; }
    const QString &text() const { return m_text; }
    const std::vector<Json> &elements() const { return m_elements; }
    const std::vector<QString> &keys() const { return m_keys; }

private:
    Type m_type = Type::Null;
    bool m_bool = false;
    qint64 m_integer = 0;
    double m_real = 0.0;
    QString m_text;
    std::vector<QString> m_keys;  // object member names, parallel to m_elements
    std::vector<Json> m_elements; // array elements or object member values
};

// How characters outside plain ASCII are written.
enum class JsonCharset {
    // The API wire: one byte per character up to U+00FF, \uXXXX above.
    Latin1,
    // The control interface: everything above U+007E escaped, so any reader decodes it.
    Ascii,
};

QByteArray writeJson(const Json &value, JsonCharset charset);
// Writes the value at the end of out: for answers written piece by piece, so that a list of
// thousands of elements never exists as one tree.
void appendJson(QByteArray &out, const Json &value, JsonCharset charset);

} // namespace standin
