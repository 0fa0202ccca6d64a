/*
 * Answers the API requests about sites: the site lists, one site's addresses, log and statistics,
 * commands to an address, and renaming, creating or deleting. addSiteRoutes ties path patterns to
 * one shared handler object. A request whose path names a site first passes onReachableSite, which
 * settles the account, the id and the user's reach before a handler tests further rights. Site
 * data is touched only inside SiteStore::read or edit, and what is needed afterwards leaves the
 * lock as a copy. The reach check and the handler lock separately, so a handler looks the site up
 * again and copes with its having gone meanwhile. The account store is called only outside the
 * site lock.
 */
#include "siteroutes.h"

#include "accounts.h"
#include "apirouter.h"
#include "sitedata.h"
#include "statistics.h"
#include "vocabulary.h"

#include <QDateTime>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace standin {

namespace {

constexpr int kDefaultLogPage = 50;
// A larger "n" is cut down to this, not refused.
constexpr int kLargestLogPage = 10000;

// Capture group for one path part. It stops at a slash, so an id or command cannot swallow the
// part after it. The order of these groups in a route gives the indexes used with captures: 0 is
// the site, 1 the address, 2 the command.
const QString &segment()
{
    static const QString text = QStringLiteral("([^/]+)");
    return text;
}

Json statusOk()
{
    return Json::object().set(QStringLiteral("Status"), QStringLiteral("ok"));
}

// Ids in the order the site stores its addresses. Reads the live site, so call it under the
// store's lock.
Json addressIds(const Site &site)
{
    Json ids = Json::array();
    for (const Address &address : site.addresses)
        ids.append(address.id);
    return ids;
}

// A site as the site lists show it; which of "Status" and "AddressList" it carries is the
// site's own setting (seed file), so that both ways of learning a site's addresses are used.
Json siteListEntry(const Site &site)
{
    Json entry = Json::object()
                     .set(QStringLiteral("SiteID"), site.id)
                     .set(QStringLiteral("Name"), site.name)
                     .set(QStringLiteral("Description"), site.description)
                     .set(QStringLiteral("Location"), site.location);
    // Without the setting the member is left out altogether, which differs from sending three
    // zeros.
    if (site.reportsCounts) {
        // The three numbers may add up to more than the addresses concerned: one address with both
        // "alarm" and "fault" adds 1 to Alarm and 1 to Fault.
        const DivergentCount count = countDivergent(site);
        entry.set(QStringLiteral("Status"),
                  Json::object().set(QStringLiteral("DivergentCount"),
                                     Json::object()
                                         .set(QStringLiteral("Alarm"), count.alarm)
                                         .set(QStringLiteral("Fault"), count.fault)
                                         .set(QStringLiteral("Disabled"), count.disabled)));
    }
    if (site.listsAddresses)
        entry.set(QStringLiteral("AddressList"), addressIds(site));
    return entry;
}

// Sets the texts of a site that its own answer and the answers to changing it carry.
Json &setSiteTexts(Json &object, const Site &site)
{
    // Fills the caller's object and returns that same object, so that a caller can go on adding
    // members, as the answer for a single site does with its address list.
    return object.set(QStringLiteral("Name"), site.name)
        .set(QStringLiteral("Description"), site.description)
        .set(QStringLiteral("Location"), site.location)
        .set(QStringLiteral("SiteType"), site.siteType)
        .set(QStringLiteral("InfoText"), site.infoText);
}

// The answer to creating or changing a site: the site as it is now.
Json siteAnswer(const Site &site)
{
    Json answer = statusOk().set(QStringLiteral("ID"), site.id);
    setSiteTexts(answer, site);
    return answer;
}

// Returns a reference, not a copy: either into the world, valid only while the store's lock is
// held, or to a static empty list that outlives the call. An unknown id therefore reads as a site
// without addresses.
const std::vector<Address> &addressesOf(const SiteWorld &world, int id)
{
    static const std::vector<Address> none;
    const Site *site = world.site(id);
    return site ? site->addresses : none;
}

// Tells a field that was not sent from one sent empty. Changing a site relies on this: no
// "description" keeps the old text, an empty one clears it.
std::optional<QString> fieldOf(const FormFields &form, const QString &name)
{
    return form.contains(name) ? std::optional<QString>(form.value(name)) : std::nullopt;
}

// A change that cannot be made: 200 with the reason, a sentence the client may show its user.
ApiAnswer refused(const QString &reason)
{
    return ApiAnswer::json(Json::object()
                               .set(QStringLiteral("Status"), QStringLiteral("error"))
                               .set(QStringLiteral("Reason"), reason));
}

QString unnamed()
{
    return QStringLiteral("A site needs a name.");
}

// Two ways to reach a site: it is among the user's own, or the user is an administrator of the
// customer that owns it. The administrator right alone does not open other customers' sites.
bool mayReach(const Account &account, const Site &site)
{
    return account.sites.contains(site.id) || (account.hasRight(QStringLiteral("CUSTOMER_ADMIN")) &&
                                               site.customer == account.customer);
}

// A count of the query: absent gives the fallback; anything but a whole number from 0 up is
// refused.
std::optional<int> countOf(const FormFields &query, const QString &name, int fallback)
{
    // Only a missing field takes the fallback. A field that is there but empty fails the
    // conversion below and is refused, as are "-1", "2.5" and a number too large for an int.
    if (!query.contains(name))
        return fallback;
    bool ok = false;
    const int value = query.value(name).toInt(&ok);
    if (!ok || value < 0)
        return std::nullopt;
    return value;
}

// Swedish label for a statistics type, used in the name of a series: "extra_raw_temp" gives
// "temperatur". The match is exact, and a type without a label is returned unchanged, so a new
// type still gets a name.
QString statLabel(const QString &type)
{
    static const std::pair<const char *, const char16_t *> labels[] = {
        {"extra_raw_temp", u"temperatur"}, {"extra_raw_humid", u"luftfuktighet"},
        {"extra_raw_battery", u"batteri"}, {"extra_raw_rssi", u"signalstyrka"},
        {"extra_raw_power", u"matning"},   {"extra_raw_resends", u"omsändningar"},
    };
    for (const auto &[key, label] : labels) {
        if (type == QLatin1String(key))
            return QString::fromUtf16(label);
    }
    return type;
}

// Why a statistics question is refused: which date, what came and what would have been read.
QString unreadableDate(const QString &field, const QString &text)
{
    return QStringLiteral("%1 \"%2\" is not a date; write %3").arg(field, text, statsDateForms());
}

class SiteRoutes
{
public:
    SiteRoutes(AccountStore &accounts, SiteStore &sites)
        : m_accounts(accounts)
        , m_sites(sites)
    {}

    // Gate for the handlers below that take a site id; they rely on it and do not test the user's
    // reach themselves.
    ApiAnswer onSite(const ApiRequest &request, const SiteHandler &handler) const
    {
        return onReachableSite(request, m_accounts, m_sites, handler);
    }

    ApiAnswer ownSites(const ApiRequest &request) const
    {
        // A copy of the account, taken before the site lock. A session whose account no longer
        // exists gets 401.
        const std::optional<Account> account = m_accounts.account(*request.user);
        if (!account)
            return ApiAnswer::error(401);
        return ApiAnswer::json(m_sites.read([&](const SiteWorld &world) {
            Json list = Json::array();
            for (const int id : account->sites) {
                // Own sites are kept as ids in the account store, apart from the sites themselves.
                // An id whose site is gone is skipped, which also covers the moment in deleteSite
                // between removing the site and forgetting its id.
                if (const Site *site = world.site(id))
                    list.append(siteListEntry(*site));
            }
            return list;
        }));
    }

    ApiAnswer customerSites(const ApiRequest &request) const
    {
        const std::optional<Account> account = m_accounts.account(*request.user);
        if (!account)
            return ApiAnswer::error(401);
        // The administrator right is needed here because the list covers all sites of the
        // customer, including those not among the user's own.
        if (!account->hasRight(QStringLiteral("CUSTOMER_ADMIN")))
            return ApiAnswer::error(403);
        return ApiAnswer::json(m_sites.read([&](const SiteWorld &world) {
            Json list = Json::array();
            for (const Site &site : world.sites()) {
                if (site.customer == account->customer)
                    list.append(siteListEntry(site));
            }
            return list;
        }));
    }

    ApiAnswer site(int id) const
    {
        // The return type is spelled out since the lambda returns both nullopt and a Json. The
        // answer is built under the lock and copied out, so no reference to the site leaves it.
        const std::optional<Json> found =
            m_sites.read([id](const SiteWorld &world) -> std::optional<Json> {
                const Site *site = world.site(id);
                if (!site)
                    return std::nullopt;
                Json answer = Json::object();
                return setSiteTexts(answer, *site)
                    .set(QStringLiteral("AddressList"), addressIds(*site));
            });
        return found ? ApiAnswer::json(*found) : ApiAnswer::error(404);
    }

    // All addresses, or with from_last_change those whose time stamp is greater (as text). The
    // addresses are copied under the lock and written after it, so that a large site does not
    // hold up the others.
    ApiAnswer addresses(const ApiRequest &request, int id) const
    {
        const QString from =
            FormFields::decode(request.query).value(QStringLiteral("from_last_change"));
        const std::vector<Address> addresses = m_sites.read([&](const SiteWorld &world) {
            std::vector<Address> chosen;
            for (const Address &address : addressesOf(world, id)) {
                // Text comparison orders these stamps by time because their fields have fixed
                // widths and run from year to second. With from_last_change at 10:00:05, an
                // address stamped 10:00:05 is left out and one stamped 10:00:06 is sent. Leaving
                // out equal stamps loses no change only because nextStamp gives every change in a
                // site a greater stamp than the one before.
                if (from.isEmpty() || address.lastTimestamp > from)
                    chosen.push_back(address);
            }
            return chosen;
        });
        // Written address by address: a site of many thousands never becomes one large tree.
        ApiAnswer answer;
        // An estimate of 1024 bytes per address plus the two brackets, to spare repeated
        // reallocation; 3 addresses reserve 3074. It is no limit, the body grows when the text is
        // longer.
        answer.body.reserve(qsizetype(addresses.size()) * 1024 + 2);
        answer.body += '[';
        for (size_t i = 0; i < addresses.size(); ++i) {
            if (i > 0)
                answer.body += ',';
            appendJson(answer.body, toJson(addresses[i]), JsonCharset::Latin1);
        }
        answer.body += ']';
        return answer;
    }

    ApiAnswer logs(const ApiRequest &request, int id) const
    {
        const FormFields query = FormFields::decode(request.query);
        const std::optional<int> count = countOf(query, QStringLiteral("n"), kDefaultLogPage);
        const std::optional<int> offset = countOf(query, QStringLiteral("o"), 0);
        if (!count || !offset)
            return ApiAnswer::error(400, QStringLiteral("n and o must be whole numbers from 0 up"));
        // Asking for 20000 events returns at most 10000; the client reads on by raising "o".
        const int wanted = std::min(*count, kLargestLogPage);
        const std::vector<LogEvent> page = m_sites.read([&](const SiteWorld &world) {
            const Site *site = world.site(id);
            if (!site)
                return std::vector<LogEvent>();
            const std::vector<LogEvent> &log = site->log;
            std::vector<LogEvent> events;
            // The log is kept oldest first; pages count from the newest.
            const qint64 total = qint64(log.size());
            // With 120 events and the defaults, i runs from 119 down to 70; with o=50 it runs from
            // 69 down to 20. The index is signed 64-bit so that an empty log or an offset beyond
            // the end makes it negative and gives an empty page, where an unsigned one would wrap
            // around. Since offsets count from the newest event, events logged between two
            // requests shift the pages.
            for (qint64 i = total - 1 - *offset; i >= 0 && qint64(events.size()) < wanted; --i)
                events.push_back(log[size_t(i)]);
            return events;
        });
        Json list = Json::array();
        for (const LogEvent &event : page)
            list.append(toJson(event));
        // The count is that of this page, not of the whole log.
        return ApiAnswer::json(Json::object()
                                   .set(QStringLiteral("ReturnedLogCount"), int(page.size()))
                                   .set(QStringLiteral("logs"), std::move(list)));
    }

    ApiAnswer stats(const ApiRequest &request, int id) const
    {
        const FormFields query = FormFields::decode(request.query);
        const QString type = query.value(QStringLiteral("type"));
        const QString addressId = query.value(QStringLiteral("address"));
        if (type.isEmpty() || addressId.isEmpty())
            return ApiAnswer::error(400, QStringLiteral("type and address are both required"));
        const QString fromText = query.value(QStringLiteral("datefrom"));
        const QString toText = query.value(QStringLiteral("dateto"));
        const std::optional<StatsDate> from = parseStatsDate(fromText);
        if (!from)
            return ApiAnswer::error(400, unreadableDate(QStringLiteral("datefrom"), fromText));
        const std::optional<StatsDate> to = parseStatsDate(toText);
        if (!to)
            return ApiAnswer::error(400, unreadableDate(QStringLiteral("dateto"), toText));

        // The little that is needed from the address, copied out so that the series is computed
        // after the lock is released.
        struct Found
        {
            QString name;
            bool keepsType = false;
        };
        const std::optional<Found> found = m_sites.read([&](const SiteWorld &world) {
            const Site *site = world.site(id);
            const Address *address = site ? site->address(addressId) : nullptr;
            // An unknown address becomes 404. A known address that does not keep this type is no
            // error: it is answered with its name and an empty "Series".
            return address ? std::optional<Found>({address->name, address->stats.contains(type)})
                           : std::nullopt;
        });
        if (!found)
            return ApiAnswer::error(404);

        Json series = Json::array();
        if (found->keepsType) {
            Json points = Json::array();
            // No reading comes from the future.
            const QDateTime end = std::min(to->asEnd(), QDateTime::currentDateTime());
            for (const auto &[time, value] : statSeries(addressId, type, from->asStart(), end))
                points.append(Json::array().append(time).append(value));
            series.append(
                Json::object()
                    .set(QStringLiteral("name"), found->name + QLatin1Char(' ') + statLabel(type))
                    .set(QStringLiteral("data"), std::move(points)));
        }
        return ApiAnswer::json(
            Json::object()
                .set(QStringLiteral("Name"), found->name)
                .set(QStringLiteral("AddressType"), addressId + QLatin1Char(':') + type)
                .set(QStringLiteral("Type"), type)
                .set(QStringLiteral("Series"), std::move(series)));
    }

    // Carries out a command on an address and logs it. Lookup, stamp, status change and log entry
    // happen in one edit, so other requests see all of them or none.
    ApiAnswer control(const ApiRequest &request, const Account &account, int id) const
    {
        if (!account.hasRight(QStringLiteral("CONTROL_SITES")))
            return ApiAnswer::error(403);
        const QString addressId = request.captures.value(1);
        const QString command = request.captures.value(2);
        const int status = m_sites.edit([&](SiteWorld &world) {
            Site *const found = world.site(id);
            Address *address = found ? found->address(addressId) : nullptr;
            if (!address)
                return 404;
            Site &site = *found;
            // Tested before anything is changed: a command the address does not take leaves its
            // stamp, its statuses and the log as they were.
            if (!acceptsCommand(*address, command))
                return 400;
            // The stamp comes first because applyCommand and the log event both use it; address
            // and event thus carry the same time. Stamping the address is also what makes it show
            // up for clients that ask with from_last_change.
            const QString stamp = world.touch(site, *address);
            applyCommand(*address, command, stamp);
            LogEvent event;
            event.timestamp = stamp;
            event.code = commandEventCode(command);
            event.addressName = address->name;
            // The event keeps both forms of the command: its text here and the raw command in
            // infoRaw.
            event.info = commandText(command);
            event.user = account.userName;
            event.infoRaw = command;
            event.addressId = address->id;
            site.log.push_back(std::move(event));
            return 200;
        });
        return status == 200 ? ApiAnswer::json(statusOk()) : ApiAnswer::error(status);
    }

    // Renames an address. Either of the two rights is enough.
    ApiAnswer config(const ApiRequest &request, const Account &account, int id) const
    {
        if (!account.hasRight(QStringLiteral("CONTROL_SITES")) &&
            !account.hasRight(QStringLiteral("EDIT_SITES")))
            return ApiAnswer::error(403);
        const QString addressId = request.captures.value(1);
        const QString name = request.form().value(QStringLiteral("name"));
        const int status = m_sites.edit([&](SiteWorld &world) {
            Site *const site = world.site(id);
            Address *address = site ? site->address(addressId) : nullptr;
            if (!address)
                return 404;
            // Comes after the lookup, so an unknown address gives 404 even when the name is empty
            // too.
            if (name.isEmpty())
                return 400;
            address->name = name;
            // A new name counts as a change: without a new stamp, clients that fetch only changed
            // addresses would keep showing the old one.
            world.touch(*site, *address);
            return 200;
        });
        return status == 200 ? ApiAnswer::json(statusOk()) : ApiAnswer::error(status);
    }

    // Sets whichever of the site's name, description and location the form gives.
    ApiAnswer configSite(const ApiRequest &request, const Account &account, int id) const
    {
        if (!mayEditSites(account))
            return ApiAnswer::error(403);
        const FormFields form = request.form();
        const std::optional<QString> name = fieldOf(form, QStringLiteral("name"));
        const std::optional<QString> description = fieldOf(form, QStringLiteral("description"));
        const std::optional<QString> location = fieldOf(form, QStringLiteral("location"));
        // The form is checked in full before the edit, so a refused request changes none of the
        // three fields.
        if (!name && !description && !location)
            return refused(QStringLiteral("Nothing to change: give a name, a description or a "
                                          "location."));
        // Trimming is only for the test, so that a name of blanks is refused; an accepted name is
        // stored as sent.
        if (name && name->trimmed().isEmpty())
            return refused(unnamed());
        const std::optional<Json> changed =
            m_sites.edit([&](SiteWorld &world) -> std::optional<Json> {
                Site *const site = world.site(id);
                if (!site)
                    return std::nullopt;
                if (name)
                    site->name = *name;
                if (description)
                    site->description = *description;
                if (location)
                    site->location = *location;
                return siteAnswer(*site);
            });
        // The site was there when reach was checked, but another request may have deleted it
        // since.
        return changed ? ApiAnswer::json(*changed) : ApiAnswer::error(404);
    }

    // Makes a site of the user's customer, in the user's own sites.
    ApiAnswer newSite(const ApiRequest &request) const
    {
        // No site id exists yet, so this handler does not go through onSite and looks up the
        // account itself.
        const std::optional<Account> account = m_accounts.account(*request.user);
        if (!account)
            return ApiAnswer::error(401);
        if (!mayEditSites(*account))
            return ApiAnswer::error(403);
        const FormFields form = request.form();
        const QString name = form.value(QStringLiteral("name"));
        if (name.trimmed().isEmpty())
            return refused(unnamed());
        // The customer comes from the account, not from the form, so a user can only create sites
        // for their own customer. A description or location that was not sent stays empty.
        Site fresh;
        fresh.customer = account->customer;
        fresh.name = name;
        fresh.description = form.value(QStringLiteral("description"));
        fresh.location = form.value(QStringLiteral("location"));
        const auto [id, answer] = m_sites.edit([&](SiteWorld &world) {
            // The reference points into the world's list of sites and holds only under the lock,
            // so the id and the finished answer are copied out here.
            const Site &added = world.addSite(std::move(fresh));
            return std::pair(added.id, siteAnswer(added));
        });
        // Has to follow the edit, which issues the id. From here on the site is in the creator's
        // own list, which a user without the administrator right needs in order to reach it.
        m_accounts.addOwnSite(account->userName, id);
        return ApiAnswer::json(answer);
    }

    // Deletes the site with everything in it; it leaves every user's own sites.
    ApiAnswer deleteSite(const Account &account, int id) const
    {
        if (!mayEditSites(account))
            return ApiAnswer::error(403);
        // False when another request deleted the site after the reach check; that request then
        // does the clean-up in the accounts.
        if (!m_sites.edit([id](SiteWorld &world) { return world.removeSite(id); }))
            return ApiAnswer::error(404);
        // Until this has run, accounts may still hold the id. It cannot lead to another site, as
        // ids are not issued twice.
        m_accounts.forgetSite(id);
        return ApiAnswer::json(statusOk().set(QStringLiteral("ID"), id));
    }

private:
    // References only: both stores must outlive the router, whose handlers share ownership of this
    // object.
    AccountStore &m_accounts;
    SiteStore &m_sites;
};

} // namespace

// Tests the right to edit sites in general, not the reach of a particular one. Routes that name a
// site have that settled by onReachableSite first.
bool mayEditSites(const Account &account)
{
    return account.hasRight(QStringLiteral("EDIT_SITES")) ||
           account.hasRight(QStringLiteral("CUSTOMER_ADMIN"));
}

// Checks in order: 401 without an account, 404 for an id that is malformed, not positive or
// unknown, 403 for a site that exists but is out of the user's reach. The request must carry a
// user, which is dereferenced at once.
ApiAnswer onReachableSite(const ApiRequest &request, AccountStore &accounts, const SiteStore &sites,
                          const SiteHandler &handler)
{
    const std::optional<Account> account = accounts.account(*request.user);
    if (!account)
        return ApiAnswer::error(401);
    bool ok = false;
    const int id = request.captures.value(0).toInt(&ok);
    if (!ok || id <= 0)
        return ApiAnswer::error(404);
    const int verdict = sites.read([&](const SiteWorld &world) {
        const Site *site = world.site(id);
        return !site ? 404 : mayReach(*account, *site) ? 200 : 403;
    });
    if (verdict != 200)
        return ApiAnswer::error(verdict);
    // Called after the read has returned, because handlers lock the store again and its mutex is
    // not recursive; calling from inside the read would lock it twice on one thread.
    return handler(*account, id);
}

void addSiteRoutes(ApiRouter &router, AccountStore &accounts, SiteStore &sites)
{
    using Access = ApiRouter::Access;
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    const QString site = QStringLiteral("site/") + segment();
    // Shared by the handlers, which the router keeps as long as it lives.
    const auto routes = std::make_shared<SiteRoutes>(accounts, sites);

    router.add(get, QStringLiteral("site"), Access::Session,
               [routes](const ApiRequest &request) { return routes->ownSites(request); });
    router.add(get, QStringLiteral("customersites"), Access::Session,
               [routes](const ApiRequest &request) { return routes->customerSites(request); });
    router.add(get, site, Access::Session, [routes](const ApiRequest &request) {
        // The inner lambda may capture by reference since onSite calls it before returning. The
        // outer one is kept by the router and so holds its own copy of the shared pointer.
        return routes->onSite(request, [&](const Account &, int id) { return routes->site(id); });
    });
    router.add(get, site + QStringLiteral("/address"), Access::Session,
               [routes](const ApiRequest &request) {
                   return routes->onSite(request, [&](const Account &, int id) {
                       return routes->addresses(request, id);
                   });
               });
    router.add(get, site + QStringLiteral("/logs"), Access::Session,
               [routes](const ApiRequest &request) {
                   return routes->onSite(
                       request, [&](const Account &, int id) { return routes->logs(request, id); });
               });
    router.add(get, site + QStringLiteral("/stats"), Access::Session,
               [routes](const ApiRequest &request) {
                   return routes->onSite(request, [&](const Account &, int id) {
                       return routes->stats(request, id);
                   });
               });
    // For "site/7/address/A1/control/x" the captures are "7", "A1" and "x", read by
    // onReachableSite and control. Another group put in between would shift the indexes they use.
    router.add(post,
               site + QStringLiteral("/address/") + segment() + QStringLiteral("/control/") +
                   segment(),
               Access::Session, [routes](const ApiRequest &request) {
                   return routes->onSite(request, [&](const Account &account, int id) {
                       return routes->control(request, account, id);
                   });
               });
    router.add(post, site + QStringLiteral("/config"), Access::Session,
               [routes](const ApiRequest &request) {
                   return routes->onSite(request, [&](const Account &account, int id) {
                       return routes->configSite(request, account, id);
                   });
               });
    router.add(post, QStringLiteral("newsite"), Access::Session,
               [routes](const ApiRequest &request) { return routes->newSite(request); });
    router.add(post, site + QStringLiteral("/delsite"), Access::Session,
               [routes](const ApiRequest &request) {
                   return routes->onSite(request, [&](const Account &account, int id) {
                       return routes->deleteSite(account, id);
                   });
               });
    // Here capture 1 is the address to rename; the shorter "/config" route above changes the site
    // itself.
    router.add(post, site + QStringLiteral("/address/") + segment() + QStringLiteral("/config"),
               Access::Session, [routes](const ApiRequest &request) {
                   return routes->onSite(request, [&](const Account &account, int id) {
                       return routes->config(request, account, id);
                   });
               });
}

} // namespace standin
