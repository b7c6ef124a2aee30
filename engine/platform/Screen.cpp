/*
 * Holds one process-wide record of the surface's size, DPI and insets. The setters correct size
 * and DPI before storing them, and the safe area is worked out afresh on each read, so it follows
 * the latest size and insets.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

namespace eng {
namespace {

struct State {
    int width = Screen::kDesignWidth;
    int height = Screen::kDesignHeight;
    float dpi = Screen::kDefaultDpi;
    ScreenInsets insets;
};

State& Current() {
    static State state;
    return state;
}

} // namespace

int Screen::Width() { return Current().width; }
int Screen::Height() { return Current().height; }
float Screen::Dpi() { return Current().dpi; }
ScreenInsets Screen::Insets() { return Current().insets; }
ScreenRect Screen::SafeArea() { return SafeAreaOf(Current().width, Current().height, Current().insets); }

void Screen::SetSize(int width, int height) {
    Current().width = std::max(width, 1);
    Current().height = std::max(height, 1);
}

// Zero, negative or NaN falls back to the default; SdlPlatform passes 0 when the DPI query fails.
void Screen::SetDpi(float dpi) { Current().dpi = dpi > 0.0f ? dpi : kDefaultDpi; }
void Screen::SetInsets(ScreenInsets insets) { Current().insets = insets; }
void Screen::Reset() { Current() = State{}; }

ScreenRect Screen::SafeAreaOf(int width, int height, ScreenInsets insets) {
    const float w = static_cast<float>(std::max(width, 0));
    const float h = static_cast<float>(std::max(height, 0));
    // Left and top are clamped first, and right and bottom get what remains: at width 100, insets
    // 70 and 50 become 70 and 30, leaving width 0.
    const float left = std::clamp(insets.left, 0.0f, w);
    const float top = std::clamp(insets.top, 0.0f, h);
    const float right = std::clamp(insets.right, 0.0f, w - left);
    const float bottom = std::clamp(insets.bottom, 0.0f, h - top);
    return ScreenRect{left, top, w - left - right, h - top - bottom};
}

float Screen::DesignScale(int width, int height) {
    if (width <= 0 || height <= 0) return 1.0f;
    return std::min(static_cast<float>(width) / kDesignWidth, static_cast<float>(height) / kDesignHeight);
}

} // namespace eng
