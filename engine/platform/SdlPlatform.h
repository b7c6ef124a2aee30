#pragma once
// The desktop platform: an SDL2 window with a GL 3.3 core context, its events turned into
// Input, Screen and the loop's focus, pause and quit. Vsync stays off: the loop's frame cap
// paces frames.
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/loop/Platform.h"
#include "engine/platform/SdlGamepads.h"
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
    // Sleeps for the frame cap and remembers how long it took.
    void Sleep(double seconds) override;
    void SetScreenNeverSleep(bool never) override;
    bool OpenURL(const std::string& url) override;

    // Called with true when the window is minimised or hidden and false when it is back; the
    // game stops its clock and its sound meanwhile.
    void SetSuspendHandler(std::function<void(bool suspended)> handler) { _onSuspend = std::move(handler); }
    bool Suspended() const { return _suspended; }
    void SetTitle(const std::string& title);
    // The window's icon from a PNG file; false (logged, naming it) when it cannot be used.
    bool SetIcon(const std::string& pngPath);
    void SetFullscreen(bool fullscreen) override;
    bool IsFullscreen() const override;
    // Sees every event first; true keeps it from the game (the debug console has the mouse).
    void SetEventFilter(std::function<bool(const SDL_Event&)> filter) { _eventFilter = std::move(filter); }
    // Our thread's CPU seconds inside the last Present (the driver's share of the frame).
    double LastPresentCpuSeconds() const { return _lastPresentCpu; }
    // Seconds the last frame slept for the frame cap (0 when it had no time to spare).
    double LastSleepSeconds() const { return _lastSleep; }

    // Drawable size in pixels (larger than the window size on high-DPI displays).
    glm::ivec2 DrawableSize() const;
    SDL_Window* Window() const { return _window; }

private:
    SdlPlatform() = default;
    bool Init(const WindowSettings& settings);
    void HandleEvent(const SDL_Event& event, FrameLoop& loop);
    void UpdateScreen();
    void SetSuspended(bool suspended, FrameLoop& loop);
    // Window coordinates to drawable pixels.
    glm::vec2 ToPixels(float x, float y) const;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    ScreenInsets _insets;
    bool _sdlStarted = false;
    SdlGamepads _pads;
    bool _suspended = false;
    std::function<void(bool)> _onSuspend;
    std::function<bool(const SDL_Event&)> _eventFilter;
    double _lastPresentCpu = 0.0;
    double _lastSleep = 0.0;
};

} // namespace eng
