#include "model/address.h"

#include "core/debuglog.h"
#include "core/json.h"

#include <exception>

void OrvaneAddressClass::ParseCommandList(const JsonValue &array)
{
    CommandList.clear();
    for (const JsonValue &element : array) {
        const auto command = element.find("Command");
        if (command && element.find("CommandText"))
            CommandList.append(command->text());
    }
}

void OrvaneAddressClass::ParseAvailableStatsList(const JsonValue &array)
{
    AvailableStatsList.clear();
    for (const JsonValue &element : array) {
        if (const auto info = element.find("StatInfo"))
            AvailableStatsList.append(info->text());
    }
}

void OrvaneAddressClass::ParseExtraInfo(const JsonValue &array)
{
    ExtraInfo.clear();
    for (const JsonValue &element : array) {
        const auto key = element.find("ExtraRawKey");
        const auto value = element.find("ExtraValue");
        if (key && value)
            ExtraInfo.append(key->text() + u';' + value->text());
    }
}

namespace {

QString statusText(const JsonValue &element)
{
    const auto status = element.find("Status_str");
    return status ? status->text() : QString();
}

} // namespace

void OrvaneAddressClass::AddStatusList(const JsonValue &array)
{
    try {
        QStringList incoming;
        incoming.reserve(array.size());
        for (const JsonValue &element : array)
            incoming.append(statusText(element));

        for (qsizetype i = 0; i < StatusList.size();) {
            const QString &status = StatusList.at(i);
            if (incoming.contains(status)) {
                ++i;
                continue;
            }
            DebugLog(QStringLiteral("RESET: ") + status + QStringLiteral("Name: ") + Name +
                     QStringLiteral(". Address: ") + Address);
            StatusList.removeAt(i);
        }

        for (const QString &status : incoming) {
            if (status.isEmpty() || StatusList.contains(status))
                continue;
            StatusList.append(status);
            DebugLog(QStringLiteral("NEW STATUS: ") + status + QStringLiteral(". Name: ") + Name +
                     QStringLiteral(". Address: ") + Address);
        }
    } catch (const std::exception &e) {
        DebugLog(QStringLiteral("AddStatusList error: ") + QString::fromUtf8(e.what()));
    }
}
