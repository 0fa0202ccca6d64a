#include "model/address.h"

#include "core/debuglog.h"
#include "core/json.h"
#include "core/text.h"

#include <QSet>
#include <QStringBuilder>
#include <QVarLengthArray>

#include <algorithm>
#include <exception>
#include <iterator>
#include <utility>

namespace {

// An answer names the same few words over and over: the last one seen in each of these slots,
// chosen by length and end characters, is compared before the pool is hashed. The user
// interface thread alone handles answers.
QString &recentVocabularySlot(qsizetype size, char16_t first, char16_t last)
{
    constexpr size_t Recent = 64;
    static QString recent[Recent];
    return recent[(size_t(size) * 31 + size_t{first} * 7 + last) % Recent];
}

// A reading's key, ";" and its value: one allocation where both are ASCII, as they nearly
// always are.
QString extraInfoEntry(QUtf8StringView key, QUtf8StringView value)
{
    if (!IsAscii(QByteArrayView(key.data(), key.size())) ||
        !IsAscii(QByteArrayView(value.data(), value.size())))
        return key.toString() % u';' % value.toString();
    QString entry(key.size() + 1 + value.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(entry.data());
    out = std::copy(key.begin(), key.end(), out);
    *out++ = u';';
    std::copy(value.begin(), value.end(), out);
    return entry;
}

} // namespace

const QString &SharedVocabularyText(const QString &text)
{
    // The cap keeps a service that sends ever new words from growing this without end; past
    // it, texts are simply kept as they came.
    static QSet<QString> pool;
    constexpr qsizetype Cap = 4096;
    const qsizetype size = text.size();
    if (size == 0)
        return text;
    QString &slot = recentVocabularySlot(size, text.front().unicode(), text.back().unicode());
    if (slot == text)
        return slot;
    const auto found = pool.constFind(text);
    if (found != pool.cend())
        return slot = *found;
    if (pool.size() >= Cap)
        return text;
    return slot = *pool.insert(text);
}

QString SharedVocabularyText(QUtf8StringView utf8)
{
    if (!utf8.isEmpty() && IsAscii(QByteArrayView(utf8.data(), utf8.size()))) {
        // ASCII is its own Latin-1: one character per byte, so the slot is the same one the
        // text would choose.
        const QLatin1StringView latin1(utf8.data(), utf8.size());
        const QString &slot = recentVocabularySlot(latin1.size(), char16_t(uchar(utf8.front())),
                                                   char16_t(uchar(utf8.back())));
        if (slot == latin1)
            return slot;
        return SharedVocabularyText(QString(latin1));
    }
    return SharedVocabularyText(utf8.toString());
}

namespace {

// The words of one list of vocabulary texts (commands, statistic types, statuses).
using VocabularyWords = QVarLengthArray<QString, 8>;

// Such lists repeat from address to address: the last list of each length is kept, and an
// equal one shares it instead of being built again (thousands of addresses, a handful of
// distinct lists). One of these for each kind of list, so that kinds do not push each other
// out. The user interface thread alone handles answers.
class RecentLists
{
public:
    void assign(QStringList &list, const VocabularyWords &words)
    {
        if (words.isEmpty()) {
            list.clear();
            return;
        }
        QStringList &last = m_lists[size_t(words.size()) % std::size(m_lists)];
        if (!sameWords(last, words))
            last = QStringList(words.cbegin(), words.cend());
        list = last;
    }

    static bool sameWords(const QStringList &list, const VocabularyWords &words)
    {
        return list.size() == words.size() &&
               std::equal(words.cbegin(), words.cend(), list.cbegin());
    }

private:
    QStringList m_lists[8];
};

} // namespace

void Address::ParseCommandList(const JsonValue &array)
{
    VocabularyWords words;
    for (const JsonValue &element : array) {
        const auto command = element.find("Command");
        if (command && element.find("CommandText"))
            words.append(SharedVocabularyText(command->textView()));
    }
    static RecentLists recent;
    recent.assign(CommandList, words);
}

void Address::ParseAvailableStatsList(const JsonValue &array)
{
    VocabularyWords words;
    for (const JsonValue &element : array) {
        if (const auto info = element.find("StatInfo"))
            words.append(SharedVocabularyText(info->textView()));
    }
    static RecentLists recent;
    recent.assign(AvailableStatsList, words);
}

void Address::ParseExtraInfo(const JsonValue &array)
{
    ExtraInfo.clear();
    ExtraInfo.reserve(array.size());
    for (const JsonValue &element : array) {
        const auto key = element.find("ExtraRawKey");
        const auto value = element.find("ExtraValue");
        if (key && value)
            ExtraInfo.append(extraInfoEntry(key->textView(), value->textView()));
    }
}

namespace {

QString statusText(const JsonValue &element)
{
    const auto status = element.find("Status_str");
    return status ? SharedVocabularyText(status->textView()) : QString();
}

} // namespace

bool Address::AddStatusList(const JsonValue &array)
{
    try {
        // An address has a status or two; these need no allocation of their own.
        QVarLengthArray<QString, 4> incoming;
        for (const JsonValue &element : array)
            incoming.append(statusText(element));
        const auto contains = [](const auto &list, const QString &status) {
            return std::find(list.cbegin(), list.cend(), status) != list.cend();
        };

        // The statuses that stay keep their place; the new ones follow in the order given.
        VocabularyWords statuses;
        for (const QString &status : std::as_const(StatusList)) {
            if (contains(incoming, status))
                statuses.append(status);
            else
                DebugLog({u"RESET: ", status, u"Name: ", Name, u". Address: ", Id});
        }
        for (QString &status : incoming) {
            if (status.isEmpty() || contains(statuses, status))
                continue;
            statuses.append(std::move(status));
            DebugLog({u"NEW STATUS: ", statuses.back(), u". Name: ", Name, u". Address: ", Id});
        }
        if (RecentLists::sameWords(StatusList, statuses))
            return false;
        static RecentLists recent;
        recent.assign(StatusList, statuses);
        return true;
    } catch (const std::exception &e) {
        DebugLog(QStringLiteral("AddStatusList error: ") + QString::fromUtf8(e.what()));
    }
    return false;
}
