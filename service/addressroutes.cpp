/*
 * Answers the two POST requests that add addresses to a site and delete them from it. Both
 * handlers check the right to edit, read the whole list from the form, and only then change the
 * site in a single SiteStore edit, so a malformed list leaves everything as it was. Elements that
 * are well formed but cannot be applied are counted as failures instead of stopping the rest. Each
 * edit ends with reindex(), once the address vector has its final content.
 */
#include "addressroutes.h"

#include "accounts.h"
#include "apirouter.h"
#include "sitedata.h"
#include "siteroutes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace standin {

namespace {

// The members of an address to add, each a text, in the order Address takes them.
constexpr std::array<const char *, 5> addressMembers{"Address", "Name", "System", "SystemName",
                                                     "SignalType"};

// For a request whose content is wrong: the reason travels in a JSON answer, whereas a missing
// right or site goes out through ApiAnswer::error().
ApiAnswer refused(const QString &reason)
{
    return ApiAnswer::json(Json::object()
                               .set(QStringLiteral("Status"), QStringLiteral("error"))
                               .set(QStringLiteral("Reason"), reason));
}

// Status is "ok" even when elements failed, so the client has to read the counts: three addresses
// with one duplicate give SuccessCount 2 and FailCount 1.
ApiAnswer counted(int siteId, int success, int fail)
{
    return ApiAnswer::json(Json::object()
                               .set(QStringLiteral("Status"), QStringLiteral("ok"))
                               .set(QStringLiteral("SuccessCount"), success)
                               .set(QStringLiteral("FailCount"), fail)
                               .set(QStringLiteral("ID"), siteId));
}

// The list field as a JSON array, or why it is none. The form is ISO-8859-1, one character per
// byte, so the text goes to the JSON reader as UTF-8 of those characters.
std::variant<QJsonArray, QString> listOf(const FormFields &form)
{
    const QString name = QStringLiteral("address_list");
    // Only an absent field is reported as missing; one that is present but empty goes on to the
    // parser, which rejects it.
    if (!form.contains(name))
        return QStringLiteral("address_list is missing.");
    const QString text = form.value(name);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // Valid JSON can still be an object, so the array is checked separately.
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return QStringLiteral("address_list is no JSON array: ") + text;
    return document.array();
}

// An address to add, or why the element is none.
std::variant<Address, QString> addressOf(const QJsonValue &element)
{
    if (!element.isObject())
        return QStringLiteral("An element of address_list is no object.");
    const QJsonObject object = element.toObject();
    // Filled in the order of addressMembers, and read by position below: a change to that array
    // must be matched in the assignments.
    std::array<QString, addressMembers.size()> texts;
    for (size_t i = 0; i < addressMembers.size(); ++i) {
        // An absent member yields an undefined value, which is no string, so missing members and
        // wrong types are refused by the same test. Empty texts pass here.
        const QJsonValue value = object.value(QLatin1String(addressMembers[i]));
        if (!value.isString())
            return QStringLiteral("An address lacks the text \"%1\".")
                .arg(QLatin1String(addressMembers[i]));
        texts[i] = value.toString();
    }
    // Trimming serves only this test; the id is stored as sent, with any blanks around it.
    if (texts[0].trimmed().isEmpty())
        return QStringLiteral("An address has no id.");
    Address address;
    address.id = texts[0];
    address.name = texts[1];
    address.system = texts[2];
    address.systemName = texts[3];
    address.signalType = texts[4];
    // The owner source has no member of its own in the request: it takes the same text as
    // SystemName.
    address.ownerSourceId = texts[3];
    return address;
}

// Holds nothing but references to the two stores, so its methods can be const and one object can
// serve both routes.
class AddressRoutes
{
public:
    AddressRoutes(AccountStore &accounts, SiteStore &sites)
        : m_accounts(accounts)
        , m_sites(sites)
    {}

    ApiAnswer onSite(const ApiRequest &request, const SiteHandler &handler) const
    {
        return onReachableSite(request, m_accounts, m_sites, handler);
    }

    ApiAnswer add(const ApiRequest &request, const Account &account, int id) const
    {
        if (!mayEditSites(account))
            return ApiAnswer::error(403);
        const FormFields form = request.form();
        const auto list = listOf(form);
        if (const QString *reason = std::get_if<QString>(&list))
            return refused(*reason);
        std::vector<Address> addresses;
        // Every element is converted before the edit begins, so one bad element refuses the whole
        // list and no address is added.
        for (const QJsonValue &element : std::get<QJsonArray>(list)) {
            auto address = addressOf(element);
            if (const QString *reason = std::get_if<QString>(&address))
                return refused(*reason);
            addresses.push_back(std::move(std::get<Address>(address)));
        }
        // The presence of the field, not its content, asks for a new site; a blank name is
        // therefore refused and does not fall back to the existing site.
        const bool toNewSite = form.contains(QStringLiteral("newSiteName"));
        const QString newName = form.value(QStringLiteral("newSiteName"));
        if (toNewSite && newName.trimmed().isEmpty())
            return refused(QStringLiteral("A site needs a name."));

        struct Outcome
        {
            int siteId = 0;
            int success = 0;
            int fail = 0;
        };
        const std::optional<Outcome> outcome =
            m_sites.edit([&](SiteWorld &world) -> std::optional<Outcome> {
                // The site in the path must exist even when the addresses go to a new one.
                Site *site = world.site(id);
                if (!site)
                    return std::nullopt;
                if (toNewSite) {
                    Site fresh;
                    fresh.customer = account.customer;
                    fresh.name = newName;
                    // From here on the pointer means the new site, so its id is the one reported.
                    // An empty list still creates the site, with both counts at zero.
                    site = &world.addSite(std::move(fresh));
                }
                Outcome result{site->id, 0, 0};
                // Remembers the ids taken from this request, since the site is reindexed only
                // after the loop. With A already on the site, the list A, B, B gives one success
                // and two failures.
                QSet<QString> added;
                for (Address &address : addresses) {
                    if (site->address(address.id) || added.contains(address.id)) {
                        ++result.fail;
                        continue;
                    }
                    // The id is noted and touch() is called before the move below, which leaves
                    // the address without dependable content.
                    added.insert(address.id);
                    world.touch(*site, address);
                    site->addresses.push_back(std::move(address));
                    ++result.success;
                }
                site->reindex();
                return result;
            });
        if (!outcome)
            return ApiAnswer::error(404);
        // Done once the edit has succeeded, so that a request answered with 404 leaves the
        // account's own sites unchanged.
        if (toNewSite)
            m_accounts.addOwnSite(account.userName, outcome->siteId);
        return counted(outcome->siteId, outcome->success, outcome->fail);
    }

    // Here the list holds plain id texts, not objects as in add().
    ApiAnswer remove(const ApiRequest &request, const Account &account, int id) const
    {
        if (!mayEditSites(account))
            return ApiAnswer::error(403);
        const auto list = listOf(request.form());
        if (const QString *reason = std::get_if<QString>(&list))
            return refused(*reason);
        QStringList ids;
        for (const QJsonValue &element : std::get<QJsonArray>(list)) {
            if (!element.isString())
                return refused(QStringLiteral("An element of address_list is no text."));
            ids.append(element.toString());
        }
        const std::optional<std::pair<int, int>> outcome =
            m_sites.edit([&](SiteWorld &world) -> std::optional<std::pair<int, int>> {
                Site *const site = world.site(id);
                if (!site)
                    return std::nullopt;
                // An id named twice is removed once; the second counts as a failure.
                QSet<QString> removed;
                // All ids are looked up before anything is erased, while the site's addresses are
                // still complete.
                for (const QString &addressId : ids) {
                    if (site->address(addressId))
                        removed.insert(addressId);
                }
                std::erase_if(site->addresses,
                              [&](const Address &address) { return removed.contains(address.id); });
                // Erasing shifts the remaining addresses, so the index is rebuilt before the edit
                // ends.
                site->reindex();
                // The set holds each id found once, and everything else in the list is a failure:
                // with A and B on the site, the list A, A, X gives 1 success and 3 - 1 = 2
                // failures.
                const int success = int(removed.size());
                return std::pair(success, int(ids.size()) - success);
            });
        if (!outcome)
            return ApiAnswer::error(404);
        return counted(id, outcome->first, outcome->second);
    }

private:
    // Both stores must outlive the router, whose handlers keep this object and its references.
    AccountStore &m_accounts;
    SiteStore &m_sites;
};

} // namespace

void addAddressRoutes(ApiRouter &router, AccountStore &accounts, SiteStore &sites)
{
    using Access = ApiRouter::Access;
    const QString post = QStringLiteral("POST");
    // The group takes exactly one path segment: in site/12/addaddress it captures 12.
    const QString site = QStringLiteral("site/([^/]+)");
    // Shared by the handlers, which the router keeps as long as it lives.
    const auto routes = std::make_shared<AddressRoutes>(accounts, sites);

    router.add(post, site + QStringLiteral("/addaddress"), Access::Session,
               [routes](const ApiRequest &request) {
                   // The inner lambda borrows request by reference, so onSite() has to call it
                   // before returning; the outer one holds routes by value to keep the object
                   // alive.
                   return routes->onSite(request, [&](const Account &account, int id) {
                       return routes->add(request, account, id);
                   });
               });
    router.add(post, site + QStringLiteral("/deladdress"), Access::Session,
               [routes](const ApiRequest &request) {
                   return routes->onSite(request, [&](const Account &account, int id) {
                       return routes->remove(request, account, id);
                   });
               });
}

} // namespace standin
