#pragma once
// A button: press, roll-over, enabled/grayed, and selection for check and radio buttons.
// If its item has a controller named "button", the button drives its pages ("up",
// "down", "over", "selected", "disabled") from its state. Its children never take touches.
#include <string>

#include "uikit/GComponent.h"

namespace uikit {

enum class ButtonMode { Common, Check, Radio };

class GButton : public GComponent {
public:
    GButton();

    ButtonMode Mode() const { return _mode; }
    void SetMode(ButtonMode mode) { _mode = mode; }
    bool Selected() const { return _selected; }
    // Fires onChanged when it changes through a tap, not when set by code.
    void SetSelected(bool selected);
    bool Enabled() const { return _enabled; }
    // A disabled button is grayed and lets touches through.
    void SetEnabled(bool enabled);
    bool Down() const { return _down; }
    bool Over() const { return _over; }

    std::string Text() const override { return _title; }
    void SetText(std::string_view title) override;
    std::string Icon() const override { return _icon; }
    void SetIcon(std::string_view icon) override;
    // Empty: the global button sound.
    void SetSound(std::string sound, float volume = 1.0f) { _sound = std::move(sound), _soundVolume = volume; }
    const std::string& Sound() const { return _sound; }

    void HandleTouchBegin(EventContext& context) override;
    void HandleTouchEnd(EventContext& context) override;
    void HandleClick(EventContext& context) override;
    void HandleRollOver(EventContext& context) override;
    void HandleRollOut(EventContext& context) override;
    void Setup(const nlohmann::json& desc, BuildContext& context) override;

    EventListener onChanged; // selection changed by a tap

protected:
    void ConstructExtension(const nlohmann::json& itemDesc, BuildContext& context) override;

private:
    void UpdateState();
    void ReadButtonFields(const nlohmann::json& section, BuildContext& context);

    ButtonMode _mode = ButtonMode::Common;
    bool _selected = false, _enabled = true, _down = false, _over = false;
    std::string _title, _icon, _sound;
    float _soundVolume = 1.0f;
    Controller* _buttonController = nullptr;
};

} // namespace uikit
