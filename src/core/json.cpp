#include "core/json.h"

#include "core/jsonreaders.h"
#include "core/text.h"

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

    // Where a text lies: in the body as written (numbers, and the forward reader's strings
    // without escapes) or among the decoded strings.
    enum Flag : quint8 { TextDecoded = 1, KeyDecoded = 2 };

    quint32 next = 0;   // the node after this value and everything inside it
    quint32 size = 0;   // arrays, objects: elements or members; strings, numbers: text length
    quint32 pos = 0;    // strings, numbers: where the text starts; arrays: first element slot
    quint32 keyPos = 0; // members of an object: where the key starts
    quint32 keyLen = 0;
    Kind kind = Null;
    quint8 flags = 0;
    // A key's first and last byte: a member lookup passes over most other keys on these
    // alone, without reading their text.
    char keyFirst = 0;
    char keyLast = 0;

    void setKey(quint32 position, const char *text, size_t length)
    {
        keyPos = position;
        keyLen = quint32(length);
        if (length > 0) {
            keyFirst = text[0];
            keyLast = text[length - 1];
        }
    }
};
// A large answer has hundreds of thousands of nodes.
static_assert(sizeof(JsonValue::Node) == 24);

// The tree keeps the body it was read from, and the buffer its strings were decoded into: the
// texts of a large answer are read where they lie instead of being copied out one by one.
struct JsonValue::Document : JsonValue::Shared
{
    std::vector<Node> nodes;       // node 0 is the top level
    std::vector<quint32> elements; // each array's element nodes in one run, for at(i)
    std::unique_ptr<char[]> body;  // the body in UTF-8, with the reader's padding behind it
    size_t bodyCapacity = 0;
    // The tape reader's result: its string buffer holds every string and key, decoded.
    simdjson::dom::document tape;
    // The forward reader's decoded strings and keys: those that were written with escapes.
    std::string decoded;
    bool fromTape = false;

    void clear()
    {
        nodes.clear();
        elements.clear();
        decoded.clear();
        fromTape = false;
    }

    // Room for a body of `length` bytes and the padding the readers may read past it.
    char *bodyBuffer(size_t length)
    {
        if (bodyCapacity < length + simdjson::SIMDJSON_PADDING) {
            bodyCapacity = std::max(length + simdjson::SIMDJSON_PADDING, bodyCapacity * 3 / 2);
            body = std::make_unique_for_overwrite<char[]>(bodyCapacity);
        }
        return body.get();
    }

    const char *decodedTexts() const
    {
        return fromTape ? reinterpret_cast<const char *>(tape.string_buf.get()) : decoded.data();
    }
    const char *text(const Node &node) const
    {
        return (node.flags & Node::TextDecoded ? decodedTexts() : body.get()) + node.pos;
    }
    const char *key(const Node &node) const
    {
        return (node.flags & Node::KeyDecoded ? decodedTexts() : body.get()) + node.keyPos;
    }
};

const JsonValue::Document &JsonValue::DocumentRef::operator*() const
{
    return *static_cast<const Document *>(m_shared);
}

void JsonValue::DocumentRef::destroy(Shared *shared)
{
    delete static_cast<Document *>(shared);
}

namespace {

namespace od = simdjson::ondemand;
using Node = JsonValue::Node;
using Document = JsonValue::Document;
using DocumentRef = JsonValue::DocumentRef;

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

constexpr size_t NotPlain = std::numeric_limits<size_t>::max();

// The length of a string's text, from just after its opening quote to its closing one, when it
// holds no escape; NotPlain when it does. Such a text is the body's own bytes, exactly what
// decoding would give. The reader has checked that every string is closed, and `end` bounds
// the walk all the same.
size_t plainStringLength(const char *text, const char *end)
{
    for (const char *p = text; p < end; ++p) {
        if (*p == '"')
            return size_t(p - text);
        if (*p == '\\')
            return NotPlain;
    }
    return NotPlain;
}

// Walks the whole body once with simdjson's forward reader and records what a handling can
// read in the Document, whose body the reader is reading: a tree needs nothing of the reader,
// which goes on to the next answer.
class ForwardTreeBuilder
{
public:
    ForwardTreeBuilder(Document &document, size_t length, std::vector<quint32> &pending)
        : m_doc(document)
        , m_body(document.body.get())
        , m_end(document.body.get() + length)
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
            od::raw_json_string raw;
            if (field.key().get(raw) != simdjson::SUCCESS)
                return false;
            // Keys are nearly always plain: then they need no pass through the reader's
            // decoding buffer and no copy.
            const size_t plain = plainStringLength(raw.raw(), m_end);
            Key key;
            if (plain != NotPlain) {
                key = {raw.raw(), plain, false};
            } else {
                std::string_view text;
                if (field.unescaped_key().get(text) != simdjson::SUCCESS)
                    return false;
                key = {text.data(), text.size(), true};
            }
            od::value value;
            if (field.value().get(value) != simdjson::SUCCESS || !readValue(value, key, depth))
                return false;
            ++count;
        }
        Node &node = m_doc.nodes[index];
        node.kind = Node::Object;
        node.size = count;
        node.next = quint32(m_doc.nodes.size());
        return true;
    }

    // A member's key: in the body, or (decoded) in the reader's buffer until it is stored.
    struct Key
    {
        const char *data = nullptr;
        size_t size = 0;
        bool decoded = false;
    };

    // Appends the node of `value` (a member under `key`, or an element when key is empty) and
    // everything inside it; `depth` is that of the array or object holding it.
    bool readValue(od::value &value, const Key &key, int depth)
    {
        od::json_type type;
        if (value.type().get(type) != simdjson::SUCCESS)
            return false;
        const quint32 index = quint32(m_doc.nodes.size());
        Node node;
        if (key.decoded) {
            node.setKey(storeDecoded({key.data, key.size}), key.data, key.size);
            node.flags = Node::KeyDecoded;
        } else if (key.data) {
            node.setKey(quint32(key.data - m_body), key.data, key.size);
        }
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
            // A string without an escape is read in place. Either way the string is consumed,
            // so that the reader checks what follows it.
            const char *const text = value.raw_json_token().data() + 1;
            const size_t plain = plainStringLength(text, m_end);
            if (plain != NotPlain) {
                od::raw_json_string raw;
                return value.get_raw_json_string().get(raw) == simdjson::SUCCESS &&
                       finishScalar(index, Node::String, quint32(text - m_body), plain);
            }
            std::string_view decoded;
            if (value.get_string().get(decoded) != simdjson::SUCCESS)
                return false;
            m_doc.nodes[index].flags |= Node::TextDecoded;
            return finishScalar(index, Node::String, storeDecoded(decoded), decoded.size());
        }
        case od::json_type::number: {
            const std::string_view token = scalarToken(value);
            return isJsonNumber(token) &&
                   finishScalar(index, Node::Number, quint32(token.data() - m_body), token.size());
        }
        case od::json_type::boolean: {
            const std::string_view token = scalarToken(value);
            if (token == "true")
                return finishScalar(index, Node::True, 0, 0);
            return token == "false" && finishScalar(index, Node::False, 0, 0);
        }
        case od::json_type::null:
            return scalarToken(value) == "null" && finishScalar(index, Node::Null, 0, 0);
        }
        return false;
    }

private:
    quint32 storeDecoded(std::string_view text)
    {
        const quint32 pos = quint32(m_doc.decoded.size());
        m_doc.decoded.append(text);
        return pos;
    }

    bool finishScalar(quint32 index, Node::Kind kind, quint32 pos, size_t size)
    {
        Node &node = m_doc.nodes[index];
        node.kind = kind;
        node.pos = pos;
        node.size = quint32(size);
        node.next = index + 1;
        return true;
    }

    Document &m_doc;
    const char *const m_body;
    const char *const m_end;
    std::vector<quint32> &m_pending; // element nodes of the arrays being read, innermost last
};

// Walks the tape of simdjson's document reader into the Document. That reader chooses the best
// kernel of the processor it runs on, which the forward reader, compiled once for every x86-64,
// cannot; over a large answer it is several times faster. Strings and keys stay in the tape's
// string buffer, decoded; a number's text is taken from the body as written, which the tape
// does not keep.
//
// The tape is read word by word as simdjson's documentation describes it: the top 8 bits of a
// word name the value, the rest is its payload. "[" and "{" hold the index just past their
// closing word; a string holds where its length (32 bits, little-endian) and bytes lie in the
// string buffer; a number takes a second word; an object is its keys' and values' words in turn.
class TapeTreeBuilder
{
public:
    TapeTreeBuilder(Document &document, std::vector<quint32> &pending,
                    std::vector<quint32> &numbers)
        : m_doc(document)
        , m_tape(document.tape.tape.get())
        , m_strings(reinterpret_cast<const char *>(document.tape.string_buf.get()))
        , m_pending(pending)
        , m_numbers(numbers)
    {}

    // The top-level value: an array or an object, at the tape's second word.
    bool readRoot()
    {
        size_t at = 1;
        const char type = typeOf(m_tape[at]);
        if (type != '[' && type != '{')
            return false;
        m_doc.nodes.emplace_back();
        return readContainer(at, 0, 1);
    }

private:
    static char typeOf(uint64_t word) { return char(word >> 56); }
    static uint64_t payloadOf(uint64_t word) { return word & 0x00FFFFFFFFFFFFFFull; }

    // The string whose length and bytes lie at `offset` in the string buffer.
    std::string_view stringAt(uint64_t offset) const
    {
        quint32 length;
        std::memcpy(&length, m_strings + offset, sizeof length);
        return {m_strings + offset + sizeof length, length};
    }

    // The array or object whose opening word is at `at`, as node `index`, which is in place;
    // `depth` is its own. Leaves `at` just past its closing word.
    bool readContainer(size_t &at, quint32 index, int depth)
    {
        const bool isObject = typeOf(m_tape[at]) == '{';
        const size_t end = size_t(quint32(payloadOf(m_tape[at])));
        const size_t last = end - 1; // the closing word
        ++at;
        quint32 count = 0;
        const size_t first = m_pending.size();
        while (at < last) {
            if (isObject) {
                if (typeOf(m_tape[at]) != '"')
                    return false;
                const std::string_view key = stringAt(payloadOf(m_tape[at]));
                ++at;
                if (!readValue(at, &key, depth))
                    return false;
            } else {
                m_pending.push_back(quint32(m_doc.nodes.size()));
                if (!readValue(at, nullptr, depth))
                    return false;
            }
            ++count;
        }
        if (at != last)
            return false;
        at = end;
        Node &node = m_doc.nodes[index];
        node.size = count;
        node.next = quint32(m_doc.nodes.size());
        if (isObject) {
            node.kind = Node::Object;
        } else {
            node.kind = Node::Array;
            node.pos = quint32(m_doc.elements.size());
            m_doc.elements.insert(m_doc.elements.end(), m_pending.begin() + qsizetype(first),
                                  m_pending.end());
            m_pending.resize(first);
        }
        return true;
    }

    // As the forward reader's: the node of the value at `at` (a member under `key`, or an
    // element when there is none) and everything inside it; `depth` is that of the array or
    // object holding it. Leaves `at` just past the value.
    bool readValue(size_t &at, const std::string_view *key, int depth)
    {
        const quint32 index = quint32(m_doc.nodes.size());
        Node node;
        if (key) {
            node.setKey(quint32(key->data() - m_strings), key->data(), key->size());
            node.flags = Node::KeyDecoded;
        }
        node.next = index + 1;
        const uint64_t word = m_tape[at];
        switch (typeOf(word)) {
        case '[':
        case '{':
            if (depth >= MaxDepth)
                return false;
            m_doc.nodes.push_back(node);
            return readContainer(at, index, depth + 1);
        case '"': {
            const std::string_view text = stringAt(payloadOf(word));
            node.kind = Node::String;
            node.flags |= Node::TextDecoded;
            node.pos = quint32(text.data() - m_strings);
            node.size = quint32(text.size());
            ++at;
            break;
        }
        case 'l':
        case 'u':
        case 'd':
            // The text comes from the body once the whole tape is read.
            m_numbers.push_back(index);
            node.kind = Node::Number;
            at += 2;
            break;
        case 't':
            node.kind = Node::True;
            ++at;
            break;
        case 'f':
            node.kind = Node::False;
            ++at;
            break;
        case 'n':
            node.kind = Node::Null;
            ++at;
            break;
        default:
            return false;
        }
        m_doc.nodes.push_back(node);
        return true;
    }

    Document &m_doc;
    const uint64_t *const m_tape;
    const char *const m_strings;
    std::vector<quint32> &m_pending; // element nodes of the arrays being read, innermost last
    std::vector<quint32> &m_numbers; // number nodes, in document order
};

// What a parse needs besides the tree it returns, kept from one answer to the next on each
// thread. Fresh memory is what a large answer costs most (the readers' own buffers are several
// times the body), so these stay at the size of the largest answer read so far.
struct Reader
{
    simdjson::dom::parser tapeParser;
    // Allocates nothing until a body is read with it.
    od::parser forwardParser;
    std::vector<quint32> pending;
    std::vector<quint32> numbers;
    // The tree of the last answer, with its body; read into again once no value of that
    // answer is left.
    DocumentRef spare;
    Document *spareDocument = nullptr;

    // A document to read the next body into.
    Document &freeDocument()
    {
        if (spare && spare.uses() == 1) {
            spareDocument->clear();
        } else {
            spareDocument = new Document;
            spare = DocumentRef(spareDocument);
        }
        return *spareDocument;
    }

    // Reads the UTF-8 body of `length` bytes that `document` holds, readable (and zeroed) up
    // to `length` plus the readers' padding. Null when it is not JSON with an object or an
    // array at the top.
    //
    // The tape reader comes first. Whatever it refuses goes to the forward reader, which alone
    // decides what is garbage: the tape reader also refuses some valid bodies (numbers beyond
    // 64 bits or beyond a double's range), and nesting deeper than its limit must end in the
    // same null as always. Where both read a body they build the same tree.
    DocumentRef read(Document &document, size_t length)
    {
        // Every position in the tree is 32 bits; no answer comes near that.
        if (length >= std::numeric_limits<quint32>::max())
            return nullptr;
        if (auto tree = readTape(document, length))
            return tree;
        document.clear();
        return readForward(document, length);
    }

    // Each reader alone, for the tests that hold the two to the same tree.
    DocumentRef readTape(Document &document, size_t length)
    {
        // Positions in the tape's string buffer, which holds up to 5/3 of the body, are 32 bits.
        if (length / 3 * 5 + simdjson::SIMDJSON_PADDING >= std::numeric_limits<quint32>::max())
            return nullptr;
        simdjson::dom::element root;
        if (tapeParser.parse_into_document(document.tape, document.body.get(), length, false)
                .get(root) != simdjson::SUCCESS)
            return nullptr;
        const simdjson::dom::element_type type = root.type();
        if (type != simdjson::dom::element_type::ARRAY &&
            type != simdjson::dom::element_type::OBJECT)
            return nullptr;

        document.fromTape = true;
        document.nodes.reserve(length / 16 + 1);
        pending.clear();
        numbers.clear();
        TapeTreeBuilder builder(document, pending, numbers);
        const bool complete = builder.readRoot();
        if (!complete || !takeNumberTexts(document, length))
            return nullptr;
        return spare;
    }

    DocumentRef readForward(Document &document, size_t length)
    {
        od::document doc;
        if (forwardParser.iterate(document.body.get(), length, length + simdjson::SIMDJSON_PADDING)
                .get(doc) != simdjson::SUCCESS)
            return nullptr;
        od::json_type type;
        if (doc.type().get(type) != simdjson::SUCCESS)
            return nullptr;

        // A value takes a dozen bytes or more of a real answer; reserving spares the copies
        // of growing.
        document.nodes.reserve(length / 16 + 1);
        document.nodes.emplace_back();
        pending.clear();
        ForwardTreeBuilder builder(document, length, pending);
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

private:
    // Gives each number node its text as written. The tape reader's structural positions list
    // every token of the body in order, and a number's token is the only one that begins with
    // "-" or a digit, so the k-th such token is the k-th number. Anything unexpected refuses
    // the tape's tree, and the forward reader reads the body instead.
    bool takeNumberTexts(Document &document, size_t length) const
    {
        if (numbers.empty())
            return true;
        const auto *const found = tapeParser.implementation.get();
        if (!found)
            return false;
        const char *const body = document.body.get();
        const uint32_t *const positions = found->structural_indexes.get();
        const uint32_t count = found->n_structural_indexes;
        size_t next = 0;
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t start = positions[i];
            if (start >= length)
                return false;
            const char c = body[start];
            if (c != '-' && (c < '0' || c > '9'))
                continue;
            if (next == numbers.size())
                return false;
            size_t end = i + 1 < count ? std::min<size_t>(positions[i + 1], length) : length;
            if (end <= start)
                return false;
            std::string_view token(body + start, end - start);
            while (!token.empty() && (token.back() == ' ' || token.back() == '\t' ||
                                      token.back() == '\n' || token.back() == '\r'))
                token.remove_suffix(1);
            if (!isJsonNumber(token))
                return false;
            Node &node = document.nodes[numbers[next++]];
            node.pos = start;
            node.size = quint32(token.size());
        }
        return next == numbers.size();
    }
};

Reader &threadReader()
{
    thread_local Reader reader;
    return reader;
}

// Encodes the body to UTF-8 into a free document of the reader: each character of the body
// (one byte of the answer) becomes its UTF-8 form, so "å" sent as the byte E5 reads back as "å".
size_t encodeBody(Document &document, const QString &body)
{
    QStringEncoder encoder(QStringEncoder::Utf8);
    char *buffer = document.bodyBuffer(size_t(encoder.requiredSpace(body.size())));
    char *end = encoder.appendToBuffer(buffer, body);
    std::memset(end, 0, simdjson::SIMDJSON_PADDING);
    return size_t(end - buffer);
}

QString quotedBytes(const char *data, size_t size)
{
    return QString::fromUtf8(QByteArray(data, qsizetype(size)).toPercentEncoding());
}

} // namespace

JsonValue::JsonValue(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return;
    const QByteArray json = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    Reader &reader = threadReader();
    Document &document = reader.freeDocument();
    char *buffer = document.bodyBuffer(size_t(json.size()));
    std::memcpy(buffer, json.constData(), size_t(json.size()));
    std::memset(buffer + json.size(), 0, simdjson::SIMDJSON_PADDING);
    const JsonValue wrapper(reader.read(document, size_t(json.size())), 0);
    if (wrapper.size() == 1)
        *this = wrapper.at(0);
}

JsonValue JsonValue::parse(const QString &body)
{
    Reader &reader = threadReader();
    Document &document = reader.freeDocument();
    const size_t length = encodeBody(document, body);
    DocumentRef parsed = reader.read(document, length);
    if (!parsed)
        return JsonValue();
    return JsonValue(std::move(parsed), 0);
}

QString JsonReaderTree(JsonReaderKind kind, const QString &body)
{
    Reader &reader = threadReader();
    Document &document = reader.freeDocument();
    const size_t length = encodeBody(document, body);
    DocumentRef tree;
    if (length < std::numeric_limits<quint32>::max()) {
        tree = kind == JsonReaderKind::Tape ? reader.readTape(document, length)
                                            : reader.readForward(document, length);
    }
    if (!tree)
        return QStringLiteral("no tree");
    QString dump;
    for (size_t i = 0; i < tree->nodes.size(); ++i) {
        const Node &node = tree->nodes[i];
        dump += QString::number(i) + u' ' + QString::number(int(node.kind)) + u' ' +
                QString::number(node.next) + u' ' + QString::number(node.size) + u' ' +
                quotedBytes(tree->key(node), node.keyLen);
        if (node.kind == Node::String || node.kind == Node::Number)
            dump += u' ' + quotedBytes(tree->text(node), node.size);
        if (node.kind == Node::Array) {
            for (quint32 e = 0; e < node.size; ++e)
                dump += u' ' + QString::number(tree->elements[node.pos + e]);
        }
        dump += u'\n';
    }
    return dump;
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
    const quint32 length = quint32(utf8Key.size());
    const char *const wanted = utf8Key.data();
    // A handling reads a dozen members of each of thousands of objects, and the keys of one
    // object mostly differ in length or at either end: those are compared before the rest.
    const auto sameKey = [&](const Node &m) {
        if (m.keyLen != length)
            return false;
        // An empty key's data may be null, which memcmp must never be handed.
        if (length == 0)
            return true;
        return m.keyFirst == wanted[0] && m.keyLast == wanted[length - 1] &&
               std::memcmp(doc.key(m), wanted, length) == 0;
    };
    // A key written twice reads as its last value, as it always has. Node 0, the top level,
    // is nobody's member.
    quint32 found = 0;
    quint32 index = m_node + 1;
    for (quint32 i = 0; i < object->size; ++i) {
        const Node &m = doc.nodes[index];
        if (sameKey(m))
            found = index;
        index = m.next;
    }
    if (found == 0)
        return std::nullopt;
    return JsonValue(m_document, found);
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

JsonValue JsonValue::operator[](const QString &key) const
{
    return member(key.toUtf8(), key);
}

JsonValue JsonValue::operator[](const char *key) const
{
    const size_t length = std::strlen(key);
    if (IsAscii(QByteArrayView(key, qsizetype(length)))) {
        // The key's text is needed only for the error: the member is looked for first.
        const QByteArrayView utf8Key(key, qsizetype(length));
        if (std::optional<JsonValue> value = member(utf8Key))
            return std::move(*value);
        return member(utf8Key, QString::fromLatin1(key));
    }
    return (*this)[QString::fromLatin1(key)];
}

std::optional<JsonValue> JsonValue::find(const QString &key) const
{
    return member(key.toUtf8());
}

std::optional<JsonValue> JsonValue::find(const char *key) const
{
    const size_t length = std::strlen(key);
    if (IsAscii(QByteArrayView(key, qsizetype(length))))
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
    return JsonValue(m_container->m_document, m_node);
}

JsonValue::const_iterator &JsonValue::const_iterator::operator++()
{
    m_node = m_container->m_document->nodes[m_node].next;
    return *this;
}

JsonValue::Members JsonValue::members() const
{
    return Members(this);
}

JsonValue::Members::iterator JsonValue::Members::begin() const
{
    return iterator(m_object, m_object->m_node + 1);
}

JsonValue::Members::iterator JsonValue::Members::end() const
{
    const Node *n = m_object->node();
    // Anything but an object has no members: begin() and end() meet at once.
    if (!n || n->kind != Node::Object)
        return iterator(m_object, m_object->m_node + 1);
    return iterator(m_object, n->next);
}

QByteArrayView JsonValue::Members::iterator::key() const
{
    const Document &doc = *m_container->m_document;
    const Node &member = doc.nodes[m_node];
    return QByteArrayView(doc.key(member), qsizetype(member.keyLen));
}

QUtf8StringView JsonValue::textView() const
{
    const Node *n = node();
    if (!n)
        return {};
    switch (n->kind) {
    case Node::String:
    case Node::Number:
        return QUtf8StringView(m_document->text(*n), qsizetype(n->size));
    case Node::True:
        return "true";
    case Node::False:
        return "false";
    case Node::Null:
    case Node::Array:
    case Node::Object:
        break;
    }
    return {};
}

QString JsonValue::text() const
{
    const Node *n = node();
    if (!n)
        return QString();
    switch (n->kind) {
    case Node::String:
    case Node::Number:
        return QString::fromUtf8(m_document->text(*n), n->size);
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
