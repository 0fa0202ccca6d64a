#include "api/addressedit.h"

#include "api/dispatch.h"
#include "api/handler.h"
#include "api/lookup.h"
#include "api/sync.h"
#include "core/debuglog.h"
#include "core/json.h"
#include "core/text.h"
#include "lang/lang.h"
#include "lang/language.h"
#include "model/site.h"

#include <array>

namespace {

// The members of an address object, in the order the fields of an import line give them.
constexpr std::array<const char *, ImportFieldsSent> addressMembers{"Address", "Name", "System",
                                                                    "SystemName", "SignalType"};

QString addressObject(const ImportFields &fields)
{
    QString object = QStringLiteral("{");
    for (size_t i = 0; i < addressMembers.size(); ++i) {
        if (i > 0)
            object += u',';
        object += JsonQuoted(QString::fromLatin1(addressMembers[i])) + u':' +
                  JsonQuoted(fields.at(qsizetype(i)));
    }
    return object + QStringLiteral(" }");
}

const QString &listName()
{
    static const QString name = QStringLiteral("address_list");
    return name;
}

// What an answer says: how many addresses the change took and failed, and the site it changed.
struct Counts
{
    QString success;
    QString fail;
    int siteId = 0;
};

// What the two answers share: the site they changed is fetched again, as the user's own site
// when it is one, else with every site of the customer. Returns false when the change failed.
bool readCounts(Handler &h, const ResponseContext &response, Counts *counts)
{
    const JsonValue &body = response.json();
    if (!AnswerIsOk(body))
        return false;
    counts->success = body["SuccessCount"].text();
    counts->fail = body["FailCount"].text();
    counts->siteId = body["ID"].toInt();
    const Site *const site = FindSite(h, counts->siteId);
    if (site && site->Visible == 1) {
        h.polls().pollSitesIn(0);
        GetSite(h, counts->siteId);
        GetAllSites(h);
    } else {
        GetAllCustomerSites(h);
    }
    return true;
}

// The removal did not happen: the removal screen stops waiting, and the operator reads why
// (reason: the service's or the failure's; empty says nothing more).
void removalEnded(Handler &h, const QString &reason, bool tell)
{
    DebugLog(QStringLiteral("Address removal failed: ") + reason);
    h.addressEdits().endRemovalWait(false);
    if (!tell)
        return;
    const QString text = OrvaneTranslateText(QString::fromLatin1(AddressesNotRemovedKey));
    h.ShowMessage(reason.isEmpty() ? text : text + QStringLiteral(": ") + reason);
}

} // namespace

QList<ImportFields> LinesForAddresses(const QList<ImportFields> &lines,
                                      const QStringList &addresses)
{
    QList<ImportFields> chosen;
    for (const QString &address : addresses) {
        for (const ImportFields &line : lines) {
            if (!line.isEmpty() && line.first() == address) {
                chosen.append(line);
                break;
            }
        }
    }
    return chosen;
}

QString AddressListBody(const QList<ImportFields> &lines, const QString &newSiteName)
{
    QStringList objects;
    for (const ImportFields &line : lines) {
        if (IsSentImportLine(line))
            objects.append(addressObject(line));
    }
    QList<std::pair<QString, QString>> fields{
        {listName(), u'[' + objects.join(QStringLiteral(", ")) + u']'}};
    if (!newSiteName.isEmpty())
        fields.append({QStringLiteral("newSiteName"), newSiteName});
    return FormBody(fields);
}

QString DeleteListBody(const QStringList &ids)
{
    QStringList sent = ids;
    sent.removeAll(QString());
    return FormBody({{listName(), QuotedList(sent, u", ")}});
}

void SendAddressList(Handler &h, int siteId, const QList<ImportFields> &lines,
                     const QString &newSiteName)
{
    if (!h.OperatorTextsFit({newSiteName}))
        return;
    DebugLog(QStringLiteral("SEND ADDRESS_LIST: ") + QString::number(siteId) +
             QStringLiteral(". adrList->Count: ") + QString::number(lines.size()));
    h.AddHttpPost(SitePath(siteId) + QStringLiteral("/addaddress"),
                  AddressListBody(lines, newSiteName), CMD_ADD_ADDRESS);
}

void SendDeleteList(Handler &h, int siteId, const QStringList &ids)
{
    DebugLog(QStringLiteral("SEND DELETE_LIST: ") + QString::number(siteId) +
             QStringLiteral(". adrList->Count: ") + QString::number(ids.size()));
    h.AddHttpPost(SitePath(siteId) + QStringLiteral("/deladdress"), DeleteListBody(ids),
                  CMD_DEL_ADDRESS);
}

void HandleAddAddressResponse(Handler &h, const ResponseContext &response)
{
    DebugLog("CMD_ADD_ADDRESS RESPONSE OK");
    Counts counts;
    if (!readCounts(h, response, &counts))
        return;
    emit h.addressEdits().importAnswered(counts.success, counts.fail);
}

void HandleDeleteAddressResponse(Handler &h, const ResponseContext &response)
{
    DebugLog("CMD_DEL_ADDRESS RESPONSE OK");
    Counts counts;
    try {
        if (!readCounts(h, response, &counts)) {
            const JsonValue &body = response.json();
            const std::optional<JsonValue> reason = body.find("Reason");
            removalEnded(h, reason ? reason->text() : body["Status"].text(), true);
            return;
        }
    } catch (...) {
        // An answer that cannot be read is no removal either; the dispatcher logs the failure.
        removalEnded(h, QString(), true);
        throw;
    }
    emit h.addressEdits().removalAnswered(counts.siteId, counts.success, counts.fail);
}

void AddressRemovalFailed(Handler &h, int command, const QString &message, int status)
{
    if (command != CMD_DEL_ADDRESS)
        return;
    const bool handlerTells =
        status == HttpUnauthorized || status == HttpForbidden || status == HttpGatewayTimeout;
    removalEnded(h, message, !handlerTells);
}
