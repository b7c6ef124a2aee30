/*
 * Draws one upgrade offer and carries out its purchase. SetPlayerUpgradeInfo stores the offer and
 * ShowComItem draws it, choosing between coins and video; the page it leaves in ctrlUpgrade later
 * tells a tap which way to pay. Both ways end in UpgradePlayerSpeedLevel followed by SPEED_UPGRADE
 * with the item's index. The offer is held by pointer and not owned, so the data must live as long
 * as the item may draw or sell it.
 */
#include "game/ui/windows/UIShapeSpeedUpgradeCom.h"

#include <string>

#include "engine/core/Log.h"
#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/progress/KorvelModel.h"
#include "game/progress/SpeedUpgradeData.h"
#include "game/services/ADTrader.h"
#include "game/services/AdLabor.h"
#include "game/ui/framework/UIBind.h"
#include "game/ui/framework/lobby/UIUpgradeSpeedCoinBtn.h"
#include "game/ui/framework/lobby/UIUpgradeSpeedVideoBtn.h"
#include "game/ui/localisation/GameText.h"
#include "game/ui/windows/GameTool.h"
#include "uikit/Controller.h"
#include "uikit/GTextField.h"
#include "uikit/Transition.h"

std::unique_ptr<UIShapeSpeedUpgradeCom> UIShapeSpeedUpgradeCom::CreateInstance() {
    return UIBind::Create<UIShapeSpeedUpgradeCom>("Lobby", "ShapeSpeedUpgradeCom");
}

UIShapeSpeedUpgradeCom::UIShapeSpeedUpgradeCom() = default;

UIShapeSpeedUpgradeCom::~UIShapeSpeedUpgradeCom() = default;

void UIShapeSpeedUpgradeCom::OnConstruct() {
    UIShapeSpeedUpgradeComBase::OnConstruct();
    // The item is a button, whose parts take no touches of their own: a tap on its coin or
    // video button lands on the item, and pays as that button would.
    onClick.Add([this](uikit::EventContext&) { OnClickBgImg(); });
}

// The new offer is stored before the hide effect starts, so OneEffectHideComplete draws the new
// one when the effect ends. The effects are for a change of shape; a first offer is drawn
// directly, and so is the same shape at the same level, to refresh price and buttons. A null offer
// leaves the old drawing standing.
void UIShapeSpeedUpgradeCom::SetPlayerUpgradeInfo(int index, const SpeedUpgradeData* data) {
    const SpeedUpgradeData* shown = _upgradeData;
    itemIndex = index;
    _upgradeData = data;
    if (!shown || !data) return ShowComItem();
    if (shown->playerType == data->playerType) {
        if (shown->playerLevel == data->playerLevel) ShowComItem();
        return;
    }
    if (!tHide) return ShowComItem();
    tHide->Play([this] { OneEffectHideComplete(); });
}

void UIShapeSpeedUpgradeCom::OneEffectHideComplete() {
    ShowComItem();
    if (tShow) tShow->Play();
}

void UIShapeSpeedUpgradeCom::ShowComItem() {
    if (!_upgradeData) return;
    const KorvelModel& model = KorvelModel::inst();
    const bool videoReady = ADTrader::inst().IsAvaiable(VIDEO_SCENE);
    const PlayerType shape = _upgradeData->playerType;
    if (ctrlShape) ctrlShape->SetSelectedIndex(static_cast<int>(shape));
    if (ctrlSkin) ctrlSkin->SetSelectedIndex(static_cast<int>(model.GetShapeSkinType(shape)));
    if (lblLevel) lblLevel->SetText(GameText::Format(GameText::LEVEL(), _upgradeData->playerLevel));
    if (lblDesc) lblDesc->SetText(GameText::UPGRADE_SPEED());
    // Only a balance below the price is short; having exactly the price is enough.
    const bool isShort = model.GetCoin() < _upgradeData->needCoin;
    if (btnCoin) {
        const std::string price = std::to_string(_upgradeData->needCoin);
        if (btnCoin->lblCoin1) btnCoin->lblCoin1->SetText(price);
        if (btnCoin->lblCoin2) btnCoin->lblCoin2->SetText(price);
        if (btnCoin->ctrlCoin) btnCoin->ctrlCoin->SetSelectedIndex(isShort ? 1 : 0);
    }
    // With a price of 200, 150 coins, level 3 and a video ready, the video button takes the place
    // of the coin button. At level 2 the coin button stays, on its short-of-coins page, and a tap
    // brings the tip.
    const bool video = isShort && videoReady && model.GetLevel() >= VIDEO_MIN_LEVEL;
    if (btnCoin) btnCoin->SetVisible(!video);
    if (btnVideo) btnVideo->SetVisible(video);
    if (ctrlUpgrade) ctrlUpgrade->SetSelectedIndex(video ? 1 : 0);
}

void UIShapeSpeedUpgradeCom::OnUseCoinToUpgrade() {
    if (!_upgradeData) return;
    KorvelModel& model = KorvelModel::inst();
    // Asked again at the tap, because the balance may have changed since the item was drawn.
    if (model.GetCoin() < _upgradeData->needCoin) {
        GameTool::ShowGameTip(GameText::COMMON_14());
        return;
    }
    // Spending sends USE_COIN, which may fill this item anew; the offer is kept first.
    const SpeedUpgradeData data = *_upgradeData;
    const int index = itemIndex;
    model.UpgradePlayerSpeedLevel(data.playerType, data.playerLevel, data.needCoin);
    Message::Send(MsgType::SPEED_UPGRADE, index);
}

void UIShapeSpeedUpgradeCom::OnUseVideoToUpgrade() {
    if (!_upgradeData || !ADTrader::inst().IsAvaiable(VIDEO_SCENE)) return;
    // The offer and index are copied at the tap, so the reward goes to the offer the player chose
    // even if the item is refilled while the video plays.
    AdLabor::ShowVideoAd(VIDEO_SCENE, [data = *_upgradeData, index = itemIndex](bool isReward) {
        OnUpgradeVideoClose(data, index, isReward);
    });
}

void UIShapeSpeedUpgradeCom::OnUpgradeVideoClose(const SpeedUpgradeData& data, int index, bool isReward) {
    // A video that did not run to its end earns nothing.
    if (!isReward) {
        eng::Log::Info("@UIShapeSpeedUpgradeCom->OnUseVideoToUpgrade the video closed without its reward");
        GameTool::ShowGameTip(GameText::VIDEO_NO_REWARD());
        return;
    }
    // The price is 0 because the video has paid for the level.
    KorvelModel::inst().UpgradePlayerSpeedLevel(data.playerType, data.playerLevel, 0);
    Message::Send(MsgType::SPEED_UPGRADE, index);
}

// Follows the page drawn last, so the tap pays the way the player sees. Without the controller it
// falls back to coins.
void UIShapeSpeedUpgradeCom::OnClickBgImg() {
    if (ctrlUpgrade && ctrlUpgrade->SelectedIndex() == 1)
        OnUseVideoToUpgrade();
    else
        OnUseCoinToUpgrade();
}
