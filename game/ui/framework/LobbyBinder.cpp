/*
 * Ties the component classes of the Lobby package to their package items, one factory registration
 * per class, keyed by the URL constant the class carries. WinTool runs it while registering the
 * Lobby windows and also passes it on to WindowManager together with each of them. It has to run
 * before a Lobby item is built, because UIBind::Create casts the built object to its class and
 * gives back null when the cast fails. WinTool::ResetInstance clears the factory's extensions, so
 * the bindings have to be made again after a reset.
 */
#include "game/ui/framework/LobbyBinder.h"

#include "uikit/ObjectFactory.h"
#include "game/ui/framework/lobby/UIChangeShapeBtn.h"
#include "game/ui/framework/lobby/UICoinMoveFrame.h"
#include "game/ui/framework/lobby/UIContactUsFrame.h"
#include "game/ui/framework/lobby/UIFakeBannerBg.h"
#include "game/ui/framework/lobby/UIFakeBannerFrame.h"
#include "game/ui/framework/lobby/UIFinishCoinInfoCom.h"
#include "game/ui/framework/lobby/UIFinishCoinRateCom.h"
#include "game/ui/framework/lobby/UIFinishFrame.h"
#include "game/ui/framework/lobby/UIFinishGetCom.h"
#include "game/ui/framework/lobby/UIFinishVideoAdBtn.h"
#include "game/ui/framework/lobby/UIGameLobbyFrame.h"
#include "game/ui/framework/lobby/UIGameMain.h"
#include "game/ui/framework/lobby/UIGameProcessFrame.h"
#include "game/ui/framework/lobby/UIGameTipFrame.h"
#include "game/ui/framework/lobby/UIGuideFingerCom.h"
#include "game/ui/framework/lobby/UILanguageBtn.h"
#include "game/ui/framework/lobby/UILanguageFrame.h"
#include "game/ui/framework/lobby/UILanguageRender.h"
#include "game/ui/framework/lobby/UILevelEditCom.h"
#include "game/ui/framework/lobby/UILoadingWindow.h"
#include "game/ui/framework/lobby/UIMusicBtn.h"
#include "game/ui/framework/lobby/UIRateFrame.h"
#include "game/ui/framework/lobby/UIRateStar.h"
#include "game/ui/framework/lobby/UISettingFrame.h"
#include "game/ui/framework/lobby/UIShapeSkinGetBtn.h"
#include "game/ui/framework/lobby/UIShapeSkinProcessFrame.h"
#include "game/ui/framework/lobby/UIShapeSpeedUpgradeCom.h"
#include "game/ui/framework/lobby/UIShowCoinCom.h"
#include "game/ui/framework/lobby/UIUpgradeSpeedCoinBtn.h"
#include "game/ui/framework/lobby/UIUpgradeSpeedFrame.h"
#include "game/ui/framework/lobby/UIUpgradeSpeedVideoBtn.h"
#include "game/ui/framework/lobby/UIWindowBase.h"

// Each line pairs a class with its own URL and uses no result of another line, so the alphabetical
// order only helps reading. A new component class needs both its include above and a line here.
// The URL has to equal that of the item in the package: UIPackageCheck compares the two and
// reports a difference, since a binding under another URL would not reach the item.
void LobbyBinder::BindAll() {
    uikit::ObjectFactory::SetExtension<UIChangeShapeBtn>(UIChangeShapeBtn::URL);
    uikit::ObjectFactory::SetExtension<UICoinMoveFrame>(UICoinMoveFrame::URL);
    uikit::ObjectFactory::SetExtension<UIContactUsFrame>(UIContactUsFrame::URL);
    uikit::ObjectFactory::SetExtension<UIFakeBannerBg>(UIFakeBannerBg::URL);
    uikit::ObjectFactory::SetExtension<UIFakeBannerFrame>(UIFakeBannerFrame::URL);
    uikit::ObjectFactory::SetExtension<UIFinishCoinInfoCom>(UIFinishCoinInfoCom::URL);
    uikit::ObjectFactory::SetExtension<UIFinishCoinRateCom>(UIFinishCoinRateCom::URL);
    uikit::ObjectFactory::SetExtension<UIFinishFrame>(UIFinishFrame::URL);
    uikit::ObjectFactory::SetExtension<UIFinishGetCom>(UIFinishGetCom::URL);
    uikit::ObjectFactory::SetExtension<UIFinishVideoAdBtn>(UIFinishVideoAdBtn::URL);
    uikit::ObjectFactory::SetExtension<UIGameLobbyFrame>(UIGameLobbyFrame::URL);
    // This class and six others bound here (UISettingFrame, UILanguageFrame, UIRateFrame,
    // UIContactUsFrame, UIFinishFrame and UICoinMoveFrame) are also named in
    // WinTool::LobbyWindows, so dropping one of these lines affects a whole window and not just a
    // part of one.
    uikit::ObjectFactory::SetExtension<UIGameMain>(UIGameMain::URL);
    uikit::ObjectFactory::SetExtension<UIGameProcessFrame>(UIGameProcessFrame::URL);
    uikit::ObjectFactory::SetExtension<UIGameTipFrame>(UIGameTipFrame::URL);
    uikit::ObjectFactory::SetExtension<UIGuideFingerCom>(UIGuideFingerCom::URL);
    uikit::ObjectFactory::SetExtension<UILanguageBtn>(UILanguageBtn::URL);
    uikit::ObjectFactory::SetExtension<UILanguageFrame>(UILanguageFrame::URL);
    uikit::ObjectFactory::SetExtension<UILanguageRender>(UILanguageRender::URL);
    uikit::ObjectFactory::SetExtension<UILevelEditCom>(UILevelEditCom::URL);
    uikit::ObjectFactory::SetExtension<UILoadingWindow>(UILoadingWindow::URL);
    uikit::ObjectFactory::SetExtension<UIMusicBtn>(UIMusicBtn::URL);
    uikit::ObjectFactory::SetExtension<UIRateFrame>(UIRateFrame::URL);
    uikit::ObjectFactory::SetExtension<UIRateStar>(UIRateStar::URL);
    uikit::ObjectFactory::SetExtension<UISettingFrame>(UISettingFrame::URL);
    uikit::ObjectFactory::SetExtension<UIShapeSkinGetBtn>(UIShapeSkinGetBtn::URL);
    uikit::ObjectFactory::SetExtension<UIShapeSkinProcessFrame>(UIShapeSkinProcessFrame::URL);
    uikit::ObjectFactory::SetExtension<UIShapeSpeedUpgradeCom>(UIShapeSpeedUpgradeCom::URL);
    uikit::ObjectFactory::SetExtension<UIShowCoinCom>(UIShowCoinCom::URL);
    uikit::ObjectFactory::SetExtension<UIUpgradeSpeedCoinBtn>(UIUpgradeSpeedCoinBtn::URL);
    uikit::ObjectFactory::SetExtension<UIUpgradeSpeedFrame>(UIUpgradeSpeedFrame::URL);
    uikit::ObjectFactory::SetExtension<UIUpgradeSpeedVideoBtn>(UIUpgradeSpeedVideoBtn::URL);
    uikit::ObjectFactory::SetExtension<UIWindowBase>(UIWindowBase::URL);
}
