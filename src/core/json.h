#pragma once

// JsonValue: the one read-only view through which response handlers read an answer's body.
//
// It gives what the handling needs and no more. Reading a member that is absent, or reading a
// member of something that is not an object, throws JsonError: the handling ends there and the
// completion path logs the failure. The reader behind it can change without touching a handler.

#include <QJsonArray>
#include <QJsonValue>
#include <QString>

#include <optional>
#include <stdexcept>

class JsonError : public std::runtime_error
{
public:
    explicit JsonError(const QString &message)
        : std::runtime_error(message.toStdString())
    {}
};

class JsonValue
{
public:
    JsonValue() = default;
    explicit JsonValue(const QJsonValue &value)
        : m_value(value)
        , m_array(value.isArray() ? value.toArray() : QJsonArray())
    {}

    // Parses a whole answer. Text that is not JSON gives a null value (whose member access
    // throws), so a garbage body fails at the first field a handling reads.
    static JsonValue parse(const QString &body);

    bool isObject() const { return m_value.isObject(); }
    bool isArray() const { return m_value.isArray(); }
    bool isNull() const { return m_value.isNull() || m_value.isUndefined(); }
    bool isString() const { return m_value.isString(); }

    // The member `key` of an object; throws when this is not an object or has no such member.
    JsonValue operator[](const QString &key) const;
    JsonValue operator[](const char *key) const { return (*this)[QString::fromLatin1(key)]; }
    // The member when present, for the handlings that test for presence first.
    std::optional<JsonValue> find(const QString &key) const;
    std::optional<JsonValue> find(const char *key) const { return find(QString::fromLatin1(key)); }

    // Arrays: size, element and iteration. size() of anything else is 0.
    qsizetype size() const;
    JsonValue at(qsizetype index) const;

    class const_iterator
    {
    public:
        const_iterator(const QJsonArray *array, qsizetype index)
            : m_array(array)
            , m_index(index)
        {}
        JsonValue operator*() const { return JsonValue(m_array->at(m_index)); }
        const_iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator!=(const const_iterator &other) const { return m_index != other.m_index; }

    private:
        const QJsonArray *m_array;
        qsizetype m_index;
    };
    // Iterates the elements of an array; anything else iterates nothing.
    const_iterator begin() const;
    const_iterator end() const;

    // The text form: a string's content, a number's digits, "true"/"false", empty for null.
    QString text() const;
    // The text form read as a decimal integer; throws when it is not one.
    int toInt() const;

private:
    QJsonValue m_value;
    QJsonArray m_array; // the elements when this is an array (shared, not copied)
};
