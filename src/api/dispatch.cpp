#include "api/dispatch.h"

#include "api/addressedit.h"
#include "api/alarm.h"
#include "api/commands.h"
#include "api/logs.h"
#include "api/session.h"
#include "api/siteadmin.h"
#include "api/sync.h"
#include "api/users.h"
#include "core/debuglog.h"
#include "core/text.h"

#include <cjson/cJSON.h>

#include <array>
#include <cstring>

ResponseContext::ResponseContext(const QString &body, int id)
    : m_body(body)
    , m_json(JsonValue::parse(body))
    , m_id(id)
{}

ResponseContext::~ResponseContext()
{
    if (m_tree)
        cJSON_Delete(m_tree);
}

const cJSON *ResponseContext::cjsonTree() const
{
    if (!m_treeParsed) {
        m_treeParsed = true;
        // An 8-bit copy, one byte per character.
        const QByteArray bytes = BytesFromText(m_body);
        m_tree = cJSON_ParseWithLength(bytes.constData(), size_t(bytes.size()));
    }
    return m_tree;
}

namespace {

struct DispatchEntry
{
    int command;
    ResponseHandler handler;
};

// Commands 9 (logout) and 31 (push registration) have no handling.
constexpr std::array<DispatchEntry, 27> dispatchTable{{
    {CMD_LOGIN, &HandleLoginResponse},
    {CMD_GET_ALL_SITES, &HandleAllSitesResponse},
    {CMD_GET_SITE, &HandleSiteResponse},
    {CMD_GET_SITE_LOGS, &HandleSiteLogsResponse},
    {CMD_GET_SITE_ADDRESSES, &HandleSiteAddressesResponse},
    {CMD_CONTROL_ADDRESS, &HandleControlAddressResponse},
    {CMD_CONFIG_ADDRESS, &HandleConfigAddressResponse},
    {CMD_GET_ADDRESS_STATS, &HandleAddressStatsResponse},
    {CMD_GET_ALL_CUSTOMER_SITES, &HandleAllCustomerSitesResponse},
    {CMD_CONFIG_SITE, &HandleConfigSiteResponse},
    {CMD_NEW_SITE, &HandleNewSiteResponse},
    {CMD_DELETE_SITE, &HandleDeleteSiteResponse},
    {CMD_FORGOT_PASSWORD, &HandleForgotPasswordResponse},
    {CMD_CHANGE_PASSWORD, &HandleChangePasswordResponse},
    {CMD_CHANGE_MY_INFO, &HandleChangeMyInfoResponse},
    {CMD_GET_SITE_ACTIONS, &HandleSiteActionsResponse},
    {CMD_GET_SITE_RECEIVERS, &HandleSiteReceiversResponse},
    {CMD_CONFIG_RECEIVER, &HandleConfigReceiverResponse},
    {CMD_DELETE_RECEIVER, &HandleDeleteReceiverResponse},
    {CMD_CONFIG_ACTION, &HandleConfigActionResponse},
    {CMD_DELETE_ACTION, &HandleDeleteActionResponse},
    {CMD_GET_USERS, &HandleGetUsersResponse},
    {CMD_NEW_USER, &HandleNewUserResponse},
    {CMD_CONFIG_USER, &HandleConfigUserResponse},
    {CMD_DELETE_USER, &HandleDeleteUserResponse},
    {CMD_ADD_ADDRESS, &HandleAddAddressResponse},
    {CMD_DEL_ADDRESS, &HandleDeleteAddressResponse},
}};

} // namespace

ResponseHandler FindResponseHandler(int command)
{
    for (const DispatchEntry &entry : dispatchTable) {
        if (entry.command == command)
            return entry.handler;
    }
    return nullptr;
}

int GetIntItemFromJson(const cJSON *object, const QByteArray &key)
{
    if (!object)
        return 0;
    for (const cJSON *item = object->child; item; item = item->next) {
        if (!item->string || key != item->string)
            continue;
        if (cJSON_IsNumber(item))
            return item->valueint;
        if (cJSON_IsString(item)) {
            const QByteArray text(item->valuestring);
            if (text.isEmpty())
                return 0;
            bool ok = false;
            const int value = text.toInt(&ok);
            if (!ok) {
                DebugLog("GetIntItemFromJson() error");
                return 0;
            }
            return value;
        }
        return 0;
    }
    return 0;
}
