/*
 * Creates the Lobby level-edit component and binds its input fields, change button and position
 * label; UIGameMain embeds it as leveEditCom.
 */
#include "game/ui/framework/lobby/UILevelEditCom.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "uikit/GButton.h"
#include "uikit/GTextField.h"
#include "uikit/GTextInput.h"

UILevelEditCom::UILevelEditCom() = default;

UILevelEditCom::~UILevelEditCom() = default;

std::unique_ptr<UILevelEditCom> UILevelEditCom::CreateInstance() {
    return UIBind::Create<UILevelEditCom>("Lobby", "LevelEditCom");
}

void UILevelEditCom::OnConstruct() {
    uikit::GComponent::OnConstruct();
    // Level, coin and skin are GTextInput despite the lbl prefix, while lblPosZ is a plain
    // GTextField; the template type decides which interface callers get.
    lblLevel = UIBind::Child<uikit::GTextInput>(*this, "lblLevel");
    btnChange = UIBind::Child<uikit::GButton>(*this, "btnChange");
    lblCoin = UIBind::Child<uikit::GTextInput>(*this, "lblCoin");
    lblSkin = UIBind::Child<uikit::GTextInput>(*this, "lblSkin");
    lblPosZ = UIBind::Child<uikit::GTextField>(*this, "lblPosZ");
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
