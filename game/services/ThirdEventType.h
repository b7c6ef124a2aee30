#pragma once
// The services' own events (ThirdEvent). The enumeration runs from 0 to 39; only the values
// this game raises or handles are named. Payloads: see the comment on each value.
enum class THIRD_EVENT_TYPE {
    TET_FIREBASE_INIT_COMPLETE = 1,
    TET_FIREBASE_INIT_FAILURE = 2,
    TET_FIREBASE_LOGIN_UPDATE = 3,
    TET_FB_INIT_COMPLETE = 9,
    TET_FB_DEEP_LINK_URL = 13, // std::string: the deferred app link, may be empty
    TET_NOTIFICATIONS_CLICK = 21,
    TET_NOTIFICATIONS_MESSAGE = 22,
    TET_REMOTE_CONFIG_SUCCESS = 23,
    TET_UMENG_INIT_COMPLETE = 25,
    TET_KOCHAVA_ATTR = 28,                          // std::string
    TET_IDFA_PERMISSION_REQ_COMPLETE = 32,          // bool: tracking permitted
    TET_IDFA_PERMISSION_REQ_INTERNAL_COMPLETE = 33, // bool: tracking permitted
    TET_TENJIN_DEEP_LINK_URL = 34,                  // ThirdEventTable: the first session's attribution
    TET_GOOGLE_INSTALL_REFERRER = 35,               // ThirdEventTable: {"utm_source": ...}
    TET_TGCENTER_USER_REJECT_PRIVACY = 37,
};
