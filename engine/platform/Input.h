#pragma once
// What the player is pressing this frame: keys, mouse buttons and position, and the first
// touch. The platform feeds it between BeginFrame calls; game code only reads. "Down" and
// "Up" are true for the one frame in which the change happened.
#include <array>
#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

namespace eng {

// Printable keys use their lower-case ASCII code; the rest sit above 127.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Num0 = '0',
    Num9 = '9',
    A = 'a',
    Z = 'z',
    Left = 128,
    Right,
    Up,
    Down,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    F1,
    F12 = F1 + 11,
    Count
};

// A game controller's buttons, by position as SDL's controller database names them (A is
// the bottom face button).
enum class PadButton : int {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
// Pad buttons reach key handlers as codes above every key.
constexpr int PAD_KEY_BASE = 1000;
constexpr int PadKey(PadButton button) { return PAD_KEY_BASE + static_cast<int>(button); }

// What the player touched last: the hints on screen follow it.
enum class InputDevice { Pointer, Keyboard, Pad };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int64_t fingerId = 0;
    glm::vec2 position{0.0f}; // pixels, origin top left
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static constexpr int kMouseButtons = 3; // left, right, middle

    static Input& Main();

    bool GetKey(KeyCode key) const { return Has(_held, key); }
    bool GetKeyDown(KeyCode key) const { return Has(_down, key); }
    bool GetKeyUp(KeyCode key) const { return Has(_up, key); }
    bool AnyKeyDown() const { return _anyDown; }

    bool GetPadButton(PadButton button) const { return PadIndex(button) >= 0 && _padHeld[PadIndex(button)]; }
    bool GetPadButtonDown(PadButton button) const { return PadIndex(button) >= 0 && _padDown[PadIndex(button)]; }
    bool AnyPadButtonDown() const { return _anyPadDown; }
    int PadsConnected() const { return _pads; }
    InputDevice LastDevice() const { return _lastDevice; }
    // A short rumble of the pad in use (strength 0 to 1), where it has a motor; nothing without
    // a pad or a platform that can.
    void Rumble(float strength, float seconds) const {
        if (_rumble && _pads > 0) _rumble(strength, seconds);
    }

    bool GetMouseButton(int button) const { return InRange(button) && _mouseHeld[button]; }
    bool GetMouseButtonDown(int button) const { return InRange(button) && _mouseDown[button]; }
    bool GetMouseButtonUp(int button) const { return InRange(button) && _mouseUp[button]; }
    glm::vec2 MousePosition() const { return _mousePosition; }

    // Only the first finger is followed; later fingers are ignored while it is down.
    int TouchCount() const { return _touchActive ? 1 : 0; }
    const Touch& GetTouch() const { return _touch; }

    // Start of a frame: one-frame flags clear, a touch that ended last frame goes away and
    // one that did not move reads Stationary.
    void BeginFrame();
    void KeyPressed(KeyCode key);
    void KeyReleased(KeyCode key);
    void MouseMoved(glm::vec2 position) { _mousePosition = position; }
    void MousePressed(int button, glm::vec2 position);
    void MouseReleased(int button, glm::vec2 position);
    void TouchBegan(int64_t fingerId, glm::vec2 position);
    void TouchMoved(int64_t fingerId, glm::vec2 position);
    void TouchEnded(int64_t fingerId, glm::vec2 position, bool canceled = false);
    void PadPressed(PadButton button);
    void PadReleased(PadButton button);
    void SetPadsConnected(int count) { _pads = count < 0 ? 0 : count; }
    void SetRumbleHandler(std::function<void(float strength, float seconds)> rumble) { _rumble = std::move(rumble); }
    // Everything up, as after losing focus (no key stays stuck down).
    void Reset();

private:
    static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
    using KeySet = std::array<bool, kKeys>;

    static bool Has(const KeySet& set, KeyCode key) {
        const auto i = static_cast<size_t>(key);
        return i < kKeys && set[i];
    }
    static bool InRange(int button) { return button >= 0 && button < kMouseButtons; }
    static constexpr int kPadButtons = static_cast<int>(PadButton::Count);
    static int PadIndex(PadButton b) {
        const int i = static_cast<int>(b);
        return i >= 0 && i < kPadButtons ? i : -1;
    }

    KeySet _held{};
    KeySet _down{};
    KeySet _up{};
    bool _anyDown = false;
    std::array<bool, kMouseButtons> _mouseHeld{};
    std::array<bool, kMouseButtons> _mouseDown{};
    std::array<bool, kMouseButtons> _mouseUp{};
    glm::vec2 _mousePosition{0.0f};
    Touch _touch;
    bool _touchActive = false;
    std::array<bool, kPadButtons> _padHeld{};
    std::array<bool, kPadButtons> _padDown{};
    bool _anyPadDown = false;
    int _pads = 0;
    InputDevice _lastDevice = InputDevice::Pointer;
    std::function<void(float, float)> _rumble;
};

} // namespace eng
