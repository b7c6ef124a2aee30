/*
 * Turns press and release events into state that can be read for a whole frame. The held flags
 * last until a release or Reset, while the one-frame flags are set by the events and wiped by
 * BeginFrame, so it has to run before a frame's events are fed in. The single touch is a small
 * state machine over its phases.
 */
#include "engine/platform/Input.h"

namespace eng {

Input& Input::Main() {
    static Input input;
    return input;
}

void Input::BeginFrame() {
    _down.fill(false);
    _up.fill(false);
    _anyDown = false;
    _mouseDown.fill(false);
    _mouseUp.fill(false);
    _padDown.fill(false);
    _anyPadDown = false;
    if (!_touchActive) return;
    // A finished touch has been readable for one frame by now; anything else still down reads
    // Stationary until it moves again.
    if (_touch.phase == TouchPhase::Ended || _touch.phase == TouchPhase::Canceled)
        _touchActive = false;
    else
        _touch.phase = TouchPhase::Stationary;
}

void Input::KeyPressed(KeyCode key) {
    const auto i = static_cast<size_t>(key);
    // A negative code turns into a huge index here, so one comparison rejects both ends.
    if (i >= kKeys || _held[i]) return; // key repeat is not a new press
    _held[i] = true;
    _down[i] = true;
    _anyDown = true;
    _lastDevice = InputDevice::Keyboard;
}

void Input::PadPressed(PadButton button) {
    const int i = PadIndex(button);
    // PadIndex gives -1 for an unknown button.
    if (i < 0 || _padHeld[i]) return;
    _padHeld[i] = true;
    _padDown[i] = true;
    _anyPadDown = true;
    _lastDevice = InputDevice::Pad;
}

void Input::PadReleased(PadButton button) {
    const int i = PadIndex(button);
    if (i >= 0) _padHeld[i] = false;
}

void Input::KeyReleased(KeyCode key) {
    const auto i = static_cast<size_t>(key);
    // A release with no press on record is ignored, so a key let go after Reset does not report up
    // twice.
    if (i >= kKeys || !_held[i]) return;
    _held[i] = false;
    _up[i] = true;
}

void Input::MousePressed(int button, glm::vec2 position) {
    // The position counts even if the button is unknown or already held.
    _mousePosition = position;
    if (!InRange(button) || _mouseHeld[button]) return;
    _lastDevice = InputDevice::Pointer;
    _mouseHeld[button] = true;
    _mouseDown[button] = true;
}

void Input::MouseReleased(int button, glm::vec2 position) {
    _mousePosition = position;
    if (!InRange(button) || !_mouseHeld[button]) return;
    _mouseHeld[button] = false;
    _mouseUp[button] = true;
}

void Input::TouchBegan(int64_t fingerId, glm::vec2 position) {
    // Another finger is turned away while one is down, but a touch that has ended gives up its
    // place at once, before BeginFrame clears it.
    if (_touchActive && _touch.phase != TouchPhase::Ended && _touch.phase != TouchPhase::Canceled) return;
    _touch = Touch{fingerId, position, TouchPhase::Began};
    _lastDevice = InputDevice::Pointer;
    _touchActive = true;
}

void Input::TouchMoved(int64_t fingerId, glm::vec2 position) {
    if (!_touchActive || _touch.fingerId != fingerId) return;
    _touch.position = position;
    // A touch that began this frame keeps Began, so the press is never lost.
    if (_touch.phase != TouchPhase::Began) _touch.phase = TouchPhase::Moved;
}

void Input::TouchEnded(int64_t fingerId, glm::vec2 position, bool canceled) {
    if (!_touchActive || _touch.fingerId != fingerId) return;
    _touch.position = position;
    // The touch stays active so that the game can read its end; the next BeginFrame removes it.
    _touch.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
}

// Held keys and mouse buttons report up as if released, and a touch is canceled. Pad buttons just
// drop, having no up flags.
void Input::Reset() {
    for (size_t i = 0; i < kKeys; ++i)
        if (_held[i]) {
            _held[i] = false;
            _up[i] = true;
        }
    for (int b = 0; b < kMouseButtons; ++b)
        if (_mouseHeld[b]) {
            _mouseHeld[b] = false;
            _mouseUp[b] = true;
        }
    if (_touchActive) _touch.phase = TouchPhase::Canceled;
    _padHeld.fill(false);
}

} // namespace eng
