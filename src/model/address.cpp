#include "model/address.h"

#include "core/debuglog.h"
#include "core/json.h"

#include <QSet>
#include <QStringBuilder>

#include <exception>

const QString &SharedVocabularyText(const QString &text)
{
    // The user interface thread alone handles answers. The cap keeps a service that sends ever
    // new words from growing this without end; past it, texts are simply kept as they came.
    static QSet<QString> pool;
    constexpr qsizetype Cap = 4096;
    const auto found = pool.constFind(text);
    if (found != pool.cend())
        return *found;
    if (pool.size() >= Cap)
        return text;
    return *pool.insert(text);
}

void OrvaneAddressClass::ParseCommandList(const JsonValue &array)
{
    CommandList.clear();
    for (const JsonValue &element : array) {
        const auto command = element.find("Command");
        if (command && element.find("CommandText"))
            CommandList.append(SharedVocabularyText(command->text()));
    }
}

void OrvaneAddressClass::ParseAvailableStatsList(const JsonValue &array)
{
    AvailableStatsList.clear();
    for (const JsonValue &element : array) {
        if (const auto info = element.find("StatInfo"))
            AvailableStatsList.append(SharedVocabularyText(info->text()));
    }
}

void OrvaneAddressClass::ParseExtraInfo(const JsonValue &array)
{
    ExtraInfo.clear();
    for (const JsonValue &element : array) {
        const auto key = element.find("ExtraRawKey");
        const auto value = element.find("ExtraValue");
        if (key && value)
            ExtraInfo.append(QString(key->text() % u';' % value->text()));
    }
}

namespace {

QString statusText(const JsonValue &element)
{
    const auto status = element.find("Status_str");
    return status ? SharedVocabularyText(status->text()) : QString();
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
            DebugLog(QString(QStringLiteral("RESET: ") % status % QStringLiteral("Name: ") % Name %
                             QStringLiteral(". Address: ") % Address));
            StatusList.removeAt(i);
        }

        for (const QString &status : incoming) {
            if (status.isEmpty() || StatusList.contains(status))
                continue;
            StatusList.append(status);
            DebugLog(QString(QStringLiteral("NEW STATUS: ") % status % QStringLiteral(". Name: ") %
                             Name % QStringLiteral(". Address: ") % Address));
        }
    } catch (const std::exception &e) {
        DebugLog(QStringLiteral("AddStatusList error: ") + QString::fromUtf8(e.what()));
    }
}
