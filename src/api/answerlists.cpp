#include "api/answerlists.h"

#include "api/dispatch.h"
#include "core/debuglog.h"
#include "core/sortedtextset.h"

void ReadListMember(const JsonValue &element, const char *member, SortedTextSet &set,
                    const ListLines &lines)
{
    set.clear();
    const std::optional<JsonValue> list = element.find(member);
    if (!list)
        return;
    const QString error =
        QStringLiteral("Parse ") + QLatin1String(member) + QStringLiteral(" error");
    if (!list->isArray()) {
        DebugLog(error);
        return;
    }
    if (lines.count)
        DebugLog(QLatin1String(lines.count) + QString::number(list->size()));
    for (const JsonValue &value : *list) {
        if (value.isArray() || value.isObject() || value.isNull()) {
            DebugLog(error);
            return;
        }
        const QString text = value.text();
        if (lines.element)
            DebugLog(QLatin1String(lines.element) + text);
        set.add(text);
    }
}

const JsonValue &ListAnswer(const ResponseContext &response, const char *what)
{
    const JsonValue &list = response.json();
    if (!list.isArray())
        throw JsonError(QStringLiteral("the %1 list is not an array").arg(QLatin1String(what)));
    return list;
}
