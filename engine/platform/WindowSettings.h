#pragma once
// How the desktop window opens. The portrait design size is scaled to fit the display unless
// a size is given ("--window 360x640"); fullscreen takes the whole display.
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/platform/Screen.h"

namespace eng {

struct WindowSettings {
    std::string title = "Korvel";
    // Zero: fit the design size to the display.
    glm::ivec2 size{0, 0};
    bool fullscreen = false;
    bool resizable = true;
    // Share of the usable display height the fitted window takes.
    float displayShare = 0.9f;
    // Pretend cutout for trying safe-area layouts on a desktop.
    ScreenInsets insets;

    // "WxH" (e.g. "360x640"); nothing (logged, naming `where`) when it is not two positive
    // numbers of at most 16384.
    static std::optional<glm::ivec2> ParseSize(std::string_view text, std::string_view where);
    // The window size for a display area of usable × usable: the given size, or the design
    // size scaled to displayShare of the usable height (and narrowed to fit its width).
    glm::ivec2 WindowSizeFor(glm::ivec2 usable) const;
};

} // namespace eng
