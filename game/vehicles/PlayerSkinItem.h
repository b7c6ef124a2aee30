#pragma once
// One look of a vehicle (normal or an earned skin) on its own child object: its colours,
// its animator and the animation event that completes a shape change. Each may be absent.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/progress/GameTypes.h"

namespace eng {
class Animator;
}
class PlayerAniEvent;
class PlayerMaterialControl;

class PlayerSkinItem : public eng::Component {
public:
    static constexpr const char* DESTROY_ANI = "DestroyAni";
    static constexpr const char* START_CLIMB_ANI = "StartClimbAni";
    static constexpr const char* STOP_CLIMB_ANI = "StopClimbAni";
    static constexpr const char* IDLE_ANI = "IdleAni";

    static void RegisterType();

    void CreatePlayerMaterial(PlayerControlType ctrlType);
    void ChangeToOtherType();
    void StartClimbAni();
    void StopClimbAni();
    void StartIdleAni();
    // Lifts the visible model only; the physics body stays where it is.
    void MovePlayerShowUp(float upOffset);

    eng::Animator* PlayerAnimator() const;

protected:
    void Awake() override;

private:
    void PlayAni(const char* state);

    eng::Handle<PlayerMaterialControl> _materialCtrl;
    eng::Handle<eng::Animator> _playerAnimator;
    eng::Handle<PlayerAniEvent> _aniEvent;
};
