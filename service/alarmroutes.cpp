/*
 * Serves the HTTP routes that list, create, change and delete the alarm actions and receivers of a
 * site. The function at the end ties each path to one shared handler object, and each request
 * first passes the reachable-site check, which hands the handler an account and a site id. Lists
 * are built within one read of the site store. Changes test the account's rights and the form
 * first, then look the site up again, check ids against its rules and store, all inside one edit.
 * A refusal inside the edit comes back as a result that is turned into the error answer.
 */
#include "alarmroutes.h"

#include "accounts.h"
#include "alarmrules.h"
#include "apirouter.h"
#include "sitedata.h"
#include "siteroutes.h"
#include "vocabulary.h"

#include <memory>
#include <optional>

namespace standin {

namespace {

// What a change came to: the answer's status, the reason of a refusal, and the rule's id.
struct Outcome
{
    // Stays 200 when the rule was stored. The callers turn any other value into an error answer
    // with the reason below, which is empty when the site itself is gone; id is then 0.
    int status = 200;
    QString reason;
    int id = 0;
};

Json statusOk()
{
    return Json::object().set(QStringLiteral("Status"), QStringLiteral("ok"));
}

// Either right is enough. The three changing methods ask this first, so an account without rights
// gets 403 before its form is looked at; the two list methods do not ask.
bool mayChange(const Account &account)
{
    return account.hasRight(QStringLiteral("EDIT_SITES")) ||
           account.hasRight(QStringLiteral("CUSTOMER_ADMIN"));
}

// toInt reports failure through ok for an empty text, for letters and for a number too large for
// int, so "", "abc" and "99999999999" give nothing. "0" and "-3" convert but are not above 0, so
// they give nothing either. "07" gives 7.
std::optional<int> positiveId(const QString &text)
{
    bool ok = false;
    const int id = text.toInt(&ok);
    return ok && id > 0 ? std::optional<int>(id) : std::nullopt;
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The list field of that name; a field that is left out is an empty list. Elements given
// twice are kept once. Without a list, *reason says why.
std::optional<QStringList> listField(const FormFields &form, const QString &name, QString *reason)
{
    // Left out differs from blank: a field that is present with an empty text goes on to the
    // parser, which finds no "[" and refuses it.
    if (!form.contains(name))
        return QStringList();
    std::optional<QStringList> list = parseQuotedList(form.value(name));
    if (!list) {
        *reason = name + QStringLiteral(" is no list of quoted texts: ") + form.value(name);
        return std::nullopt;
    }
    // Only exact repeats go, and the first of each stays in its place: ["b","a","b"] becomes b, a.
    list->removeDuplicates();
    return list;
}

// An id field that may be left out: absent gives no id, anything but a whole number above 0 is
// refused.
std::optional<std::optional<int>> optionalIdField(const FormFields &form, const QString &name)
{
    // The outer optional says whether the field is acceptable, the inner one whether an id was
    // given. Left out gives a filled outer one with an empty inner one, "5" gives 5 inside both,
    // and "0" gives an empty outer one.
    if (!form.contains(name))
        return std::optional<int>();
    const std::optional<int> id = positiveId(form.value(name));
    if (!id)
        return std::nullopt;
    return id;
}

QString notAnId(const QString &name)
{
    return name + QStringLiteral(" must be a whole number above 0");
}

// Holds only references to the two stores, so one object can serve all the routes, and its methods
// can be const although some change the stores. Both stores must outlive the handlers that share
// this object.
class AlarmRoutes
{
public:
    AlarmRoutes(AccountStore &accounts, SiteStore &sites)
        : m_accounts(accounts)
        , m_sites(sites)
    {}

    // Common way in for the routes: the methods below take the account and the site id as given
    // and do not test themselves whether the user may reach that site.
    ApiAnswer onSite(const ApiRequest &request, const SiteHandler &handler) const
    {
        return onReachableSite(request, m_accounts, m_sites, handler);
    }

    ApiAnswer actions(int siteId) const
    {
        // The JSON is built inside the read, where the site pointer is valid, and only the
        // finished list leaves it.
        return ApiAnswer::json(m_sites.read([siteId](const SiteWorld &world) {
            Json list = Json::array();
            const Site *site = world.site(siteId);
            // The site is looked up afresh here; if it has gone since onSite checked it, the
            // answer is an empty array, not a 404.
            if (!site)
                return list;
            for (const AlarmAction &action : site->alarm.actions)
                list.append(toJson(action, siteId));
            return list;
        }));
    }

    ApiAnswer receivers(int siteId) const
    {
        return ApiAnswer::json(m_sites.read([siteId](const SiteWorld &world) {
            Json list = Json::array();
            const Site *site = world.site(siteId);
            if (!site)
                return list;
            for (const AlarmReceiver &receiver : site->alarm.receivers)
                list.append(toJson(receiver, siteId));
            return list;
        }));
    }

    // Without action_id this appends a new action, with one it overwrites that action. What the
    // form alone can decide is checked before the edit, what needs the site's rules inside it.
    ApiAnswer addAction(const ApiRequest &request, const Account &account, int siteId) const
    {
        if (!mayChange(account))
            return ApiAnswer::error(403);
        const FormFields form = request.form();
        const QString address = form.value(QStringLiteral("address"));
        if (address.isEmpty())
            return ApiAnswer::error(
                400, QStringLiteral("address is required: \"*\" or an address id of the site"));
        const auto actionId = optionalIdField(form, QStringLiteral("action_id"));
        if (!actionId)
            return ApiAnswer::error(400, notAnId(QStringLiteral("action_id")));
        QString reason;
        const std::optional<QStringList> triggers =
            listField(form, QStringLiteral("trigger_list"), &reason);
        if (!triggers)
            return ApiAnswer::error(400, reason);
        // One bad trigger refuses the whole request, while an empty list passes and is stored as
        // such.
        for (const QString &trigger : *triggers) {
            if (!isTrigger(trigger))
                return ApiAnswer::error(
                    400, quoted(trigger) + QStringLiteral(" is no trigger: write a status class "
                                                          "and kind as \"alarm:fire\", * for any"));
        }
        const std::optional<QStringList> receiverTexts =
            listField(form, QStringLiteral("receiver_list"), &reason);
        if (!receiverTexts)
            return ApiAnswer::error(400, reason);
        QList<int> receivers;
        for (const QString &text : *receiverTexts) {
            const std::optional<int> id = positiveId(text);
            if (!id)
                return ApiAnswer::error(400, quoted(text) + QStringLiteral(" is no receiver id"));
            // The texts were made unique as texts, so "7" and "07" can both get here; comparing
            // the numbers keeps receiver 7 once.
            if (!receivers.contains(*id))
                receivers.append(*id);
        }

        // Each refusal returns before the first write, so a refused request leaves the rules as
        // they were. Keep new checks above the creation step.
        const Outcome outcome = m_sites.edit([&](SiteWorld &world) -> Outcome {
            Site *const site = world.site(siteId);
            if (!site)
                return {404, QString(), 0};
            AlarmRules &rules = site->alarm;
            // Null has two meanings here: no id was sent, or the site does not hold it. The next
            // test tells them apart, so an unknown id gives 404 instead of creating an action.
            AlarmAction *existing = *actionId ? rules.action(**actionId) : nullptr;
            if (*actionId && !existing)
                return {404, QStringLiteral("no action %1 in this site").arg(**actionId), 0};
            // An action may keep an address that has left the site since.
            if (address != QLatin1String("*") && !site->address(address) &&
                !(existing && existing->address == address))
                return {400, QStringLiteral("no address %1 in this site").arg(quoted(address)), 0};
            for (const int id : receivers) {
                if (!rules.receiver(id))
                    return {400, QStringLiteral("no receiver %1 in this site").arg(id), 0};
            }
            // Unknown ids have returned above, so null now means that no action_id was sent.
            if (!existing) {
                AlarmAction created;
                created.id = world.issueRuleId();
                created.owner = account.userName;
                // The pointer goes into the vector, whose growth would invalidate it; nothing is
                // appended between here and its last use.
                existing = &rules.actions.emplace_back(std::move(created));
            }
            // Creating and changing share these writes. The owner is not among them, so an action
            // changed by another user keeps its creator.
            existing->address = address;
            existing->triggers = *triggers;
            existing->receivers = receivers;
            return {200, QString(), existing->id};
        });
        if (outcome.status != 200)
            return ApiAnswer::error(outcome.status, outcome.reason);
        return ApiAnswer::json(statusOk().set(QStringLiteral("ID"), outcome.id));
    }

    // Follows the same steps as addAction, with one more check ahead of the edit: the named users
    // must have accounts of the site's customer.
    ApiAnswer addReceiver(const ApiRequest &request, const Account &account, int siteId) const
    {
        if (!mayChange(account))
            return ApiAnswer::error(403);
        const FormFields form = request.form();
        const QString name = form.value(QStringLiteral("name"));
        if (name.isEmpty())
            return ApiAnswer::error(400, QStringLiteral("name is required"));
        const auto receiverId = optionalIdField(form, QStringLiteral("receiver_id"));
        if (!receiverId)
            return ApiAnswer::error(400, notAnId(QStringLiteral("receiver_id")));
        QString reason;
        // Both arrays share their index: 0 is SMS, 1 e-mail, 2 users. The checks and writes below
        // rely on this order.
        std::optional<QStringList> lists[3];
        const QString names[3] = {QStringLiteral("sms_list"), QStringLiteral("email_list"),
                                  QStringLiteral("user_list")};
        for (int i = 0; i < 3; ++i) {
            lists[i] = listField(form, names[i], &reason);
            if (!lists[i])
                return ApiAnswer::error(400, reason);
            for (const QString &text : *lists[i]) {
                // Trimming serves the test only: "  " is refused, but " a " is stored with its
                // blanks.
                if (text.trimmed().isEmpty())
                    return ApiAnswer::error(400, names[i] + QStringLiteral(" holds an empty text"));
            }
        }
        // Only the customer's name is copied out, so the accounts can be asked outside the site
        // store. A site that is gone gives an empty name here, and the edit below looks for the
        // site again.
        const QString customer = m_sites.read([siteId](const SiteWorld &world) {
            const Site *site = world.site(siteId);
            return site ? site->customer : QString();
        });
        for (const QString &user : *lists[2]) {
            const std::optional<Account> named = m_accounts.account(user);
            // An unknown user and a user of another customer get the same reason, so the answer
            // does not tell which it was.
            if (!named || named->customer != customer)
                return ApiAnswer::error(
                    400, QStringLiteral("no user %1 of this customer").arg(quoted(user)));
        }

        const Outcome outcome = m_sites.edit([&](SiteWorld &world) -> Outcome {
            Site *const site = world.site(siteId);
            if (!site)
                return {404, QString(), 0};
            AlarmRules &rules = site->alarm;
            AlarmReceiver *existing = *receiverId ? rules.receiver(**receiverId) : nullptr;
            if (*receiverId && !existing)
                return {404, QStringLiteral("no receiver %1 in this site").arg(**receiverId), 0};
            // As with actions, null here can only mean that no receiver_id was sent, and an id is
            // issued only once nothing can refuse the request any more.
            if (!existing) {
                AlarmReceiver created;
                created.id = world.issueRuleId();
                created.owner = account.userName;
                existing = &rules.receivers.emplace_back(std::move(created));
            }
            // The id stays the same on a change, so actions that name this receiver go on naming
            // it. The three lists are replaced, not merged.
            existing->name = name;
            existing->sms = *lists[0];
            existing->email = *lists[1];
            existing->users = *lists[2];
            return {200, QString(), existing->id};
        });
        if (outcome.status != 200)
            return ApiAnswer::error(outcome.status, outcome.reason);
        return ApiAnswer::json(
            statusOk().set(QStringLiteral("ID"), outcome.id).set(QStringLiteral("Name"), name));
    }

    // Deletes the action or receiver named by the id field.
    ApiAnswer remove(const ApiRequest &request, const Account &account, int siteId,
                     bool receiver) const
    {
        // Rights are tested before the id, so a user without them gets 403 even for an id that
        // does not exist.
        if (!mayChange(account))
            return ApiAnswer::error(403);
        const QString field =
            receiver ? QStringLiteral("receiver_id") : QStringLiteral("action_id");
        // The id is required here, so positiveId is asked directly; optionalIdField would accept a
        // field that is left out.
        const std::optional<int> id = positiveId(request.form().value(field));
        if (!id)
            return ApiAnswer::error(400, notAnId(field));
        // False covers both a missing site and a missing rule, and both end in the 404 below.
        // Removing a receiver also edits the site's actions, within this same edit.
        const bool removed = m_sites.edit([&](SiteWorld &world) {
            Site *const site = world.site(siteId);
            return site &&
                   (receiver ? site->alarm.removeReceiver(*id) : site->alarm.removeAction(*id));
        });
        if (!removed)
            return ApiAnswer::error(
                404, QStringLiteral("no %1 %2 in this site")
                         .arg(receiver ? QStringLiteral("receiver") : QStringLiteral("action"))
                         .arg(*id));
        return ApiAnswer::json(statusOk());
    }

private:
    AccountStore &m_accounts;
    SiteStore &m_sites;
};

} // namespace

void addAlarmRoutes(ApiRouter &router, AccountStore &accounts, SiteStore &sites)
{
    using Access = ApiRouter::Access;
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    // The group captures the site's part of the path, "7" in "site/7/actions". It matches any text
    // without a slash, so the pattern does not ensure a number.
    const QString site = QStringLiteral("site/([^/]+)/");
    // Shared by the handlers, which the router keeps as long as it lives.
    const auto routes = std::make_shared<AlarmRoutes>(accounts, sites);

    // The outer lambda holds the shared pointer by value, which keeps the object alive. The inner
    // one borrows the request and that pointer by reference, so it must not be kept beyond the
    // onSite call.
    router.add(get, site + QStringLiteral("actions"), Access::Session,
               [routes](const ApiRequest &request) {
                   return routes->onSite(
                       request, [&](const Account &, int id) { return routes->actions(id); });
               });
    router.add(get, site + QStringLiteral("receivers"), Access::Session,
               [routes](const ApiRequest &request) {
                   return routes->onSite(
                       request, [&](const Account &, int id) { return routes->receivers(id); });
               });
    // Changing routes pass the account on, for the rights test and, when something is created, as
    // its owner.
    router.add(post, site + QStringLiteral("addaction"), Access::Session,
               [routes](const ApiRequest &request) {
                   return routes->onSite(request, [&](const Account &account, int id) {
                       return routes->addAction(request, account, id);
                   });
               });
    router.add(post, site + QStringLiteral("delaction"), Access::Session,
               [routes](const ApiRequest &request) {
                   return routes->onSite(request, [&](const Account &account, int id) {
                       return routes->remove(request, account, id, false);
                   });
               });
    router.add(post, site + QStringLiteral("addreceiver"), Access::Session,
               [routes](const ApiRequest &request) {
                   return routes->onSite(request, [&](const Account &account, int id) {
                       return routes->addReceiver(request, account, id);
                   });
               });
    // Shares remove() with delaction; the last argument, true here, selects receivers and the
    // receiver_id field.
    router.add(post, site + QStringLiteral("delreceiver"), Access::Session,
               [routes](const ApiRequest &request) {
                   return routes->onSite(request, [&](const Account &account, int id) {
                       return routes->remove(request, account, id, true);
                   });
               });
}

} // namespace standin
