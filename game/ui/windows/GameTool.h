#pragma once
// Small helpers the screens share: the toast.
#include <string>

class UIGameTipFrame;

class GameTool {
public:
    // Shows `text` briefly in the middle of the screen, over every window.
    static void ShowGameTip(const std::string& text);
    // The toast, once it has been shown; null before.
    static UIGameTipFrame* GameTip();
    static void ResetInstance();
};
