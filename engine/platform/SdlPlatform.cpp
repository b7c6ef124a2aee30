/*
 * Opens the window and GL context, then serves the frame loop. PumpEvents polls SDL once per call
 * and hands each event through the optional filter to HandleEvent, which offers it to the gamepads
 * first and then turns it into calls on Input or the loop. UpdateScreen republishes size, DPI and
 * insets to Screen whenever the drawable may have changed, and finger positions are scaled by that
 * published size. Sleep and Present record their own cost for the statistics.
 */
#include "engine/platform/SdlPlatform.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <string_view>
#include <thread>

#include "engine/core/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Input.h"
#include "engine/platform/ProcessStats.h"
#include "engine/platform/Screen.h"

namespace eng {
namespace {

KeyCode FromSdl(SDL_Keycode key) {
    // SDL's codes for letters and digits are their ASCII values, and the cast relies on KeyCode
    // using the same numbers.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) return static_cast<KeyCode>(key);
    // SDL numbers F1 to F12 consecutively, so the offset carries over: F3 is F1 + 2. KeyCode has
    // to keep its function keys consecutive too.
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape; // Android's back button arrives as AC_BACK
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    default: return KeyCode::None;
    }
}

int MouseButtonIndex(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

} // namespace

// The constructor is private, so std::make_unique cannot reach it. When Init fails, the destructor
// releases whatever had been created by then.
std::unique_ptr<SdlPlatform> SdlPlatform::Open(const WindowSettings& settings) {
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform());
    if (!platform->Init(settings)) return nullptr;
    return platform;
}

bool SdlPlatform::Init(const WindowSettings& settings) {
    // Has to come before the video subsystem starts, which is when SDL reads it.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(fmt::format("@SdlPlatform->Open no video: {}", SDL_GetError()));
        return false;
    }
    // Set only after success, so the destructor does not quit a subsystem that never started.
    _sdlStarted = true;
    // Without a display SDL falls back to drawing off screen: a game nobody can see that
    // runs until it is killed. Only someone who asks for that gets it.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "";
    if ((name == "offscreen" || name == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        Log::Error(fmt::format("@SdlPlatform->Open no display to open a window on (SDL would draw {}); "
                               "set SDL_VIDEODRIVER={} to render without one",
                               name == "dummy" ? "nowhere" : "off screen", name));
        return false;
    }

    // SDL applies these when it creates the window and the context, so they must be set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // The design size stands in if neither query can tell the display's bounds.
    SDL_Rect usable{0, 0, Screen::kDesignWidth, Screen::kDesignHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    const glm::ivec2 size = settings.WindowSizeFor({usable.w, usable.h});

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                               size.y, flags);
    if (!_window) {
        Log::Error(fmt::format("@SdlPlatform->Open no window of {}x{}: {}", size.x, size.y, SDL_GetError()));
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        Log::Error(fmt::format("@SdlPlatform->Open no GL 3.3 core context: {}", SDL_GetError()));
        return false;
    }
    // The swap interval and epoxy's version query both act on the current context, so this comes
    // before them.
    SDL_GL_MakeCurrent(_window, _context);
    // Failing here is not fatal; frames may then also wait for the display.
    if (SDL_GL_SetSwapInterval(0) != 0) Log::Info("@SdlPlatform->Open vsync could not be turned off");
    // epoxy gives major * 10 + minor, so 33 means GL 3.3.
    if (epoxy_gl_version() < 33) {
        Log::Error(fmt::format("@SdlPlatform->Open GL {} is below 3.3", epoxy_gl_version() / 10.0));
        return false;
    }
    // Stored before UpdateScreen, which publishes the insets along with the size.
    _insets = settings.insets;
    UpdateScreen();
    // Without pads the window still opens. The handler captures `this`, so the destructor has to
    // remove it.
    if (_pads.Start())
        Input::Main().SetRumbleHandler([this](float strength, float seconds) { _pads.Rumble(strength, seconds); });
    Log::Info(fmt::format("@SdlPlatform->Open window {}x{}, drawable {}x{}, {}", size.x, size.y, Screen::Width(),
                          Screen::Height(), reinterpret_cast<const char*>(glGetString(GL_RENDERER))));
    return true;
}

// Also runs after a failed Init, hence the checks. The rumble handler goes first because it points
// into this object, and the context goes before the window it was made for. _pads is a member, so
// its pads are closed after this body.
SdlPlatform::~SdlPlatform() {
    Input::Main().SetRumbleHandler(nullptr);
    Input::Main().SetPadsConnected(0);
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    if (_sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 SdlPlatform::DrawableSize() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

void SdlPlatform::UpdateScreen() {
    const glm::ivec2 drawable = DrawableSize();
    Screen::SetSize(drawable.x, drawable.y);
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(_window);
    // SDL gives -1 when it cannot tell the window's display, and display 0 is asked instead. A
    // failed query leaves 0, which Screen::SetDpi turns into the default.
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &dpi, nullptr, nullptr) != 0) dpi = 0.0f;
    Screen::SetDpi(dpi);
    Screen::SetInsets(_insets);
}

// SDL reports the mouse in window units, which are coarser than pixels on a high-DPI display: with
// a window 640 wide and a drawable 1280 wide, x = 100 becomes 200. A zero window size leaves the
// coordinate unscaled.
glm::vec2 SdlPlatform::ToPixels(float x, float y) const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    const glm::ivec2 drawable = DrawableSize();
    const float sx = w > 0 ? static_cast<float>(drawable.x) / w : 1.0f;
    const float sy = h > 0 ? static_cast<float>(drawable.y) / h : 1.0f;
    return {x * sx, y * sy};
}

void SdlPlatform::PumpEvents(FrameLoop& loop) {
    // Cleared here because a frame with no time to spare may not call Sleep, and would otherwise
    // report the previous frame's value.
    _lastSleep = 0.0;
    // Comes before polling, so this pump's events land in the new frame.
    Input::Main().BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Window events always reach the game, whatever the filter says.
        if (_eventFilter && _eventFilter(event) && event.type != SDL_WINDOWEVENT && event.type != SDL_QUIT) continue;
        HandleEvent(event, loop);
    }
}

void SdlPlatform::HandleEvent(const SDL_Event& event, FrameLoop& loop) {
    Input& input = Input::Main();
    // Controller events end here; the pads return false for the rest.
    if (_pads.Handle(event, input)) return;
    switch (event.type) {
    case SDL_QUIT: loop.RequestQuit(); break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: loop.ApplicationFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Releases that happen while another window has the focus do not arrive here, so held
            // keys and buttons would stay down without this.
            input.Reset();
            loop.ApplicationFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        // Minimising can send both events; SetSuspended ignores the second.
        case SDL_WINDOWEVENT_HIDDEN: SetSuspended(true, loop); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: SetSuspended(false, loop); break;
        // SDL sends this for a resize by the user and for one made by the program alike.
        case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreen(); break;
        default: break;
        }
        break;
    case SDL_KEYDOWN:
        // A held key sends repeated key-down events; only the first counts as a press.
        if (!event.key.repeat) input.KeyPressed(FromSdl(event.key.keysym.sym));
        break;
    case SDL_KEYUP: input.KeyReleased(FromSdl(event.key.keysym.sym)); break;
    case SDL_MOUSEMOTION: input.MouseMoved(ToPixels(event.motion.x, event.motion.y)); break;
    case SDL_MOUSEBUTTONDOWN:
        input.MousePressed(MouseButtonIndex(event.button.button), ToPixels(event.button.x, event.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        input.MouseReleased(MouseButtonIndex(event.button.button), ToPixels(event.button.x, event.button.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions come normalised to the window.
        const glm::vec2 pixels = glm::vec2(event.tfinger.x * Screen::Width(), event.tfinger.y * Screen::Height());
        const auto id = static_cast<int64_t>(event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN) input.TouchBegan(id, pixels);
        else if (event.type == SDL_FINGERMOTION) input.TouchMoved(id, pixels);
        else input.TouchEnded(id, pixels);
        break;
    }
    default: break;
    }
}

bool SdlPlatform::SetIcon(const std::string& pngPath) {
    int width = 0, height = 0, channels = 0;
    // The 4 makes stb_image return RGBA whatever the file holds, matching the surface's format and
    // its pitch of width * 4 bytes.
    unsigned char* rgba = stbi_load(pngPath.c_str(), &width, &height, &channels, 4);
    if (!rgba) {
        Log::Warning("@SdlPlatform->SetIcon " + pngPath + " is not a picture: " + stbi_failure_reason());
        return false;
    }
    // The surface borrows these pixels instead of copying them, so they are freed only after the
    // surface is.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba, width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface) {
        SDL_SetWindowIcon(_window, surface);
        SDL_FreeSurface(surface);
    } else {
        Log::Warning("@SdlPlatform->SetIcon " + pngPath + ": " + SDL_GetError());
    }
    stbi_image_free(rgba);
    // Only compares the pointer, which has already been freed, to tell whether a surface was made.
    return surface != nullptr;
}

void SdlPlatform::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("@SdlPlatform->SetFullscreen ") + SDL_GetError());
    // Runs even when the switch failed, and simply publishes the current size again.
    UpdateScreen();
}

bool SdlPlatform::IsFullscreen() const {
    return (SDL_GetWindowFlags(_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlPlatform::SetScreenNeverSleep(bool never) {
    if (never) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

void SdlPlatform::SetSuspended(bool suspended, FrameLoop& loop) {
    // Passes on changes only, so the handler and the loop see each suspend and resume once.
    if (suspended == _suspended) return;
    // Set before the handler runs, so Suspended() already gives the new state inside it. The
    // handler is called before the loop is told.
    _suspended = suspended;
    if (_onSuspend) _onSuspend(suspended);
    loop.ApplicationPause(suspended);
}

void SdlPlatform::SetTitle(const std::string& title) { SDL_SetWindowTitle(_window, title.c_str()); }

void SdlPlatform::Sleep(double seconds) {
    // Measured rather than taken from `seconds`, because the system may wake the thread later than
    // asked.
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    _lastSleep = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool SdlPlatform::OpenURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    // The link may carry what the player wrote; the scheme is enough to say what failed.
    Log::Warning(fmt::format("@SdlPlatform->OpenURL no handler opened the {} link: {}",
                             url.substr(0, url.find(':')), SDL_GetError()));
    return false;
}

void SdlPlatform::Present() {
    // Thread CPU time, not wall time: time spent blocked in the swap is not counted, nor is work
    // on the driver's own threads.
    const double before = ProcessStats::ThreadCpuSeconds();
    SDL_GL_SwapWindow(_window);
    _lastPresentCpu = ProcessStats::ThreadCpuSeconds() - before;
}

} // namespace eng
