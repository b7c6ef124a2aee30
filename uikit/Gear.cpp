/*
 * Pushes the state for the controller's selected page onto an object. CaptureDefault must run
 * before Apply is needed on a page without its own value, because Apply falls back to what it
 * stored.
 */
#include "uikit/Gear.h"

#include "uikit/Controller.h"
#include "uikit/GObject.h"

namespace uikit {

void Gear::CaptureDefault(const GObject& o) {
    switch (_kind) {
    case GearKind::Position: _default.vec = o.Position(); break;
    case GearKind::Size: _default.vec = o.Size(); break;
    case GearKind::Look: _default.look = {o.Alpha(), o.Rotation(), o.Grayed()}; break;
    case GearKind::Text: _default.text = o.Text(); break;
    case GearKind::Icon: _default.text = o.Icon(); break;
    case GearKind::Display: break;
    }
}

bool Gear::Shown() const {
    return _displayPages.count(_controller->SelectedPage()) > 0;
}

void Gear::Apply(GObject& o) const {
    // Display has no stored value: being in the page set decides, so an empty set hides the object
    // on every page.
    if (_kind == GearKind::Display) {
        o.SetGearVisible(Shown());
        return;
    }
    auto it = _values.find(_controller->SelectedPage());
    // With a default position of (10, 20) and a value only for page "1", page "0" puts the object
    // back at (10, 20).
    const GearValue& v = it != _values.end() ? it->second : _default;
    switch (_kind) {
    case GearKind::Position: o.SetPosition(v.vec.x, v.vec.y); break;
    case GearKind::Size: o.SetSize(v.vec.x, v.vec.y); break;
    case GearKind::Look:
        o.SetAlpha(v.look.alpha);
        o.SetRotation(v.look.rotation);
        o.SetGrayed(v.look.grayed);
        break;
    case GearKind::Text: o.SetText(v.text); break;
    case GearKind::Icon: o.SetIcon(v.text); break;
    case GearKind::Display: break;
    }
}

} // namespace uikit
