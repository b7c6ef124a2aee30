#pragma once
// One speed-upgrade offer of the race screen: the shape, the level it buys and its price,
// paid with coins, or with a rewarded video when the player is short of coins. A new offer
// in the same place hides the old one and shows itself.
#include <memory>

#include "game/progress/SpeedUpgradeData.h"
#include "game/ui/framework/lobby/UIShapeSpeedUpgradeComBase.h"

class UIShapeSpeedUpgradeCom : public UIShapeSpeedUpgradeComBase {
public:
    static constexpr const char* VIDEO_SCENE = "scn_video_level";
    // A video is offered from this level on, to a player short of coins.
    static constexpr int VIDEO_MIN_LEVEL = 3;

    static std::unique_ptr<UIShapeSpeedUpgradeCom> CreateInstance();

    UIShapeSpeedUpgradeCom();
    ~UIShapeSpeedUpgradeCom() override;

    void SetPlayerUpgradeInfo(int index, const SpeedUpgradeData* data);
    void ShowComItem();
    void OneEffectHideComplete();
    void OnUseCoinToUpgrade();
    void OnUseVideoToUpgrade();
    void OnClickBgImg();

    // What the close of the video does; needs nothing of the item, which may have gone.
    static void OnUpgradeVideoClose(const SpeedUpgradeData& data, int index, bool isReward);

    const SpeedUpgradeData* UpgradeData() const { return _upgradeData; }
    int itemIndex = -1;

protected:
    void OnConstruct() override;

private:
    const SpeedUpgradeData* _upgradeData = nullptr;
};
