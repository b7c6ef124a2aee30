#include "uikit/StageInput.h"

#include <string>

#include "engine/platform/Input.h"
#include "uikit/GRoot.h"
#include "uikit/GTextInput.h"

namespace uikit {

namespace {
constexpr int kTouchId = 0, kMouseId = 1;
}

void StageInput::Pump(GRoot& root, const eng::Input& in) {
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
    if (!in.AnyKeyDown()) return;
    const bool typing = root.Focus() != nullptr;
    const bool shift = in.GetKey(eng::KeyCode::LeftShift) || in.GetKey(eng::KeyCode::RightShift);
    for (int k = 1; k < static_cast<int>(eng::KeyCode::Count); ++k) {
        if (!in.GetKeyDown(static_cast<eng::KeyCode>(k))) continue;
        const bool printable = (k >= '0' && k <= '9') || (k >= 'a' && k <= 'z') || k == ' ' || k == '-';
        if (typing && printable) {
            char c = static_cast<char>(k);
            if (shift && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            root.TypeText(std::string(1, c));
        } else {
            root.KeyDown(k);
        }
    }
}

} // namespace uikit
