/*
 * Answers the four requests by which a customer's administrator lists, makes, changes and deletes
 * users. Each handler goes through asAdministrator, which looks up the session's account and hands
 * it to one UserRoutes method; that method takes the customer from this account and not from the
 * form. Making and changing share readFields, so both accept the same input, and neither writes to
 * the account store before it has succeeded. Bad input ends in a refused answer with a reason, a
 * missing account or right in 401 or 403.
 */
#include "userroutes.h"

#include "accounts.h"
#include "alarmrules.h"
#include "apirouter.h"
#include "sitedata.h"

#include <memory>
#include <optional>

namespace standin {

namespace {

// Gates all four routes. It is in knownRights as well, so an administrator can pass it on to other
// users of the customer.
const QString kAdminRight = QStringLiteral("CUSTOMER_ADMIN");

// The right names the client has descriptions for; nothing else may be granted.
const QStringList &knownRights()
{
    // Built once, at the first call; C++ runs this initialisation a single time even if several
    // threads arrive together.
    static const QStringList rights{
        QStringLiteral("ADMIN"),          QStringLiteral("CUSTOMER_ADMIN"),
        QStringLiteral("SEND_SMS"),       QStringLiteral("SEND_EMAIL"),
        QStringLiteral("READ_LOGBOOK"),   QStringLiteral("CONTROL_WATCHDOG"),
        QStringLiteral("MODIFY_UPDATES"), QStringLiteral("ALARM_EXPORT"),
        QStringLiteral("VIEW_SITES"),     QStringLiteral("EDIT_SITES"),
        QStringLiteral("CONTROL_SITES"),  QStringLiteral("CUSTOMER_REPORT"),
        QStringLiteral("VIEW_USERS"),     QStringLiteral("TECH_STAFF"),
    };
    return rights;
}

// For the sentences shown to a user only: quotes inside the text are not escaped, so the result is
// not a JSON string.
QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A request refused for what it asks: the client reads the status and shows the reason.
ApiAnswer refused(const QString &reason)
{
    return ApiAnswer::json(Json::object()
                               .set(QStringLiteral("Status"), QStringLiteral("error"))
                               .set(QStringLiteral("Reason"), reason));
}

// Shared by create and change so that both answers keep the same shape. The values are those read
// from the form, not read back from the store.
Json contactAnswer(const QString &userName, const QString &email, const QString &sms)
{
    return Json::object()
        .set(QStringLiteral("Status"), QStringLiteral("ok"))
        .set(QStringLiteral("Username"), userName)
        .set(QStringLiteral("Email"), email)
        .set(QStringLiteral("SMS"), sms);
}

// What newuser and configuser ask for, once every field has been read and checked.
struct UserFields
{
    QString userName;
    QString email;
    QString sms;
    // Names from knownRights, each once, in the order first given.
    QStringList rights;
    // Ids of sites that belong to the administrator's customer, each once.
    QList<int> sites;
};

// Holds references only, so both stores must outlive the handlers that share this object. The
// methods are const because the object itself stays the same, though the account store behind it
// changes.
class UserRoutes
{
public:
    UserRoutes(AccountStore &accounts, SiteStore &sites)
        : m_accounts(accounts)
        , m_sites(sites)
    {}

    // Runs the handler with the session's account when it is a customer administrator.
    template<typename Handler>
    ApiAnswer asAdministrator(const ApiRequest &request, Handler &&handler) const
    {
        // The user is dereferenced untested, so a route using this must be registered with
        // Access::Session, as the four below are. The lookup finds nothing when the account has
        // gone while its session is still open.
        const std::optional<Account> account = m_accounts.account(*request.user);
        if (!account)
            return ApiAnswer::error(401);
        if (!account->hasRight(kAdminRight))
            return ApiAnswer::error(403);
        // The handler gets a reference to the local copy, so it must not keep it beyond the call.
        return handler(*account);
    }

    ApiAnswer list(const Account &admin) const
    {
        Json users = Json::array();
        for (const Account &account : m_accounts.customerAccounts(admin.customer))
            users.append(userJson(account));
        return ApiAnswer::json(users);
    }

    ApiAnswer create(const ApiRequest &request, const Account &admin) const
    {
        QString reason;
        const std::optional<UserFields> fields = readFields(request, admin, &reason);
        if (!fields)
            return refused(reason);
        Account account;
        account.userName = fields->userName;
        // Set from the administrator, so no form field can place a user in another customer.
        account.customer = admin.customer;
        account.email = fields->email;
        account.sms = fields->sms;
        account.rights = fields->rights;
        account.sites = fields->sites;
        // There is no earlier test for a free name; the result of the insertion decides. The
        // account is moved away here, which is why the texts below come from fields.
        if (!m_accounts.addAccount(std::move(account)))
            return refused(
                QStringLiteral("the user name %1 is taken").arg(quoted(fields->userName)));
        return ApiAnswer::json(contactAnswer(fields->userName, fields->email, fields->sms));
    }

    ApiAnswer change(const ApiRequest &request, const Account &admin) const
    {
        QString reason;
        const std::optional<UserFields> fields = readFields(request, admin, &reason);
        if (!fields)
            return refused(reason);
        // The user name is the key here, so this route cannot rename a user. The other four fields
        // are replaced together, and an e-mail address or SMS number sent empty is stored empty.
        if (!m_accounts.changeAccount(admin.customer, fields->userName, fields->email, fields->sms,
                                      fields->rights, fields->sites))
            return refused(noUser(fields->userName));
        return ApiAnswer::json(contactAnswer(fields->userName, fields->email, fields->sms));
    }

    ApiAnswer remove(const ApiRequest &request, const Account &admin) const
    {
        const FormFields form = request.form();
        // Tests presence only: an empty name gets past this and is looked up like any other.
        if (!form.contains(QStringLiteral("username")))
            return refused(QStringLiteral("username is required"));
        const QString userName = form.value(QStringLiteral("username"));
        // The administrator would lock themselves out in the middle of their own session.
        if (userName == admin.userName)
            return refused(QStringLiteral("you cannot delete your own account"));
        if (!m_accounts.removeAccount(admin.customer, userName))
            return refused(noUser(userName));
        return ApiAnswer::json(Json::object()
                                   .set(QStringLiteral("Status"), QStringLiteral("ok"))
                                   .set(QStringLiteral("Username"), userName));
    }

private:
    // One wording for a name that does not exist and for one of another customer, so the answer
    // does not tell which it was.
    static QString noUser(const QString &userName)
    {
        return QStringLiteral("no user %1 of this customer").arg(quoted(userName));
    }

    // Reads and checks the five fields; without them, *reason says what is wrong.
    std::optional<UserFields> readFields(const ApiRequest &request, const Account &admin,
                                         QString *reason) const
    {
        const FormFields form = request.form();
        // A field may be empty but not absent. The first one absent in this order is reported: a
        // form with only username and sms gives "email is required".
        for (const char *name : {"username", "email", "sms", "rights_list", "site_list"}) {
            if (!form.contains(QLatin1String(name))) {
                *reason = QLatin1String(name) + QStringLiteral(" is required");
                return std::nullopt;
            }
        }
        UserFields fields;
        fields.userName = form.value(QStringLiteral("username"));
        fields.email = form.value(QStringLiteral("email"));
        fields.sms = form.value(QStringLiteral("sms"));
        // Trimmed for the test alone: a name of blanks is refused, while " anna " is kept with its
        // spaces.
        if (fields.userName.trimmed().isEmpty()) {
            *reason = QStringLiteral("the user name must not be empty");
            return std::nullopt;
        }
        // On failure readList has already filled *reason, so returning is enough.
        const std::optional<QStringList> rights = readList(form, "rights_list", reason);
        if (!rights)
            return std::nullopt;
        for (const QString &right : *rights) {
            // The comparison is exact, case included: "send_sms" is refused.
            if (!knownRights().contains(right)) {
                *reason = quoted(right) + QStringLiteral(" is no right");
                return std::nullopt;
            }
        }
        fields.rights = *rights;
        const std::optional<QStringList> sites = readList(form, "site_list", reason);
        if (!sites)
            return std::nullopt;
        for (const QString &text : *sites) {
            bool ok = false;
            const int id = text.toInt(&ok);
            // A text that is no number, or too large for an int, leaves id at 0; testing ok first
            // keeps that 0 from being looked up as a site. The Site pointer stays inside the
            // callback and only the yes or no leaves it.
            const bool ofCustomer = ok && m_sites.read([&](const SiteWorld &world) {
                const Site *site = world.site(id);
                return site && site->customer == admin.customer;
            });
            if (!ofCustomer) {
                *reason = QStringLiteral("no site %1 of this customer").arg(quoted(text));
                return std::nullopt;
            }
            // readList drops equal texts, but "7" and "07" are different texts for the same id 7,
            // so the numbers are compared again.
            if (!fields.sites.contains(id))
                fields.sites.append(id);
        }
        return fields;
    }

    static std::optional<QStringList> readList(const FormFields &form, const char *name,
                                               QString *reason)
    {
        const QString text = form.value(QLatin1String(name));
        std::optional<QStringList> list = parseQuotedList(text);
        // Tests whether the text could be read, not whether the list has elements; an empty list
        // is no error here.
        if (!list) {
            *reason = QLatin1String(name) + QStringLiteral(" is no list of quoted texts: ") + text;
            return std::nullopt;
        }
        // Keeps the first of equal texts and the order: A, B, A becomes A, B.
        list->removeDuplicates();
        return list;
    }

    AccountStore &m_accounts;
    SiteStore &m_sites;
};

} // namespace

Json userJson(const Account &account)
{
    // An account without rights or sites gets empty arrays, so both keys are present in every
    // answer.
    Json rights = Json::array();
    for (const QString &right : account.rights)
        rights.append(right);
    Json sites = Json::array();
    for (const int site : account.sites)
        sites.append(site);
    return Json::object()
        .set(QStringLiteral("Username"), account.userName)
        .set(QStringLiteral("CustomerID"), account.customer)
        .set(QStringLiteral("Email"), account.email)
        .set(QStringLiteral("SMS"), account.sms)
        .set(QStringLiteral("Rights"), std::move(rights))
        .set(QStringLiteral("Sites"), std::move(sites));
}

void addUserRoutes(ApiRouter &router, AccountStore &accounts, SiteStore &sites)
{
    using Access = ApiRouter::Access;
    const QString post = QStringLiteral("POST");
    // Shared by the handlers, which the router keeps as long as it lives.
    const auto routes = std::make_shared<UserRoutes>(accounts, sites);

    router.add(QStringLiteral("GET"), QStringLiteral("users"), Access::Session,
               [routes](const ApiRequest &request) {
                   // Capturing by reference works in the inner lambda because asAdministrator
                   // calls it before returning; the outer one outlives this function and so holds
                   // the shared pointer by value.
                   return routes->asAdministrator(
                       request, [&](const Account &admin) { return routes->list(admin); });
               });
    router.add(post, QStringLiteral("newuser"), Access::Session,
               [routes](const ApiRequest &request) {
                   return routes->asAdministrator(request, [&](const Account &admin) {
                       return routes->create(request, admin);
                   });
               });
    router.add(post, QStringLiteral("configuser"), Access::Session,
               [routes](const ApiRequest &request) {
                   return routes->asAdministrator(request, [&](const Account &admin) {
                       return routes->change(request, admin);
                   });
               });
    router.add(post, QStringLiteral("deluser"), Access::Session,
               [routes](const ApiRequest &request) {
                   return routes->asAdministrator(request, [&](const Account &admin) {
                       return routes->remove(request, admin);
                   });
               });
}

} // namespace standin
