#include "model/address.h"

#include "core/debuglog.h"
#include "core/json.h"

#include <QSet>
#include <QStringBuilder>
#include <QVarLengthArray>

#include <algorithm>
#include <exception>
#include <utility>

const QString &SharedVocabularyText(const QString &text)
{
    // The user interface thread alone handles answers. The cap keeps a service that sends ever
    // new words from growing this without end; past it, texts are simply kept as they came.
    static QSet<QString> pool;
    constexpr qsizetype Cap = 4096;
    // An answer names the same few words over and over: the last one seen in each of these
    // slots, chosen by length and end characters, is compared before the pool is hashed.
    constexpr size_t Recent = 64;
    static QString recent[Recent];
    const qsizetype size = text.size();
    if (size == 0)
        return text;
    QString &slot =
        recent[(size_t(size) * 31 + text.front().unicode() * 7 + text.back().unicode()) % Recent];
    if (slot == text)
        return slot;
    const auto found = pool.constFind(text);
    if (found != pool.cend())
        return slot = *found;
    if (pool.size() >= Cap)
        return text;
    return slot = *pool.insert(text);
}

void OrvaneAddressClass::ParseCommandList(const JsonValue &array)
{
    CommandList.clear();
    // Room for all at once: a list grown one by one allocates again and again.
    CommandList.reserve(array.size());
    for (const JsonValue &element : array) {
        const auto command = element.find("Command");
        if (command && element.find("CommandText"))
            CommandList.append(SharedVocabularyText(command->text()));
    }
}

void OrvaneAddressClass::ParseAvailableStatsList(const JsonValue &array)
{
    AvailableStatsList.clear();
    AvailableStatsList.reserve(array.size());
    for (const JsonValue &element : array) {
        if (const auto info = element.find("StatInfo"))
            AvailableStatsList.append(SharedVocabularyText(info->text()));
    }
}

void OrvaneAddressClass::ParseExtraInfo(const JsonValue &array)
{
    ExtraInfo.clear();
    ExtraInfo.reserve(array.size());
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
        // An address has a status or two; these need no allocation of their own.
        QVarLengthArray<QString, 4> incoming;
        for (const JsonValue &element : array)
            incoming.append(statusText(element));
        const auto isIncoming = [&incoming](const QString &status) {
            return std::find(incoming.cbegin(), incoming.cend(), status) != incoming.cend();
        };

        for (qsizetype i = 0; i < StatusList.size();) {
            const QString &status = StatusList.at(i);
            if (isIncoming(status)) {
                ++i;
                continue;
            }
            DebugLog({u"RESET: ", status, u"Name: ", Name, u". Address: ", Address});
            StatusList.removeAt(i);
        }

        if (StatusList.isEmpty())
            StatusList.reserve(incoming.size());
        for (QString &status : incoming) {
            if (status.isEmpty() || StatusList.contains(status))
                continue;
            StatusList.append(std::move(status));
            DebugLog({u"NEW STATUS: ", StatusList.constLast(), u". Name: ", Name, u". Address: ",
                      Address});
        }
    } catch (const std::exception &e) {
        DebugLog(QStringLiteral("AddStatusList error: ") + QString::fromUtf8(e.what()));
    }
}
