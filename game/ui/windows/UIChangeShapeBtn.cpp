/*
 * Shows one shape button, from its first fill to a tap. SetChangeType gives it a place and a
 * shape, then either draws that shape at once or starts a repeating timer whose ticks run through
 * the shapes until ShowShape draws the final one. A tap asks GameControl for the change and then
 * sends CHANGE_SHAPE, which every constructed button hears, so the one chosen before drops its
 * mark without the buttons knowing each other. CHANGE_GUIDE moves the finger by the same
 * comparison with the button's own shape.
 */
#include "game/ui/windows/UIChangeShapeBtn.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/platform/Input.h"
#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/app/SoundTool.h"
#include "game/app/TimeManager.h"
#include "game/progress/KorvelModel.h"
#include "game/race/GameControl.h"
#include "game/ui/framework/UIBind.h"
#include "game/ui/framework/lobby/UIGuideFingerCom.h"
#include "uikit/Controller.h"
#include "uikit/GTextField.h"

namespace {
// The values 1 to Max - 1 count as shapes: were Max 8, there would be 7.
constexpr int kShapeCount = static_cast<int>(PlayerType::Max) - 1;
// The desktop build has a keyboard: each button shows its number key.
#ifdef __ANDROID__
constexpr bool kShowKeyHints = false;
#else
constexpr bool kShowKeyHints = true;
#endif

void SelectPage(uikit::Controller* controller, int page) {
    if (controller) controller->SetSelectedIndex(page);
}
} // namespace

std::unique_ptr<UIChangeShapeBtn> UIChangeShapeBtn::CreateInstance() {
    return UIBind::Create<UIChangeShapeBtn>("Lobby", "ChangeShapeBtn");
}

UIChangeShapeBtn::UIChangeShapeBtn() = default;

// The timer goes first because its callback is bound to this object. _subscribed is set only in
// OnConstruct, so a button that never got that far has no listeners to take off.
UIChangeShapeBtn::~UIChangeShapeBtn() {
    StopEffect();
    if (!_subscribed) return;
    Message::RemoveListener(MsgType::CHANGE_SHAPE,
                            Listener::Bind(this, &UIChangeShapeBtn::OnChangeShapeEvent));
    Message::RemoveListener(MsgType::CHANGE_GUIDE,
                            Listener::Bind(this, &UIChangeShapeBtn::OnChangeGuideEvent));
}

void UIChangeShapeBtn::OnConstruct() {
    UIChangeShapeBtnBase::OnConstruct();
    onClick.Add([this](uikit::EventContext&) { OnClickChangeShapeBtn(); });
    Message::AddListener(MsgType::CHANGE_SHAPE, Listener::Bind(this, &UIChangeShapeBtn::OnChangeShapeEvent));
    Message::AddListener(MsgType::CHANGE_GUIDE, Listener::Bind(this, &UIChangeShapeBtn::OnChangeGuideEvent));
    _subscribed = true;
}

// The test on _changePlayerType needs the old value, so the new shape is stored only at the end.
// StopEffect runs before a new timer is added; otherwise a refill during a spin would leave two
// timers counting down together. The spin grows with the place: index 0 shows 10 shapes and index
// 2 shows 2 * 4 + 10 = 18, landing on the tick after, so the buttons settle from first to last.
void UIChangeShapeBtn::SetChangeType(int index, PlayerType shape, bool showEffect, bool isEnd) {
    SelectPage(ctrlState, 0);
    _isPlaySound = isEnd;
    _index = index;
    ShowKeyHint(eng::Input::Main().LastDevice() == eng::InputDevice::Pad);
    StopEffect();
    // A button the list kept from an earlier race shows its new shape at once.
    if (!showEffect || _changePlayerType != PlayerType::None) {
        ShowShape(shape);
    } else {
        _effectTimer = TimeManager::Add(
            SPIN_INTERVAL, TimerCallback::Bind(this, &UIChangeShapeBtn::OnShowChangeShapeEffect), true, this);
        _showEffectCnt = index * SPIN_STEPS_PER_INDEX + SPIN_STEPS;
        _showShapeId = eng::Random::Range(0, kShapeCount);
    }
    _changePlayerType = shape;
}

// Reads _index, so it must follow its assignment. At index 7 a pad has no glyph and the badge is
// hidden, while the desktop keyboard shows "8". The PAD_HINT_CNT test also keeps the glyph lookup
// inside its table.
void UIChangeShapeBtn::ShowKeyHint(bool pad) {
    // A pad can be plugged into a phone too; the number keys only on the desktop.
    const bool hasKey = pad ? _index < PAD_HINT_CNT : kShowKeyHints && _index < KEY_HINT_CNT;
    SelectPage(ctrlKey, hasKey ? 1 : 0);
    if (!lblKey || !hasKey) return;
    lblKey->SetText(pad ? PAD_GLYPHS[_index] : std::to_string(_index + 1));
}

void UIChangeShapeBtn::OnShowChangeShapeEffect() {
    if (_showEffectCnt <= 0) {
        ShowShape(_changePlayerType);
        StopEffect();
        return;
    }
    // The tick belongs to the count-down before the start; buttons still spinning after it are silent.
    GameControl* control = GameControl::inst();
    if (_isPlaySound && control && control->GameState() == GameProcessState::WaitStart)
        SoundTool::inst().PlaySoundEffect("Sound/du");
    // The remainder wraps the running id and the + 1 skips value 0: with 7 shapes, id 6 gives
    // shape 7 and id 7 gives shape 1.
    ShowShape(static_cast<PlayerType>(_showShapeId % kShapeCount + 1));
    --_showEffectCnt;
    ++_showShapeId;
}

void UIChangeShapeBtn::ShowShape(PlayerType shape) {
    SelectPage(ctrlShape, static_cast<int>(shape));
    SelectPage(ctrlSkin, static_cast<int>(KorvelModel::inst().GetShapeSkinType(shape)));
}

// Leaves the shape on view as it is. The handle must return to 0, since Spinning() and the next
// StopEffect take any other value for a live timer.
void UIChangeShapeBtn::StopEffect() {
    if (_effectTimer) TimeManager::Remove(_effectTimer);
    _effectTimer = 0;
}

// A tap during the spin already chooses the final shape, because SetChangeType stores it before
// the first tick. The button also hears its own message, but keeps page 1 as the shape matches.
void UIChangeShapeBtn::OnClickChangeShapeBtn() {
    if (_changePlayerType == PlayerType::None) return;
    if (GameControl* control = GameControl::inst())
        control->ChangePlayerToOther(PlayerControlType::Normal, _changePlayerType);
    SelectPage(ctrlState, 1);
    Message::Send(MsgType::CHANGE_SHAPE, _changePlayerType);
}

void UIChangeShapeBtn::OnChangeShapeEvent(const std::any& payload) {
    const PlayerType* shape =
        Message::Payload<PlayerType>(payload, "@UIChangeShapeBtn->OnChangeShapeEvent", "CHANGE_SHAPE");
    if (!shape) return;
    // Any choice hides the finger, even one of a shape it was not pointing at.
    if (guideFinger) guideFinger->SetVisible(false);
    if (*shape != _changePlayerType) SelectPage(ctrlState, 0);
}

void UIChangeShapeBtn::OnChangeGuideEvent(const std::any& payload) {
    const PlayerType* shape =
        Message::Payload<PlayerType>(payload, "@UIChangeShapeBtn->OnChangeGuideEvent", "CHANGE_GUIDE");
    if (!shape || !guideFinger) return;
    guideFinger->SetVisible(*shape == _changePlayerType);
}
