/*
 * Translates one frame of engine input into calls on the root: pointer first, then pad, then
 * keyboard. The two flags remember across frames whether a press was passed on, so that a release
 * is sent only for a press the root has seen. Pump is meant to run once per frame, since it reads
 * the pressed-this-frame state.
 */
#include "uikit/StageInput.h"

#include <string>

#include "engine/platform/Input.h"
#include "uikit/GRoot.h"
#include "uikit/GTextInput.h"

namespace uikit {

namespace {
// Separate ids let the root tell the finger from the mouse.
constexpr int kTouchId = 0, kMouseId = 1;
}

void StageInput::Pump(GRoot& root, const eng::Input& in) {
    // While a finger is present the mouse is not read at all.
    if (in.TouchCount() > 0) {
        const eng::Touch& t = in.GetTouch();
        Vec2 p{t.position.x, t.position.y};
        switch (t.phase) {
        case eng::TouchPhase::Began: root.TouchBegin(p, kTouchId), _touchDown = true; break;
        case eng::TouchPhase::Moved: root.TouchMove(p, kTouchId); break;
        case eng::TouchPhase::Ended:
        case eng::TouchPhase::Canceled:
            if (_touchDown) root.TouchEnd(p, kTouchId);
            _touchDown = false;
            break;
        case eng::TouchPhase::Stationary: break;
        }
    } else {
        Vec2 m{in.MousePosition().x, in.MousePosition().y};
        if (in.GetMouseButtonDown(0)) root.TouchBegin(m, kMouseId), _mouseDown = true;
        else if (_mouseDown && in.GetMouseButtonUp(0)) root.TouchEnd(m, kMouseId), _mouseDown = false;
        else if (_mouseDown) root.TouchMove(m, kMouseId);
        else root.MouseMove(m);
    }
    // The focus mark follows the device used last, so it goes away when the player leaves the pad.
    root.SetPadFocusShown(in.LastDevice() == eng::InputDevice::Pad);
    if (in.AnyPadButtonDown()) PumpPad(root, in);
    // The pad is handled above this return, so a frame without a key press still serves it.
    if (!in.AnyKeyDown()) return;
    // Read once before the loop: all keys of this frame take the same route, even if one of them
    // moves the focus.
    const bool typing = root.Focus() != nullptr;
    const bool shift = in.GetKey(eng::KeyCode::LeftShift) || in.GetKey(eng::KeyCode::RightShift);
    for (int k = 1; k < static_cast<int>(eng::KeyCode::Count); ++k) {
        if (!in.GetKeyDown(static_cast<eng::KeyCode>(k))) continue;
        // Relies on the key codes of these keys being their ASCII characters.
        const bool printable = (k >= '0' && k <= '9') || (k >= 'a' && k <= 'z') || k == ' ' || k == '-';
        if (typing && printable) {
            char c = static_cast<char>(k);
            // Only letters change with shift: 'a' is 97, and 97 - 97 + 65 gives 65, 'A'. Digits
            // and minus stay as they are.
            if (shift && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            root.TypeText(std::string(1, c));
        } else {
            root.KeyDown(k);
        }
    }
}

void StageInput::PumpPad(GRoot& root, const eng::Input& in) {
    for (int b = 0; b < static_cast<int>(eng::PadButton::Count); ++b) {
        const auto button = static_cast<eng::PadButton>(b);
        // KeyDown returning true means the pad key was taken, and the default action below is
        // skipped.
        if (!in.GetPadButtonDown(button) || root.KeyDown(eng::PadKey(button))) continue;
        switch (button) {
        case eng::PadButton::DpadUp: root.MovePadFocus(0, -1); break;
        case eng::PadButton::DpadDown: root.MovePadFocus(0, 1); break;
        case eng::PadButton::DpadLeft: root.MovePadFocus(-1, 0); break;
        case eng::PadButton::DpadRight: root.MovePadFocus(1, 0); break;
        case eng::PadButton::A:
            // Return is sent only if no focused object took the press.
            if (!root.PressPadFocus()) root.KeyDown(static_cast<int>(eng::KeyCode::Return));
            break;
        case eng::PadButton::Start: root.KeyDown(static_cast<int>(eng::KeyCode::Return)); break;
        case eng::PadButton::B:
        case eng::PadButton::Back: root.KeyDown(static_cast<int>(eng::KeyCode::Escape)); break;
        default: break;
        }
    }
}

} // namespace uikit
