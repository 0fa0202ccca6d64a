#pragma once

// The two simdjson readers behind JsonValue::parse, each on its own. A parse reads with the
// tape reader, which runs the processor's best kernel, and hands every body that reader
// refuses to the forward reader, which alone decides what is garbage. Where both read a body
// they must build the same tree; the tests hold them to it through this.

#include <QString>

enum class JsonReaderKind { Tape, Forward };

// The tree that one reader builds of `body` (one character per byte, as JsonValue::parse takes
// it), one line per node in document order: its kind, the node after it, its size, its key and
// text (percent-encoded UTF-8) and an array's element nodes. "no tree" when the reader refuses
// the body.
QString JsonReaderTree(JsonReaderKind kind, const QString &body);
