#pragma once
// One shape button of the race screen: it stands for one shape of the level, spins through
// the shapes before it lands on its own, changes the player's racer on a tap, stays marked
// as the last chosen, and shows the guide finger when the race points at its shape.
#include <any>
#include <cstdint>
#include <memory>

#include "game/progress/GameTypes.h"
#include "game/ui/framework/lobby/UIChangeShapeBtnBase.h"

class UIChangeShapeBtn : public UIChangeShapeBtnBase {
public:
    // Spin frames of the first button, and how many more each later button spins.
    static constexpr int SPIN_STEPS = 10;
    static constexpr int SPIN_STEPS_PER_INDEX = 4;
    static constexpr float SPIN_INTERVAL = 0.1f;
    // The number keys 1 to 9 choose the first nine buttons.
    static constexpr int KEY_HINT_CNT = 9;
    // A pad's face buttons, then its shoulder buttons, choose the first six.
    static constexpr int PAD_HINT_CNT = 6;
    static constexpr const char* PAD_GLYPHS[PAD_HINT_CNT] = {"A", "B", "X", "Y", "LB", "RB"};

    static std::unique_ptr<UIChangeShapeBtn> CreateInstance();

    UIChangeShapeBtn();
    ~UIChangeShapeBtn() override;

    void SetChangeType(int index, PlayerType shape, bool showEffect, bool isEnd);
    PlayerType ChangePlayerType() const { return _changePlayerType; }
    bool Spinning() const { return _effectTimer != 0; }
    // What a tap on the button does; the number key of the button does the same.
    void OnClickChangeShapeBtn();
    // Ends the spin where it stands (the race is over before the button landed).
    void StopEffect();
    // The badge shows the pad's button for this place while a pad is in use, else the number key.
    void ShowKeyHint(bool pad);

protected:
    void OnConstruct() override;

private:
    void OnChangeShapeEvent(const std::any& payload);
    void OnChangeGuideEvent(const std::any& payload);
    void OnShowChangeShapeEffect();
    void ShowShape(PlayerType shape);

    PlayerType _changePlayerType = PlayerType::None;
    int _index = 0;
    int _showEffectCnt = 0;
    int _showShapeId = 0;
    bool _isPlaySound = false;
    uint32_t _effectTimer = 0;
    bool _subscribed = false;
};
