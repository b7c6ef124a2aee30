#pragma once
// The keys of the process-wide bus (Message). Values are fixed; 17, 18, 19 and 21 are
// unassigned. Payloads: see the comment on each value that carries one.
enum class MsgType {
    MENU_OPEN = 0,
    MENU_CLOSE = 1,
    APPLICATION_PAUSE = 2,       // bool: true when going to the background
    ANIMATION_PLAY_COMPLETE = 3, // std::string: the effect whose animation ended
    BACK_MENU_CLICK = 4,
    BACK_HOME_PAGE = 5,
    GAME_START = 6,
    SHOW_GM_LOG = 7,
    KEY_A_UP = 8,
    LOBBY_SHOW = 9,
    THIRD_INITILIZED = 10,
    THIRD_DEPENDENCES_OVER = 11,
    THIRD_FIREBASE_COMPLETE = 12,
    THIRD_AD_IMPORT_LINK_UPDATE = 13,
    PRELOAD_FINISH = 14,
    ENTER_GAME = 15,
    NEW_GIFT_WIN_AUTO_OPEN = 16,
    IS_SCORED = 20, // bool: true
    FB_RMT_CFG_UPDATE = 22,
    STAGE_PASS = 23,
    GAME_LOGIN = 24,
    USE_TIP = 25,
    STORE_APPRAISE = 26,
    WATCH_AD = 27,
    SHARE = 28,
    INVITE = 29,
    USE_COIN = 30,
    GET_COIN = 31,
    GET_COIN_SHOW_EFFECT = 32, // int: the coin count before the gain
    SPEED_UPGRADE = 33,        // int: index of the upgraded entry
    AD_VIDEO_STATE_CHANGE = 34,
    NOTIFICATION_SWITCH = 35, // bool: the new state
    PLAYER_IN_END = 36,
    START_NEXT_GAME = 37, // bool: play the shape-change effect in the next race
    CHANGE_SHAPE = 38,    // PlayerType: the shape chosen
    CHANGE_GUIDE = 39,    // PlayerType: the shape to point at, None to clear
    COIN_MOVE_COMPLETE = 40,
};
