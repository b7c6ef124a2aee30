#pragma once
// What the player is pressing this frame: keys, mouse buttons and position, and the first
// touch. The platform feeds it between BeginFrame calls; game code only reads. "Down" and
// "Up" are true for the one frame in which the change happened.
#include <array>
#include <cstdint>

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
};

} // namespace eng
