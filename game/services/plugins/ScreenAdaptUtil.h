#pragma once
// Stand-in for the game's Android screen-adaptation plug-in: every manufacturer's cutout
// query answers from the window, whose safe-area insets say how far a cutout reaches down
// from the top. Like the plug-in's calls through the Java bridge, a query can fail: with no
// window (headless, or before the frame loop) there is nothing to ask, and the answer is
// nothing.
#include <optional>

class ScreenAdaptUtil {
public:
    static std::optional<bool> hasNotchInScreenAtHuawei();
    static std::optional<int> getNotchSizeAtHuawei();
    static std::optional<bool> hasNotchInScreenAtXiaomi();
    static std::optional<int> getNotchSizeAtXiaomi();
    static std::optional<bool> hasNotchInScreenAtOppo();
    static std::optional<bool> hasNotchInScreenAtVivo();

private:
    static bool HasWindow();
    static std::optional<bool> HasNotch();
    static std::optional<int> NotchSize();
};
