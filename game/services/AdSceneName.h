#pragma once
// The game's ad placements, by the names the ad configuration gives them.
class AdSceneName {
public:
    static constexpr const char* SCN_BANNER = "scn_banner";
    static constexpr const char* SCN_INSERT_GAME_START = "scn_insert_game_start";
    static constexpr const char* SCN_VIDEO_SETTLE = "scn_video_settle";
    static constexpr const char* SCN_VIDEO_LEVEL = "scn_video_level";
    static constexpr const char* SCN_VIDEO_SKIN = "scn_video_skin";
};
