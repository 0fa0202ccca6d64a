#include "core/json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QStringEncoder>

#include <simdjson.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// One node per value, in document order, so that a value's members or elements follow it and
// `next` skips over all of them at once.
struct JsonValue::Node
{
    enum Kind : quint8 { Null, False, True, Number, String, Array, Object };

    quint32 next = 0;   // the node after this value and everything inside it
    quint32 size = 0;   // arrays, objects: elements or members; strings, numbers: text length
    quint32 pos = 0;    // strings, numbers: the text in the arena; arrays: first element slot
    quint32 keyPos = 0; // members of an object: the key in the arena
    quint32 keyLen = 0;
    Kind kind = Null;
};

struct JsonValue::Document
{
    std::vector<Node> nodes;       // node 0 is the top level
    std::vector<quint32> elements; // each array's element nodes in one run, for at(i)
    std::string arena;             // decoded strings and keys, numbers as written; all UTF-8

    void clear()
    {
        nodes.clear();
        elements.clear();
        arena.clear();
    }
};

namespace {

namespace od = simdjson::ondemand;
using Node = JsonValue::Node;
using Document = JsonValue::Document;

// Nesting allowed, counting the top level. A deeper body is garbage, not a stack overflow; it
// stays below simdjson's own limit of 1024 levels, which its forward reader asserts on rather
// than reporting.
constexpr int MaxDepth = 1000;

// The reader hands numbers over untouched, so their form is checked here: an answer with a
// malformed number is as much garbage as one with a missing bracket.
bool isJsonNumber(std::string_view t)
{
    const auto digits = [&](size_t &i) {
        const size_t start = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            ++i;
        return i > start;
    };
    size_t i = 0;
    if (i < t.size() && t[i] == '-')
        ++i;
    if (i < t.size() && t[i] == '0')
        ++i;
    else if (i >= t.size() || t[i] < '1' || t[i] > '9' || !digits(i))
        return false;
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (!digits(i))
            return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        if (!digits(i))
            return false;
    }
    return i == t.size();
}

// A scalar's token as written, without the blanks that separate it from what follows.
std::string_view scalarToken(od::value &value)
{
    std::string_view token = value.raw_json_token();
    while (!token.empty() && (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' ||
                              token.back() == '\r'))
        token.remove_suffix(1);
    return token;
}

// Walks the whole body once with simdjson's forward reader and copies what a handling can read
// into the Document: a tree needs nothing of the reader, which goes on to the next answer.
class TreeBuilder
{
public:
    TreeBuilder(Document &document, std::vector<quint32> &pending)
        : m_doc(document)
        , m_pending(pending)
    {}

    bool readArray(od::array &array, quint32 index, int depth)
    {
        const size_t first = m_pending.size();
        for (auto element : array) {
            od::value value;
            if (element.get(value) != simdjson::SUCCESS)
                return false;
            m_pending.push_back(quint32(m_doc.nodes.size()));
            if (!readValue(value, {}, depth))
                return false;
        }
        Node &node = m_doc.nodes[index];
        node.kind = Node::Array;
        node.size = quint32(m_pending.size() - first);
        node.pos = quint32(m_doc.elements.size());
        m_doc.elements.insert(m_doc.elements.end(), m_pending.begin() + qsizetype(first),
                              m_pending.end());
        m_pending.resize(first);
        node.next = quint32(m_doc.nodes.size());
        return true;
    }

    bool readObject(od::object &object, quint32 index, int depth)
    {
        quint32 count = 0;
        for (auto field : object) {
            std::string_view key;
            od::value value;
            if (field.unescaped_key().get(key) != simdjson::SUCCESS ||
                field.value().get(value) != simdjson::SUCCESS)
                return false;
            if (!readValue(value, key, depth))
                return false;
            ++count;
        }
        Node &node = m_doc.nodes[index];
        node.kind = Node::Object;
        node.size = count;
        node.next = quint32(m_doc.nodes.size());
        return true;
    }

    // Appends the node of `value` (a member under `key`, or an element when key is empty) and
    // everything inside it; `depth` is that of the array or object holding it.
    bool readValue(od::value &value, std::string_view key, int depth)
    {
        od::json_type type;
        if (value.type().get(type) != simdjson::SUCCESS)
            return false;
        const quint32 index = quint32(m_doc.nodes.size());
        Node node;
        node.keyPos = store(key);
        node.keyLen = quint32(key.size());
        m_doc.nodes.push_back(node);

        if ((type == od::json_type::array || type == od::json_type::object) && depth >= MaxDepth)
            return false;
        switch (type) {
        case od::json_type::array: {
            od::array array;
            return value.get_array().get(array) == simdjson::SUCCESS &&
                   readArray(array, index, depth + 1);
        }
        case od::json_type::object: {
            od::object object;
            return value.get_object().get(object) == simdjson::SUCCESS &&
                   readObject(object, index, depth + 1);
        }
        case od::json_type::string: {
            // Most strings hold no escape: their text is the body's own, taken as it stands
            // without a pass through the reader's decoding buffer. Either way the string is
            // consumed, so that the reader checks what follows it.
            const std::string_view token = scalarToken(value);
            if (token.size() >= 2 && token.back() == '"') {
                const std::string_view text = token.substr(1, token.size() - 2);
                od::raw_json_string raw;
                if (text.find('\\') == std::string_view::npos &&
                    text.find('"') == std::string_view::npos)
                    return value.get_raw_json_string().get(raw) == simdjson::SUCCESS &&
                           finishScalar(index, Node::String, text);
            }
            std::string_view text;
            if (value.get_string().get(text) != simdjson::SUCCESS)
                return false;
            return finishScalar(index, Node::String, text);
        }
        case od::json_type::number: {
            const std::string_view token = scalarToken(value);
            return isJsonNumber(token) && finishScalar(index, Node::Number, token);
        }
        case od::json_type::boolean: {
            const std::string_view token = scalarToken(value);
            if (token == "true")
                return finishScalar(index, Node::True, {});
            return token == "false" && finishScalar(index, Node::False, {});
        }
        case od::json_type::null:
            return scalarToken(value) == "null" && finishScalar(index, Node::Null, {});
        }
        return false;
    }

private:
    quint32 store(std::string_view text)
    {
        const quint32 pos = quint32(m_doc.arena.size());
        m_doc.arena.append(text);
        return pos;
    }

    bool finishScalar(quint32 index, Node::Kind kind, std::string_view text)
    {
        const quint32 pos = store(text);
        Node &node = m_doc.nodes[index];
        node.kind = kind;
        node.pos = pos;
        node.size = quint32(text.size());
        node.next = index + 1;
        return true;
    }

    Document &m_doc;
    std::vector<quint32> &m_pending; // element nodes of the arrays being read, innermost last
};

// What a parse needs besides the tree it returns, kept from one answer to the next on each
// thread. Fresh memory is what a large answer costs most (the reader's own buffers are several
// times the body), so these stay at the size of the largest answer read so far.
struct Reader
{
    od::parser parser;
    std::unique_ptr<char[]> utf8; // the body in UTF-8 with the reader's padding
    size_t utf8Capacity = 0;
    std::vector<quint32> pending;
    // The tree of the last answer; read into again once no value of that answer is left.
    std::shared_ptr<Document> spare;

    char *utf8Buffer(size_t length)
    {
        if (utf8Capacity < length + simdjson::SIMDJSON_PADDING) {
            utf8Capacity = std::max(length + simdjson::SIMDJSON_PADDING, utf8Capacity * 3 / 2);
            utf8 = std::make_unique_for_overwrite<char[]>(utf8Capacity);
        }
        return utf8.get();
    }

    // Reads UTF-8 `json` of `length` bytes, readable (and zeroed) up to `length` plus the
    // reader's padding. Null when it is not JSON with an object or an array at the top.
    std::shared_ptr<const Document> read(const char *json, size_t length)
    {
        // Every position in the tree is 32 bits; no answer comes near that.
        if (length >= std::numeric_limits<quint32>::max())
            return nullptr;
        od::document doc;
        if (parser.iterate(json, length, length + simdjson::SIMDJSON_PADDING).get(doc) !=
            simdjson::SUCCESS)
            return nullptr;
        od::json_type type;
        if (doc.type().get(type) != simdjson::SUCCESS)
            return nullptr;

        if (spare && spare.use_count() == 1)
            spare->clear();
        else
            spare = std::make_shared<Document>();
        Document &document = *spare;
        // Decoded text is never longer than the body, and a value takes a dozen bytes or more
        // of a real answer; reserving spares the copies of growing.
        document.arena.reserve(length);
        document.nodes.reserve(length / 16 + 1);
        document.nodes.push_back(Node());
        pending.clear();
        TreeBuilder builder(document, pending);
        bool complete = false;
        if (type == od::json_type::array) {
            od::array array;
            complete =
                doc.get_array().get(array) == simdjson::SUCCESS && builder.readArray(array, 0, 1);
        } else if (type == od::json_type::object) {
            od::object object;
            complete = doc.get_object().get(object) == simdjson::SUCCESS &&
                       builder.readObject(object, 0, 1);
        }
        // Anything after the top-level value makes the body garbage too.
        if (!complete || doc.current_location().error() != simdjson::OUT_OF_BOUNDS)
            return nullptr;
        return spare;
    }
};

Reader &threadReader()
{
    thread_local Reader reader;
    return reader;
}

} // namespace

JsonValue::JsonValue(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return;
    const QByteArray json = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    Reader &reader = threadReader();
    char *buffer = reader.utf8Buffer(size_t(json.size()));
    std::memcpy(buffer, json.constData(), size_t(json.size()));
    std::memset(buffer + json.size(), 0, simdjson::SIMDJSON_PADDING);
    const JsonValue wrapper(reader.read(buffer, size_t(json.size())), 0);
    if (wrapper.size() == 1)
        *this = wrapper.at(0);
}

JsonValue JsonValue::parse(const QString &body)
{
    // The reader takes UTF-8: each character of the body (one byte of the answer) becomes its
    // UTF-8 form, so "å" sent as the byte E5 reads back as "å".
    Reader &reader = threadReader();
    QStringEncoder encoder(QStringEncoder::Utf8);
    char *buffer = reader.utf8Buffer(size_t(encoder.requiredSpace(body.size())));
    char *end = encoder.appendToBuffer(buffer, body);
    std::memset(end, 0, simdjson::SIMDJSON_PADDING);
    std::shared_ptr<const Document> document = reader.read(buffer, size_t(end - buffer));
    if (!document)
        return JsonValue();
    return JsonValue(std::move(document), 0);
}

const JsonValue::Node *JsonValue::node() const
{
    return m_document ? &m_document->nodes[m_node] : nullptr;
}

bool JsonValue::isObject() const
{
    const Node *n = node();
    return n && n->kind == Node::Object;
}

bool JsonValue::isArray() const
{
    const Node *n = node();
    return n && n->kind == Node::Array;
}

bool JsonValue::isNull() const
{
    const Node *n = node();
    return !n || n->kind == Node::Null;
}

bool JsonValue::isString() const
{
    const Node *n = node();
    return n && n->kind == Node::String;
}

std::optional<JsonValue> JsonValue::member(QByteArrayView utf8Key) const
{
    const Node *object = node();
    if (!object || object->kind != Node::Object)
        return std::nullopt;
    const Document &doc = *m_document;
    // A key written twice reads as its last value, as it always has.
    std::optional<quint32> found;
    quint32 index = m_node + 1;
    for (quint32 i = 0; i < object->size; ++i) {
        const Node &m = doc.nodes[index];
        if (m.keyLen == quint32(utf8Key.size()) &&
            // An empty key's data may be null, which memcmp must never be handed.
            (m.keyLen == 0 ||
             std::memcmp(doc.arena.data() + m.keyPos, utf8Key.data(), m.keyLen) == 0))
            found = index;
        index = m.next;
    }
    if (!found)
        return std::nullopt;
    return JsonValue(m_document, *found);
}

JsonValue JsonValue::member(QByteArrayView utf8Key, const QString &key) const
{
    if (!isObject())
        throw JsonError(QStringLiteral("JSON value is not an object, reading \"%1\"").arg(key));
    std::optional<JsonValue> value = member(utf8Key);
    if (!value)
        throw JsonError(QStringLiteral("JSON member \"%1\" not found").arg(key));
    return std::move(*value);
}

namespace {

// Handlings name their members in ASCII, which is its own UTF-8: no conversion needed then.
bool isAscii(const char *text, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

JsonValue JsonValue::operator[](const QString &key) const
{
    return member(key.toUtf8(), key);
}

JsonValue JsonValue::operator[](const char *key) const
{
    const size_t length = std::strlen(key);
    if (isAscii(key, length))
        return member(QByteArrayView(key, qsizetype(length)), QString::fromLatin1(key));
    return (*this)[QString::fromLatin1(key)];
}

std::optional<JsonValue> JsonValue::find(const QString &key) const
{
    return member(key.toUtf8());
}

std::optional<JsonValue> JsonValue::find(const char *key) const
{
    const size_t length = std::strlen(key);
    if (isAscii(key, length))
        return member(QByteArrayView(key, qsizetype(length)));
    return find(QString::fromLatin1(key));
}

qsizetype JsonValue::size() const
{
    const Node *n = node();
    return n && n->kind == Node::Array ? qsizetype(n->size) : 0;
}

JsonValue JsonValue::at(qsizetype index) const
{
    const Node *n = node();
    if (!n || n->kind != Node::Array)
        throw JsonError(QStringLiteral("JSON value is not an array"));
    if (index < 0 || index >= qsizetype(n->size))
        throw JsonError(QStringLiteral("JSON array index %1 out of range").arg(index));
    return JsonValue(m_document, m_document->elements[n->pos + size_t(index)]);
}

JsonValue::const_iterator JsonValue::begin() const
{
    const Node *n = node();
    if (!n || n->kind != Node::Array)
        return end();
    return const_iterator(this, m_node + 1);
}

JsonValue::const_iterator JsonValue::end() const
{
    const Node *n = node();
    // Anything but an array iterates nothing: begin() and end() meet at once.
    if (!n || n->kind != Node::Array)
        return const_iterator(this, m_node + 1);
    return const_iterator(this, n->next);
}

JsonValue JsonValue::const_iterator::operator*() const
{
    return JsonValue(m_array->m_document, m_node);
}

JsonValue::const_iterator &JsonValue::const_iterator::operator++()
{
    m_node = m_array->m_document->nodes[m_node].next;
    return *this;
}

QString JsonValue::text() const
{
    const Node *n = node();
    if (!n)
        return QString();
    switch (n->kind) {
    case Node::String:
    case Node::Number:
        return QString::fromUtf8(m_document->arena.data() + n->pos, n->size);
    case Node::True:
        return QStringLiteral("true");
    case Node::False:
        return QStringLiteral("false");
    case Node::Null:
    case Node::Array:
    case Node::Object:
        break;
    }
    return QString();
}

int JsonValue::toInt() const
{
    const QString t = text();
    bool ok = false;
    const int value = t.trimmed().toInt(&ok);
    if (!ok || t.trimmed() != t)
        throw JsonError(QStringLiteral("\"%1\" is not an integer").arg(t));
    return value;
}
