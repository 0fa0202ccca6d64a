#pragma once

// The response dispatcher's table: one handling function per command code. Each handling lives
// with the requests it answers; this table is the one place that names them all.

#include "core/json.h"

#include <QString>

#include <memory>

struct cJSON;
class Handler;

// What a handling gets: the parsed body, the raw body and the id that travelled with the
// request. The cJSON tree, used only for integer look-ups, is parsed on first use.
class ResponseContext
{
public:
    ResponseContext(const QString &body, int id);
    ~ResponseContext();
    ResponseContext(const ResponseContext &) = delete;
    ResponseContext &operator=(const ResponseContext &) = delete;

    const QString &body() const { return m_body; }
    const JsonValue &json() const { return m_json; }
    int id() const { return m_id; }
    const cJSON *cjsonTree() const;

private:
    QString m_body;
    JsonValue m_json;
    int m_id;
    mutable cJSON *m_tree = nullptr;
    mutable bool m_treeParsed = false;
};

// Whether an answer to a change says it succeeded: its "Status" is "ok". Throws, as every
// member read of an answer does, when there is no "Status".
inline bool AnswerIsOk(const JsonValue &body)
{
    return body["Status"].text() == QLatin1String("ok");
}

using ResponseHandler = void (*)(Handler &handler, const ResponseContext &response);

// The handling of a command code, or null for codes that have none.
ResponseHandler FindResponseHandler(int command);

// Reads an integer member of a cJSON object: a number gives its value, a non-empty string its
// integer value, anything else 0. A string that is not an integer logs
// "GetIntItemFromJson() error" and gives 0.
int GetIntItemFromJson(const cJSON *object, const QByteArray &key);
