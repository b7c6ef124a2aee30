#pragma once
// Every window identifier of the shared framework; only some have a window in this game.
enum class WindowId {
    PRELOAD = 0,
    ASK = 1,
    CONFIRM = 2,
    AD_BREAK = 3,
    COIN_ACHIEVE = 4,
    AD_EARN_COIN = 5,
    RATE_US = 6,
    SETTING = 8,
    LANGUE = 9,
    CONTACT_US = 10,
    COIN_MOVE = 11,
    LOBBY = 12,
    LB_GAME_STAGE = 13,
    FINISH = 14,
    KORVEL = 15,
};
