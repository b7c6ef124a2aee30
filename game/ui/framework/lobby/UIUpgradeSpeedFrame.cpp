/*
 * Creates the speed upgrade frame and binds its list by name.
 */
#include "game/ui/framework/lobby/UIUpgradeSpeedFrame.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "uikit/GList.h"

UIUpgradeSpeedFrame::UIUpgradeSpeedFrame() = default;

UIUpgradeSpeedFrame::~UIUpgradeSpeedFrame() = default;

std::unique_ptr<UIUpgradeSpeedFrame> UIUpgradeSpeedFrame::CreateInstance() {
    return UIBind::Create<UIUpgradeSpeedFrame>("Lobby", "UpgradeSpeedFrame");
}

void UIUpgradeSpeedFrame::OnConstruct() {
    uikit::GComponent::OnConstruct();
    // Only the list itself is bound; its items are neither created nor filled in this class.
    lstPlayerUpgrade = UIBind::Child<uikit::GList>(*this, "lstPlayerUpgrade");
    // Built after the list pointer is set.
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
