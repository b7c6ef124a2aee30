#pragma once
// Receives the skin's animation events. "OnPlayerAniDestroyEvent" fires when "DestroyAni"
// has finished and hands the racer over to the race, which puts the new shape in its place.
#include <string_view>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/scene/Component.h"
#include "game/progress/GameTypes.h"

class PlayerAniEvent : public eng::Component, public eng::AnimationEventReceiver {
public:
    static constexpr std::string_view DESTROY_EVENT = "OnPlayerAniDestroyEvent";

    static void RegisterType();

    void OnAnimationEvent(std::string_view function, int intParameter) override;
    // The parameter is part of the event's signature only.
    void OnPlayerAniDestroyEvent(int param);

    PlayerControlType CtrlType() const { return _ctrlType; }
    void SetCtrlType(PlayerControlType ctrlType) { _ctrlType = ctrlType; }

private:
    PlayerControlType _ctrlType = PlayerControlType::Normal;
};
