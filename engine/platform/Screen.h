#pragma once
// The drawable surface as the game sees it: size in pixels, DPI, and the safe area that a
// notch or rounded corners leave free. The platform sets it when the window opens or
// resizes; headless runs keep the design size.
#include <glm/glm.hpp>

namespace eng {

// Pixels, origin top left.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const ScreenRect&) const = default;
};

// How far a cutout or rounded corner reaches in from each edge, in pixels.
struct ScreenInsets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

class Screen {
public:
    static constexpr int kDesignWidth = 640;
    static constexpr int kDesignHeight = 1136;
    static constexpr float kDefaultDpi = 96.0f;

    static int Width();
    static int Height();
    static float Dpi();
    static ScreenRect SafeArea();
    static ScreenInsets Insets();

    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetInsets(ScreenInsets insets);
    // Back to the design size with no insets; tests start from here.
    static void Reset();

    // The part of a width × height screen the insets leave; negative insets count as 0 and
    // insets that meet leave an empty rectangle rather than a negative one.
    static ScreenRect SafeAreaOf(int width, int height, ScreenInsets insets);
    // The uniform scale that fits the design size inside width × height.
    static float DesignScale(int width, int height);
};

} // namespace eng
