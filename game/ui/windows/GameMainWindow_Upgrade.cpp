// The race screen's speed-upgrade offers: up to three between races, each replaced in place
// by the next offer once bought.
#include <algorithm>

#include "game/app/Message.h"
#include "game/progress/KorvelModel.h"
#include "game/race/GameControl.h"
#include "game/ui/framework/lobby/UIGameMain.h"
#include "game/ui/framework/lobby/UIUpgradeSpeedFrame.h"
#include "game/ui/windows/GameMainWindow.h"
#include "game/ui/windows/UIShapeSpeedUpgradeCom.h"
#include "uikit/GList.h"

namespace {
uikit::GList* UpgradeList(UIGameMain* main) {
    return main && main->upgradeSpeedFrm ? main->upgradeSpeedFrm->lstPlayerUpgrade : nullptr;
}
} // namespace

void GameMainWindow::RefreshUpgradeSpeedList() {
    _lstRemovedOffer.clear();
    _lstSpeedUpgrade = KorvelModel::inst().GetCanUpgradeDataList();
    ShowPlayerUpgradeSpeed();
}

void GameMainWindow::ShowPlayerUpgradeSpeed() {
    uikit::GList* list = UpgradeList(_frmMain);
    if (_lstSpeedUpgrade.empty() || !list) return;
    _frmMain->upgradeSpeedFrm->SetVisible(true);
    _frmMain->upgradeSpeedFrm->SetTouchable(true);
    list->itemRenderer = [this](int index, uikit::GObject* item) { RenderPlayerUpgradeItem(index, item); };
    list->SetNumItems(static_cast<int>(_lstSpeedUpgrade.size()));
}

void GameMainWindow::RenderPlayerUpgradeItem(int index, uikit::GObject* item) {
    auto* offer = dynamic_cast<UIShapeSpeedUpgradeCom*>(item);
    if (offer && index >= 0 && index < static_cast<int>(_lstSpeedUpgrade.size()))
        offer->SetPlayerUpgradeInfo(index, _lstSpeedUpgrade[static_cast<size_t>(index)]);
}

void GameMainWindow::RemoveUpdateSpeedList() {
    uikit::GList* list = UpgradeList(_frmMain);
    if (!list) return;
    _frmMain->upgradeSpeedFrm->SetVisible(false);
    _frmMain->upgradeSpeedFrm->SetTouchable(false);
    list->SetNumItems(0);
}

std::vector<UIShapeSpeedUpgradeCom*> GameMainWindow::UpgradeItems() const {
    std::vector<UIShapeSpeedUpgradeCom*> items;
    if (uikit::GList* list = UpgradeList(_frmMain))
        for (int i = 0; i < list->NumItems(); ++i)
            if (auto* offer = dynamic_cast<UIShapeSpeedUpgradeCom*>(list->GetChildAt(i)))
                items.push_back(offer);
    return items;
}

void GameMainWindow::OnSpeedUpgradeEvent(const std::any& payload) {
    const int* index =
        Message::Payload<int>(payload, "@GameMainWindow->OnSpeedUpgradeEvent", "SPEED_UPGRADE");
    if (!index || *index < 0 || *index >= static_cast<int>(_lstSpeedUpgrade.size())) return;
    const auto at = _lstSpeedUpgrade.begin() + *index;
    const PlayerType shape = (*at)->playerType;
    // The racer waiting at the start races with what was bought, the last offer too.
    if (GameControl* control = GameControl::inst()) control->UpdateCurPlayerSpeedRate(shape);
    const auto fresh = KorvelModel::inst().GetCanUpgradeDataList();
    if (fresh.empty()) return RemoveUpdateSpeedList();
    if (fresh.size() < _lstSpeedUpgrade.size()) {
        // The bought offer goes for good; those after it move up and show their new places.
        // Kept until the next set-up: the item's own click may be what sent this.
        if (uikit::GList* list = UpgradeList(_frmMain))
            if (uikit::GObject* item = list->GetChildAt(*index))
                _lstRemovedOffer.push_back(list->RemoveChild(item));
        _lstSpeedUpgrade.erase(at);
    } else {
        auto next = std::find_if(fresh.begin(), fresh.end(), [&](const SpeedUpgradeData* offer) {
            return std::find(_lstSpeedUpgrade.begin(), _lstSpeedUpgrade.end(), offer) ==
                   _lstSpeedUpgrade.end();
        });
        if (next != fresh.end()) *at = *next;
    }
    ShowPlayerUpgradeSpeed();
}
