/*
 * Keeps a button's state in a few flags and shows it through the pages of its controller. Touch
 * handlers and setters change the flags, then UpdateState picks the page. ConstructExtension finds
 * the controller and reads the item's "button" section; Setup reads the same section from the
 * description of one placed button, and ReadButtonFields lets values missing there stand as they
 * were.
 */
#include "uikit/GButton.h"

#include <nlohmann/json.hpp>

#include "uikit/BuildContext.h"
#include "uikit/Controller.h"
#include "uikit/JsonFields.h"
#include "uikit/UIConfig.h"

namespace uikit {

// With touches on children off, HitTest returns the button itself anywhere inside its bounds, even
// when it is not opaque.
GButton::GButton() { SetTouchChildren(false); }

void GButton::SetSelected(bool selected) {
    if (_mode == ButtonMode::Common) return;
    _selected = selected;
    UpdateState();
}

void GButton::SetEnabled(bool enabled) {
    _enabled = enabled;
    SetGrayed(!enabled);
    SetTouchable(enabled);
    // Press and roll-over are forgotten here, so enabling the button again does not bring back an
    // old "down" or "over" page.
    if (!enabled) _down = _over = false;
    UpdateState();
}

void GButton::SetText(std::string_view title) {
    _title = std::string(title);
    if (GObject* t = GetChild("title")) t->SetText(title);
}

void GButton::SetIcon(std::string_view icon) {
    _icon = std::string(icon);
    if (GObject* i = GetChild("icon")) i->SetIcon(icon);
}

void GButton::UpdateState() {
    if (!_buttonController) return;
    // Tries the exact page, then the fallback. A selected button held down on an item without
    // "selectedDown" shows "selected"; if neither page exists, the current one stays.
    auto page = [&](const char* name, const char* fallback) {
        int index = _buttonController->GetPageIndex(name);
        if (index < 0) index = _buttonController->GetPageIndex(fallback);
        if (index >= 0) _buttonController->SetSelectedIndex(index);
    };
    if (!_enabled) page("disabled", "up");
    else if (_down) page(_selected ? "selectedDown" : "down", _selected ? "selected" : "down");
    else if (_over) page(_selected ? "selectedOver" : "over", _selected ? "selected" : "up");
    else page(_selected ? "selected" : "up", "up");
}

void GButton::HandleTouchBegin(EventContext&) {
    _down = true;
    UpdateState();
}

void GButton::HandleTouchEnd(EventContext&) {
    _down = false;
    UpdateState();
}

void GButton::HandleClick(EventContext& context) {
    if (!_enabled) return;
    UIConfig::PlaySound(_sound.empty() ? UIConfig::ButtonSound() : _sound, _soundVolume);
    // A check button toggles both ways, but a tap can only turn a radio button on.
    if (_mode == ButtonMode::Check || (_mode == ButtonMode::Radio && !_selected)) {
        _selected = !_selected;
        UpdateState();
        // The copy lets onChanged see this button as sender while the caller's click context stays
        // unchanged.
        EventContext changed = context;
        changed.sender = this;
        onChanged.Call(changed);
    }
}

void GButton::HandleRollOver(EventContext&) {
    _over = true;
    UpdateState();
}

void GButton::HandleRollOut(EventContext&) {
    _over = false;
    UpdateState();
}

void GButton::ReadButtonFields(const nlohmann::json& s, BuildContext& context) {
    const std::string where = Where(context, Name());
    // The current mode is the default, so a section without "mode" keeps it.
    std::string mode = fields::String(s, "mode", _mode == ButtonMode::Check ? "check" : _mode == ButtonMode::Radio ? "radio" : "common", where);
    _mode = mode == "check" ? ButtonMode::Check : mode == "radio" ? ButtonMode::Radio : ButtonMode::Common;
    if (s.contains("title")) SetText(fields::String(s, "title", "", where));
    if (s.contains("icon")) SetIcon(fields::String(s, "icon", "", where));
    _sound = fields::String(s, "sound", _sound, where);
    _soundVolume = fields::Float(s, "volume", _soundVolume, where);
    // Needs the mode read above, since a common button cannot be selected. The flag is set without
    // a page change; both callers run UpdateState afterwards.
    if (s.contains("selected")) _selected = fields::Bool(s, "selected", false, where) && _mode != ButtonMode::Common;
    if (s.contains("enabled")) SetEnabled(fields::Bool(s, "enabled", true, where));
}

void GButton::ConstructExtension(const nlohmann::json& d, BuildContext& context) {
    // Must come before the fields are read, because SetEnabled calls UpdateState, which does
    // nothing without the controller.
    _buttonController = GetController("button");
    if (GObject* t = GetChild("title")) _title = t->Text();
    if (GObject* i = GetChild("icon")) _icon = i->Icon();
    if (auto it = d.find("button"); it != d.end()) ReadButtonFields(*it, context);
    UpdateState();
}

void GButton::Setup(const nlohmann::json& d, BuildContext& context) {
    GComponent::Setup(d, context);
    if (auto it = d.find("button"); it != d.end()) {
        ReadButtonFields(*it, context);
        UpdateState();
    }
}

} // namespace uikit
