#pragma once
// The keys that models send on their own tables (ModelBase::SendEvent). Each enumeration
// is its own key space: SoundEvent 0 is not SettingEvent 0.
enum class SoundEvent { MUTE_UPDATE = 0 };

enum class SettingEvent { VIBRATION_OPEN_STATE_CHANGE = 0 };

// 9 is unassigned.
enum class CharEvent {
    EXP_UPDATE = 0,
    LEVEL_UPDATE = 1,
    GOLDEN_UPDATE = 2,
    TIPS_CNT_UPDATE = 3,
    AD_TO_TIPS_CNT_UPDATE = 4,
    LAST_REWARD_UPDATE = 5,
    REWARD_DAY_COUNT = 6,
    ONLINE_REWARD_UPDATE = 7,
    LOGIN_RWD_UPDATE = 8,
    GAME_THEME_CHANGE = 10,
};

enum class DailyEvent {
    DAILY_VIDEO_UPDATE = 0,
    DAILY_LOGIN = 1, // int: the consecutive-day count when it is a new longest run, else null
    IN_GAME_WATCH_VIDEO_UPDATE = 2,
};

enum class LobbyEvent { GAME_ORDER_CHANGE = 0 };

enum class AchievementEvent { PROGRESS_UPDATE = 0, ACHIEVEMENT_POINT_UPDATE = 1 };
