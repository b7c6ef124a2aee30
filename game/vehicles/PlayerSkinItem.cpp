/*
 * Fronts one vehicle look: Awake finds the sibling components, and the other methods forward
 * colours, racer type and animation states to them. Each use resolves its handle again, so an
 * absent component drops just its own part of the work.
 */
#include "game/vehicles/PlayerSkinItem.h"

#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/vehicles/PlayerAniEvent.h"
#include "game/vehicles/PlayerMaterialControl.h"

void PlayerSkinItem::RegisterType() { eng::ComponentRegistry::Main().Register<PlayerSkinItem>("PlayerSkinItem"); }

void PlayerSkinItem::Awake() {
    _materialCtrl = GetComponent<PlayerMaterialControl>();
    _playerAnimator = GetComponent<eng::Animator>();
    _aniEvent = GetComponent<PlayerAniEvent>();
}

void PlayerSkinItem::CreatePlayerMaterial(PlayerControlType ctrlType) {
    if (auto* materialCtrl = _materialCtrl.Get()) materialCtrl->CreatePlayerMaterial(ctrlType);
    // The event component gets the racer type even when the skin has no material control.
    if (auto* aniEvent = _aniEvent.Get()) aniEvent->SetCtrlType(ctrlType);
}

void PlayerSkinItem::ChangeToOtherType() { PlayAni(DESTROY_ANI); }
void PlayerSkinItem::StartClimbAni() { PlayAni(START_CLIMB_ANI); }
void PlayerSkinItem::StopClimbAni() { PlayAni(STOP_CLIMB_ANI); }
void PlayerSkinItem::StartIdleAni() { PlayAni(IDLE_ANI); }

void PlayerSkinItem::MovePlayerShowUp(float upOffset) {
    // Offsets add up, since each call starts from the current position: 0.5 twice lifts by 1.
    auto& transform = GetTransform();
    glm::vec3 position = transform.Position();
    position.y += upOffset;
    transform.SetPosition(position);
}

void PlayerSkinItem::PlayAni(const char* state) {
    if (auto* animator = _playerAnimator.Get()) animator->Play(state);
}

eng::Animator* PlayerSkinItem::PlayerAnimator() const { return _playerAnimator.Get(); }
