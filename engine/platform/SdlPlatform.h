#pragma once
// The desktop platform: an SDL2 window with a GL 3.3 core context, its events turned into
// Input, Screen and the loop's focus, pause and quit. Vsync stays off: the loop's frame cap
// paces frames.
#include <memory>

#include <glm/glm.hpp>

#include "engine/loop/Platform.h"
#include "engine/platform/WindowSettings.h"

struct SDL_Window;
union SDL_Event;

namespace eng {

class SdlPlatform final : public Platform {
public:
    // Null (logged) when there is no display or no GL 3.3 context to be had.
    static std::unique_ptr<SdlPlatform> Open(const WindowSettings& settings = {});
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    void PumpEvents(FrameLoop& loop) override;
    bool IsHeadless() const override { return false; }
    void Present() override;

    // Drawable size in pixels (larger than the window size on high-DPI displays).
    glm::ivec2 DrawableSize() const;
    SDL_Window* Window() const { return _window; }

private:
    SdlPlatform() = default;
    bool Init(const WindowSettings& settings);
    void HandleEvent(const SDL_Event& event, FrameLoop& loop);
    void UpdateScreen();
    // Window coordinates to drawable pixels.
    glm::vec2 ToPixels(float x, float y) const;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    ScreenInsets _insets;
    bool _sdlStarted = false;
};

} // namespace eng
