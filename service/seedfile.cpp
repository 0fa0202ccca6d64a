/*
 * Reads the JSON seed file into accounts and sites, and refuses the whole file at the first thing
 * it cannot accept. loadSeed() opens and parses it, passes the account entries one by one to
 * readAccount(), then hands the "customers" member to a single SiteReader, which works down from
 * customer to site to address. Failures travel back as false with the reason in *error: the inner
 * functions say where in the document the trouble lies, and loadSeed() puts the path in front.
 * Accounts name their sites by id, so that cross-check comes last, once both sections are in
 * memory.
 */
#include "seedfile.h"

#include "fleet.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>

namespace standin {

namespace {

// Accepts a whole number from 1 to 2147483647 and nothing else, so the cast to int can neither
// overflow nor drop a fraction: 12 and 12.0 give 12, while 0, 12.5, 3000000000 and the string "12"
// give nullopt.
std::optional<int> siteId(const QJsonValue &value)
{
    const double number = value.toDouble(0.0);
    if (!value.isDouble() || number < 1 || number > 2147483647.0 || number != std::floor(number))
        return std::nullopt;
    return int(number);
}

// Fills *account as it goes, so after a false return it may be half filled and the caller must
// drop it. The index serves the error text alone; user names that repeat between accounts are
// caught in loadSeed().
bool readAccount(const QJsonValue &entry, int index, Account *account, QString *error)
{
    const QString where = QStringLiteral("accounts[%1]").arg(index);
    if (!entry.isObject()) {
        *error = where + QStringLiteral(" is not an object");
        return false;
    }
    const QJsonObject object = entry.toObject();
    // toString() gives an empty string for a missing member and also for one of another type. A
    // password written as the number 1234 therefore reads as empty and is refused below, while a
    // numeric "customer" just ends up empty.
    const auto text = [&object](const char *key) {
        return object.value(QLatin1String(key)).toString();
    };
    account->userName = text("user");
    account->password = text("password");
    account->customer = text("customer");
    account->email = text("Email");
    account->sms = text("SMS");
    if (account->userName.isEmpty() || account->password.isEmpty()) {
        *error = where + QStringLiteral(" needs a non-empty \"user\" and \"password\"");
        return false;
    }
    const QJsonValue rights = object.value(QLatin1String("Rights"));
    // An absent list is accepted: toArray() on an undefined value is empty, so the loop does
    // nothing. A member that is present but of another type, null included, is an error.
    if (!rights.isUndefined() && !rights.isArray()) {
        *error = where + QStringLiteral(".Rights is not an array");
        return false;
    }
    for (const QJsonValue &right : rights.toArray()) {
        if (!right.isString()) {
            *error = where + QStringLiteral(".Rights holds a value that is not a string");
            return false;
        }
        account->rights.append(right.toString());
    }
    const QJsonValue sites = object.value(QLatin1String("Sites"));
    if (!sites.isUndefined() && !sites.isArray()) {
        *error = where + QStringLiteral(".Sites is not an array");
        return false;
    }
    // This checks the form of the id; whether such a site exists cannot be told until the
    // customers have been read.
    for (const QJsonValue &site : sites.toArray()) {
        const std::optional<int> id = siteId(site);
        if (!id) {
            *error = where + QStringLiteral(".Sites holds a value that is not a site id");
            return false;
        }
        account->sites.append(*id);
    }
    return true;
}

// Reading of the customers and their sites. Each failure names where it lies.
class SiteReader
{
public:
    explicit SiteReader(QString *error)
        : m_error(error)
    {}

    // Appends the sites of the customers to *sites. A missing "customers" member counts as success
    // with no sites. Sites added before a failure stay in the vector, so the caller has to discard
    // it, as loadSeed() does by returning without its result.
    bool readCustomers(const QJsonValue &customers, std::vector<Site> *sites)
    {
        if (customers.isUndefined())
            return true;
        if (!customers.isArray())
            return fail(QStringLiteral("\"customers\" is not an array"));
        int index = 0;
        for (const QJsonValue &entry : customers.toArray()) {
            const QString where = QStringLiteral("customers[%1]").arg(index++);
            if (!entry.isObject())
                return fail(where + QStringLiteral(" is not an object"));
            const QJsonObject customer = entry.toObject();
            const QString id = customer.value(QLatin1String("id")).toString();
            if (id.isEmpty())
                return fail(where + QStringLiteral(" needs a non-empty \"id\""));
            int siteIndex = 0;
            // A customer whose "sites" is missing or not an array simply has none, since toArray()
            // then returns an empty array.
            for (const QJsonValue &site : customer.value(QLatin1String("sites")).toArray()) {
                Site result;
                result.customer = id;
                if (!readSite(site, where + QStringLiteral(".sites[%1]").arg(siteIndex++), &result))
                    return false;
                sites->push_back(std::move(result));
            }
        }
        return true;
    }

private:
    bool fail(const QString &reason)
    {
        *m_error = reason;
        return false;
    }

    bool readSite(const QJsonValue &entry, const QString &where, Site *site)
    {
        if (!entry.isObject())
            return fail(where + QStringLiteral(" is not an object"));
        const QJsonObject object = entry.toObject();
        const std::optional<int> id = siteId(object.value(QLatin1String("SiteID")));
        if (!id)
            return fail(where + QStringLiteral(" needs a positive \"SiteID\""));
        // m_siteIds lives as long as the reader, so a repeat is caught across customers too: site
        // 12 under two customers fails at the second.
        if (m_siteIds.contains(*id))
            return fail(where + QStringLiteral(": site %1 appears twice").arg(*id));
        m_siteIds.insert(*id);
        const auto text = [&object](const char *key) {
            return object.value(QLatin1String(key)).toString();
        };
        site->id = *id;
        site->name = text("Name");
        site->description = text("Description");
        site->location = text("Location");
        site->siteType = object.value(QLatin1String("SiteType")).toInt(0);
        site->infoText = text("InfoText");
        // toBool(true) also answers true for a value that is not a boolean, so it takes an
        // explicit false to switch either flag off.
        site->listsAddresses = object.value(QLatin1String("SiteListAddressList")).toBool(true);
        site->reportsCounts = object.value(QLatin1String("SiteListStatus")).toBool(true);
        // Read ahead of the addresses because both are handed on as defaults for listed addresses
        // and generated runs.
        const QString system = text("System");
        const QString systemName = text("SystemName");

        int index = 0;
        for (const QJsonValue &address : object.value(QLatin1String("addresses")).toArray()) {
            if (!readAddress(address, where + QStringLiteral(".addresses[%1]").arg(index++), system,
                             systemName, site))
                return false;
        }
        index = 0;
        // Declared outside the loop and passed by pointer, so that the runs of one site share the
        // variable; one declared inside would start every run at 101.
        int nextNumber = 101;
        for (const QJsonValue &run : object.value(QLatin1String("generate")).toArray()) {
            const QString runWhere = where + QStringLiteral(".generate[%1]").arg(index++);
            // A run that is not an object reads as an empty one and is turned down by the checks
            // below, at the latest for its count of 0.
            const QJsonObject runObject = run.toObject();
            AddressRun addressRun;
            addressRun.signalType = runObject.value(QLatin1String("SignalType")).toString();
            addressRun.count = runObject.value(QLatin1String("count")).toInt(0);
            addressRun.name = runObject.value(QLatin1String("Name")).toString();
            addressRun.system = runObject.value(QLatin1String("System")).toString();
            addressRun.systemName = runObject.value(QLatin1String("SystemName")).toString();
            for (const QJsonValue &room : runObject.value(QLatin1String("rooms")).toArray())
                addressRun.rooms.append(room.toString());
            if (!addressKind(addressRun.signalType))
                return fail(runWhere + unknownKind(addressRun.signalType));
            if (addressRun.count < 1 || addressRun.count > 9000 || addressRun.name.isEmpty())
                return fail(runWhere + QStringLiteral(" needs a \"count\" of 1 to 9000 and a "
                                                      "\"Name\""));
            // The size beforehand marks where the new addresses begin. With 3 listed addresses and
            // a run of 5, indexes 3 to 7 are claimed; claiming a listed one again would report it
            // as appearing twice.
            const size_t before = site->addresses.size();
            generateAddresses(*site, addressRun, system, systemName, &nextNumber);
            for (size_t i = before; i < site->addresses.size(); ++i) {
                if (!claimAddressId(site->addresses[i].id, runWhere))
                    return false;
            }
        }
        return true;
    }

    bool readAddress(const QJsonValue &entry, const QString &where, const QString &system,
                     const QString &systemName, Site *site)
    {
        if (!entry.isObject())
            return fail(where + QStringLiteral(" is not an object"));
        const QJsonObject object = entry.toObject();
        // The fallback applies when the member is missing or not a string. An explicit "System":
        // "" is a string, so it replaces the site's value with an empty one.
        const auto text = [&object](const char *key, const QString &fallback = QString()) {
            return object.value(QLatin1String(key)).toString(fallback);
        };
        const QString id = text("Address");
        if (id.isEmpty())
            return fail(where + QStringLiteral(" needs a non-empty \"Address\""));
        if (!claimAddressId(id, where))
            return false;
        const AddressKind *kind = addressKind(text("SignalType"));
        if (!kind)
            return fail(where + unknownKind(text("SignalType")));
        // The last argument depends on the id alone, so an address gets the same number on each
        // load, wherever it stands in the file.
        Address address =
            newAddress(*kind, id, text("Name"),
                       AddressSystem::of(text("System", system), text("SystemName", systemName)),
                       scramble(textHash(id)));
        for (const QJsonValue &status : object.value(QLatin1String("StatusList")).toArray())
            address.addStatus(status.toString());
        for (const QJsonValue &reading : object.value(QLatin1String("ExtraInfo")).toArray()) {
            const QJsonObject pair = reading.toObject();
            address.extraInfo.append({pair.value(QLatin1String("ExtraRawKey")).toString(),
                                      pair.value(QLatin1String("ExtraValue")).toString()});
        }
        site->addresses.push_back(std::move(address));
        return true;
    }

    // One set covers the listed and generated addresses of all sites, and the message names the
    // entry that came second.
    bool claimAddressId(const QString &id, const QString &where)
    {
        if (m_addressIds.contains(id))
            return fail(where + QStringLiteral(": address \"%1\" appears twice").arg(id));
        m_addressIds.insert(id);
        return true;
    }

    // Both values go into one arg() call, which fills the places in a single pass; with two calls,
    // a "%2" inside the file's SignalType would be taken for the second place.
    static QString unknownKind(const QString &signalType)
    {
        return QStringLiteral(": unknown SignalType \"%1\" (known: %2)")
            .arg(signalType, knownSignalTypes().join(QStringLiteral(", ")));
    }

    QString *m_error;
    QSet<int> m_siteIds;
    QSet<QString> m_addressIds;
};

} // namespace

// *seed is assigned at the very end, so what the caller had in it survives a failed load.
bool loadSeed(const QString &path, Seed *seed, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read seed file %1: %2").arg(path, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    // fromJson() returns a null document on a syntax error, and a top-level array is no object
    // either, so this one test turns down both.
    if (!document.isObject()) {
        *error = QStringLiteral("seed file %1 is not a JSON object: %2")
                     .arg(path, parseError.errorString());
        return false;
    }
    const QJsonValue accounts = document.object().value(QLatin1String("accounts"));
    if (!accounts.isArray()) {
        *error = QStringLiteral("seed file %1 has no \"accounts\" array").arg(path);
        return false;
    }
    Seed result;
    QSet<QString> names;
    int index = 0;
    for (const QJsonValue &entry : accounts.toArray()) {
        Account account;
        if (!readAccount(entry, index, &account, error)) {
            error->prepend(path + QStringLiteral(": "));
            return false;
        }
        if (names.contains(account.userName)) {
            *error = QStringLiteral("%1: user \"%2\" appears twice").arg(path, account.userName);
            return false;
        }
        names.insert(account.userName);
        result.accounts.push_back(std::move(account));
        ++index;
    }
    SiteReader sites(error);
    if (!sites.readCustomers(document.object().value(QLatin1String("customers")), &result.sites)) {
        error->prepend(path + QStringLiteral(": "));
        return false;
    }
    // An account with "Sites": [12, 14] fails on 14 if the customers have just site 12. In a file
    // without "customers", any account that lists a site fails.
    for (const Account &account : result.accounts) {
        for (const int id : account.sites) {
            const bool known = std::any_of(result.sites.cbegin(), result.sites.cend(),
                                           [id](const Site &site) { return site.id == id; });
            if (!known) {
                *error = QStringLiteral("%1: user \"%2\" has site %3, which no customer has")
                             .arg(path, account.userName)
                             .arg(id);
                return false;
            }
        }
    }
    *seed = std::move(result);
    return true;
}

} // namespace standin
