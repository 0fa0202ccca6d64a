/*
 * Finds and removes alarm actions and receivers by id, turns them into JSON for the list answers,
 * and reads the quoted lists that requests carry. The reader walks the text once with a single
 * position that its helpers move forward, and gives up at the first character that does not fit.
 * Actions refer to receivers by id only, so removing a receiver has to clean the actions as well.
 */
#include "alarmrules.h"

#include <algorithm>

namespace standin {

// Searches from the front and gives null for an unknown id. The pointer goes into the vector, so
// adding or removing actions can invalidate it.
AlarmAction *AlarmRules::action(int id)
{
    const auto found = std::find_if(actions.begin(), actions.end(),
                                    [id](const AlarmAction &action) { return action.id == id; });
    return found == actions.end() ? nullptr : &*found;
}

AlarmReceiver *AlarmRules::receiver(int id)
{
    // Reuses the const search. Casting const away is sound because this overload runs only on an
    // object that is not const here.
    return const_cast<AlarmReceiver *>(static_cast<const AlarmRules *>(this)->receiver(id));
}

const AlarmReceiver *AlarmRules::receiver(int id) const
{
    const auto found =
        std::find_if(receivers.begin(), receivers.end(),
                     [id](const AlarmReceiver &receiver) { return receiver.id == id; });
    return found == receivers.end() ? nullptr : &*found;
}

bool AlarmRules::removeAction(int id)
{
    return std::erase_if(actions, [id](const AlarmAction &action) { return action.id == id; }) > 0;
}

bool AlarmRules::removeReceiver(int id)
{
    // An unknown id returns before the actions are touched.
    if (std::erase_if(receivers, [id](const AlarmReceiver &r) { return r.id == id; }) == 0)
        return false;
    for (AlarmAction &action : actions)
        action.receivers.removeAll(id);
    return true;
}

namespace {

// Sets nothing for an empty list, so the key is missing from the object rather than holding [].
void setList(Json &object, const QString &key, const QStringList &texts)
{
    if (texts.isEmpty())
        return;
    Json list = Json::array();
    for (const QString &text : texts)
        list.append(text);
    object.set(key, std::move(list));
}

// Takes both cases of letter: '7' gives 7, 'b' and 'B' give 11, and -1 marks anything that is no
// hex digit.
int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Reads one JSON string starting at its opening quote; moves at past the closing quote.
std::optional<QString> readString(const QString &text, qsizetype &at)
{
    QString value;
    ++at; // the opening quote
    while (at < text.size()) {
        const QChar c = text.at(at++);
        if (c == u'"')
            return value;
        // JSON allows control characters in a string only as escapes, so a raw line break ends the
        // reading.
        if (c.unicode() < 0x20)
            return std::nullopt;
        if (c != u'\\') {
            value += c;
            continue;
        }
        // The text ended right after a backslash; without this test the next read would go past
        // the end.
        if (at >= text.size())
            return std::nullopt;
        const QChar escape = text.at(at++);
        switch (escape.unicode()) {
        case u'"':
        case u'\\':
        case u'/':
            value += escape;
            break;
        case u'b':
            value += u'\b';
            break;
        case u'f':
            value += u'\f';
            break;
        case u'n':
            value += u'\n';
            break;
        case u'r':
            value += u'\r';
            break;
        case u't':
            value += u'\t';
            break;
        case u'u': {
            // All four digits must be there before the loop reads them, since it does not test the
            // end itself.
            if (text.size() - at < 4)
                return std::nullopt;
            int code = 0;
            for (int i = 0; i < 4; ++i) {
                const int digit = hexValue(text.at(at++));
                if (digit < 0)
                    return std::nullopt;
                // For the digits 00e9 the code runs 0, 0, 14, then 14 * 16 + 9 = 233.
                code = code * 16 + digit;
            }
            // A character beyond U+FFFF comes as two escapes, its UTF-16 halves, which the
            // text keeps as they are.
            value += QChar(char16_t(code));
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return std::nullopt; // no closing quote
}

// Skips spaces only; a tab or line break between elements makes the list unreadable.
void skipBlanks(const QString &text, qsizetype &at)
{
    while (at < text.size() && text.at(at) == u' ')
        ++at;
}

} // namespace

Json toJson(const AlarmAction &action, int siteId)
{
    Json object = Json::object()
                      .set(QStringLiteral("Id"), action.id)
                      .set(QStringLiteral("Address"), action.address)
                      .set(QStringLiteral("SiteID"), siteId)
                      .set(QStringLiteral("Owner"), action.owner);
    setList(object, QStringLiteral("TriggerList"), action.triggers);
    // Written out here because setList takes texts, while receiver ids go out as numbers.
    if (!action.receivers.isEmpty()) {
        Json ids = Json::array();
        for (const int id : action.receivers)
            ids.append(id);
        object.set(QStringLiteral("ReceiverList"), std::move(ids));
    }
    return object;
}

Json toJson(const AlarmReceiver &receiver, int siteId)
{
    Json object = Json::object()
                      .set(QStringLiteral("Id"), receiver.id)
                      .set(QStringLiteral("Name"), receiver.name)
                      .set(QStringLiteral("SiteID"), siteId)
                      .set(QStringLiteral("Owner"), receiver.owner);
    setList(object, QStringLiteral("SmsList"), receiver.sms);
    setList(object, QStringLiteral("EmailList"), receiver.email);
    setList(object, QStringLiteral("UserList"), receiver.users);
    return object;
}

// For ["a", "b"] the loop reads a, takes the comma, skips the blank, reads b and stops at the
// bracket. The result is empty for unreadable text but holds an empty list for [], and callers
// must keep the two apart.
std::optional<QStringList> parseQuotedList(const QString &text)
{
    qsizetype at = 0;
    skipBlanks(text, at);
    if (at >= text.size() || text.at(at) != u'[')
        return std::nullopt;
    ++at;
    skipBlanks(text, at);
    QStringList items;
    // The empty list is handled ahead of the loop, which demands a string at the start of each
    // round. That is also why ["a",] is refused: after the comma a bracket stands where a quote
    // must.
    if (at < text.size() && text.at(at) == u']') {
        ++at;
    } else {
        while (true) {
            if (at >= text.size() || text.at(at) != u'"')
                return std::nullopt;
            std::optional<QString> item = readString(text, at);
            if (!item)
                return std::nullopt;
            items.append(*item);
            skipBlanks(text, at);
            if (at >= text.size())
                return std::nullopt;
            const QChar next = text.at(at++);
            if (next == u']')
                break;
            if (next != u',')
                return std::nullopt;
            skipBlanks(text, at);
        }
    }
    skipBlanks(text, at);
    // Anything but spaces after the closing bracket refuses the whole text, even though the list
    // itself could be read.
    if (at != text.size())
        return std::nullopt;
    return items;
}

} // namespace standin
