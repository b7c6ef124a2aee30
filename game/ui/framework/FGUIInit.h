#pragma once
// The UI start-up component of the first scene: sets the toolkit's global options, makes
// "Sound/button_click" the button sound, and follows the mute switches.
#include <any>

#include "engine/scene/Component.h"

class FGUIInit : public eng::Component {
public:
    static constexpr const char* BUTTON_SOUND = "Sound/button_click";
    static FGUIInit* inst() { return _inst; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnMuteUpdate(const std::any& payload);

    static FGUIInit* _inst;
    bool _subscribed = false;
};
