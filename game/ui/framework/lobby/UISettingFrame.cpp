/*
 * Builds the settings frame by looking up two controllers and five children by name, three of the
 * children as this project's own classes.
 */
#include "game/ui/framework/lobby/UISettingFrame.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "game/ui/framework/lobby/UILanguageBtn.h"
#include "game/ui/framework/lobby/UIMusicBtn.h"
#include "game/ui/framework/lobby/UIWindowBase.h"
#include "uikit/Controller.h"
#include "uikit/GButton.h"
#include "uikit/GGraph.h"

UISettingFrame::UISettingFrame() = default;

UISettingFrame::~UISettingFrame() = default;

std::unique_ptr<UISettingFrame> UISettingFrame::CreateInstance() {
    return UIBind::Create<UISettingFrame>("Lobby", "SettingFrame");
}

void UISettingFrame::OnConstruct() {
    uikit::GComponent::OnConstruct();
    ctrlPfSize = UIBind::Controller(*this, "ctrlPfSize");
    ctrlPfPos = UIBind::Controller(*this, "ctrlPfPos");
    imgBg = UIBind::Child<uikit::GGraph>(*this, "imgBg");
    frame = UIBind::Child<UIWindowBase>(*this, "frame");
    btnRate = UIBind::Child<uikit::GButton>(*this, "btnRate");
    // This button and the next are bound as their own classes, so parts bound inside them, such as
    // ctrlState of UIMusicBtn, can be reached from the frame.
    btnLanguage = UIBind::Child<UILanguageBtn>(*this, "btnLanguage");
    btnMusic = UIBind::Child<UIMusicBtn>(*this, "btnMusic");
    // The proxy receives the frame after its controllers and children are bound.
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
