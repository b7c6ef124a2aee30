#pragma once
// Shortcuts to the framework's shared windows. Only the rating window is opened in this
// game (by the settings window and the finish window).
#include <functional>
#include <string>

class Game {
public:
    static constexpr const char* PREFS_KEY_IS_SCORED = "isScored";

    // Whether the rating window was opened in this run.
    static inline bool isScored = false;

    // RATE_US with bDelayShow; "isScored" = 1 and IS_SCORED true. Nothing is marked when
    // there is no rating window to open, so the one prompt is not spent on nothing.
    static void ShowScoreWindow(bool bDelayShow);
    static void ShowAskWindow(const std::string& text, std::function<void()> onConfirm, std::function<void()> onCancel);
    static void ShowConfirmWindow(const std::string& text, std::function<void()> onConfirm);
    static void ResetInstance();
};
