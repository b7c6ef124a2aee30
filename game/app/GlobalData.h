#pragma once
// Constants of the whole game. DAY_REWARD, DEFAULT_AD_TO_TIPS_CNT and GAME_TIPS_COST belong
// to the shared framework; nothing in this game reads them.
#include <array>
#include <string>

class GlobalData {
public:
    static constexpr int FRAME_RATE = 45;
    static constexpr int ANTI_ALIASING = 0;
    static constexpr float PIXELS_PER_UNIT = 100.0f;
    // The design resolution of the UI.
    static constexpr int GUI_WIDTH = 640;
    static constexpr int GUI_HEIGHT = 1136;
    static constexpr const char* CLIENT_VERSION = "1.0.0";
    // The framework's seven daily rewards; this game gives none.
    static constexpr std::array<int, 7> DAY_REWARD = {};
    static constexpr int DEFAULT_AD_TO_TIPS_CNT = 5;
    static constexpr int GAME_TIPS_COST = 50;

    // Set once at start-up and not consulted: the language in use is the language model's.
    static inline std::string LANGUAGE = "zh_CN";
};
