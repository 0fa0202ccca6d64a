#pragma once

// JsonValue: the one read-only view through which response handlers read an answer's body.
//
// It gives what the handling needs and no more. Reading a member that is absent, or reading a
// member of something that is not an object, throws JsonError: the handling ends there and the
// completion path logs the failure. The reader behind it can change without touching a handler.
//
// A parse reads the whole body once into a compact tree that every value read from it shares,
// so a value copied out of a handling stays valid after the others are gone. Numbers keep the
// digits the service wrote; nothing is rounded through a double.

#include <QByteArrayView>
#include <QString>
#include <QUtf8StringView>

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

class QJsonValue;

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
    // Reads a value Qt's reader holds (the settings file is read with it): the value is written
    // out and read back, so its text form is the same as that of an answer's value.
    explicit JsonValue(const QJsonValue &value);

    // Parses a whole answer, one character per byte of the body. Text that is not JSON (or whose
    // top level is not an object or an array) gives a null value, whose member access throws,
    // so a garbage body fails at the first field a handling reads.
    static JsonValue parse(const QString &body);

    bool isObject() const;
    bool isArray() const;
    bool isNull() const;
    bool isString() const;

    // The member `key` of an object; throws when this is not an object or has no such member.
    JsonValue operator[](const QString &key) const;
    JsonValue operator[](const char *key) const;
    // The member when present, for the handlings that test for presence first.
    std::optional<JsonValue> find(const QString &key) const;
    std::optional<JsonValue> find(const char *key) const;

    // Arrays: size, element and iteration. size() of anything else is 0.
    qsizetype size() const;
    JsonValue at(qsizetype index) const;

    // Walks the values inside an array or an object, each one after the last.
    class const_iterator
    {
    public:
        JsonValue operator*() const;
        const_iterator &operator++();
        bool operator!=(const const_iterator &other) const { return m_node != other.m_node; }
        bool operator==(const const_iterator &other) const { return m_node == other.m_node; }

    protected:
        friend class JsonValue;
        const_iterator(const JsonValue *container, quint32 node)
            : m_container(container)
            , m_node(node)
        {}
        const JsonValue *m_container;
        quint32 m_node;
    };
    // Iterates the elements of an array; anything else iterates nothing.
    const_iterator begin() const;
    const_iterator end() const;

    // The members of an object in the order written, a key written twice as often as it was
    // written; anything else has none. For the handlings that read many members of many
    // objects: one walk instead of one lookup per member.
    class Members
    {
    public:
        class iterator : public const_iterator
        {
        public:
            // The key in UTF-8, valid while any value of this answer is held.
            QByteArrayView key() const;
            JsonValue value() const { return const_iterator::operator*(); }
            const iterator &operator*() const { return *this; }
            iterator &operator++()
            {
                const_iterator::operator++();
                return *this;
            }

        private:
            friend class Members;
            iterator(const JsonValue *object, quint32 node)
                : const_iterator(object, node)
            {}
        };
        iterator begin() const;
        iterator end() const;

    private:
        friend class JsonValue;
        explicit Members(const JsonValue *object)
            : m_object(object)
        {}
        const JsonValue *m_object;
    };
    // The range lives no longer than this value.
    Members members() const;

    // The text form: a string's content, a number's digits as written, "true"/"false", empty
    // for null, arrays and objects.
    QString text() const;
    // The same text in UTF-8 where it lies, valid while any value of this answer is held: for
    // texts that are compared or looked up rather than kept.
    QUtf8StringView textView() const;
    // The text form read as a decimal integer; throws when it is not one.
    int toInt() const;

    // The parsed tree and its nodes, defined beside the reader.
    struct Document;
    struct Node;

    // What the values of one tree share: its use count. An answer is parsed and read on one
    // thread, so the count is a plain integer; a copy of a value costs no atomic operation,
    // which a large answer's handling makes hundreds of thousands of.
    struct Shared
    {
        quint32 uses = 0;
    };
    // A counted reference to a tree.
    class DocumentRef
    {
    public:
        DocumentRef() = default;
        DocumentRef(std::nullptr_t) {}
        explicit DocumentRef(Shared *shared)
            : m_shared(shared)
        {
            if (m_shared)
                ++m_shared->uses;
        }
        DocumentRef(const DocumentRef &other)
            : DocumentRef(other.m_shared)
        {}
        DocumentRef(DocumentRef &&other) noexcept
            : m_shared(other.m_shared)
        {
            other.m_shared = nullptr;
        }
        DocumentRef &operator=(DocumentRef other) noexcept
        {
            std::swap(m_shared, other.m_shared);
            return *this;
        }
        ~DocumentRef()
        {
            if (m_shared && --m_shared->uses == 0)
                destroy(m_shared);
        }
        explicit operator bool() const { return m_shared != nullptr; }
        const Document &operator*() const;
        const Document *operator->() const { return &**this; }
        quint32 uses() const { return m_shared ? m_shared->uses : 0; }

    private:
        static void destroy(Shared *shared);
        Shared *m_shared = nullptr;
    };

private:
    JsonValue(DocumentRef document, quint32 node)
        : m_document(std::move(document))
        , m_node(node)
    {}
    const Node *node() const;
    std::optional<JsonValue> member(QByteArrayView utf8Key) const;
    JsonValue member(QByteArrayView utf8Key, const QString &key) const;

    DocumentRef m_document; // none for the null of a failed parse
    quint32 m_node = 0;
};
