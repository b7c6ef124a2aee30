#pragma once
// Global shortcuts of the screens: the rating prompt.
class Game {
public:
    static constexpr const char* PREFS_KEY_IS_SCORED = "isScored";

    // Opens the rating window; from then on the player counts as asked ("isScored" 1, IS_SCORED).
    static void ShowScoreWindow(bool bDelayShow);
    // The rating window was shown in this run.
    static bool IsScored() { return _isScored; }
    static void ResetInstance();

private:
    static bool _isScored;
};
