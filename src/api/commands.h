#pragma once

// The HTTP statuses the handler treats in a way of their own.
inline constexpr int HttpUnauthorized = 401;
inline constexpr int HttpForbidden = 403;
inline constexpr int HttpInternalServerError = 500;
inline constexpr int HttpGatewayTimeout = 504;

// Command codes: each request kind has a fixed code that travels with the request to the worker
// and back and selects the response handling. Codes not listed are not used.
enum OrvaneCommand : int {
    CMD_LOGIN = 1,
    CMD_GET_ALL_SITES = 2,
    CMD_GET_SITE = 3,
    CMD_GET_SITE_LOGS = 5,
    CMD_GET_SITE_ADDRESSES = 6,
    CMD_CONTROL_ADDRESS = 7,
    CMD_FORGOT_PASSWORD = 8,
    CMD_LOGOUT = 9,
    CMD_CONFIG_SITE = 11,
    CMD_CONFIG_ADDRESS = 12,
    CMD_GET_ADDRESS_STATS = 13,
    CMD_CHANGE_PASSWORD = 14,
    CMD_GET_SITE_ACTIONS = 15,
    CMD_GET_SITE_RECEIVERS = 16,
    CMD_CONFIG_RECEIVER = 17,
    CMD_DELETE_RECEIVER = 18,
    CMD_CONFIG_ACTION = 19,
    CMD_DELETE_ACTION = 20,
    CMD_ADD_ADDRESS = 21,
    CMD_DEL_ADDRESS = 22,
    CMD_DELETE_SITE = 24,
    CMD_NEW_SITE = 25,
    CMD_GET_USERS = 26,
    CMD_NEW_USER = 27,
    CMD_CONFIG_USER = 28,
    CMD_DELETE_USER = 29,
    CMD_GET_ALL_CUSTOMER_SITES = 30,
    CMD_PUSH_TOKEN = 31,
    CMD_CHANGE_MY_INFO = 32,
};

// The prefix of every request path on the service.
inline constexpr const char *ORVANE_API_PREFIX = "/OrvaneCloud/webapp_mobile/api/";
