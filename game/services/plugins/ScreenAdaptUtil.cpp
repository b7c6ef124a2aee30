/*
 * Answers every maker's query from the same two helpers, which read the window's top safe-area
 * inset.
 */
#include "game/services/plugins/ScreenAdaptUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/FrameLoop.h"
#include "engine/platform/Screen.h"

bool ScreenAdaptUtil::HasWindow() {
    auto* loop = eng::FrameLoop::Current();
    return loop && !loop->GetPlatform().IsHeadless();
}

// No value means the question could not be asked, which callers replace with their own fallback;
// false means a window without a cutout.
std::optional<bool> ScreenAdaptUtil::HasNotch() {
    if (!HasWindow()) return std::nullopt;
    return eng::Screen::Insets().top > 0.0f;
}

std::optional<int> ScreenAdaptUtil::NotchSize() {
    if (!HasWindow()) return std::nullopt;
    // A negative inset counts as 0, and the rest is rounded: 88.5 gives 89.
    return static_cast<int>(std::lround(std::max(0.0f, eng::Screen::Insets().top)));
}

std::optional<bool> ScreenAdaptUtil::hasNotchInScreenAtHuawei() {
    return HasNotch();
}
std::optional<int> ScreenAdaptUtil::getNotchSizeAtHuawei() {
    return NotchSize();
}
std::optional<bool> ScreenAdaptUtil::hasNotchInScreenAtXiaomi() {
    return HasNotch();
}
std::optional<int> ScreenAdaptUtil::getNotchSizeAtXiaomi() {
    return NotchSize();
}
std::optional<bool> ScreenAdaptUtil::hasNotchInScreenAtOppo() {
    return HasNotch();
}
std::optional<bool> ScreenAdaptUtil::hasNotchInScreenAtVivo() {
    return HasNotch();
}
