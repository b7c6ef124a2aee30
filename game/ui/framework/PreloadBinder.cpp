/*
 * Ties the three component classes of the Preload package to their item URLs; WinTool runs it
 * before the Lobby binder, ahead of registering the preload window.
 */
#include "game/ui/framework/PreloadBinder.h"

#include "uikit/ObjectFactory.h"
#include "game/ui/framework/preload/UIFullBannerRootFrame.h"
#include "game/ui/framework/preload/UIModalWaitingFrame.h"
#include "game/ui/framework/preload/UIPreloadFrame.h"

void PreloadBinder::BindAll() {
    uikit::ObjectFactory::SetExtension<UIFullBannerRootFrame>(UIFullBannerRootFrame::URL);
    uikit::ObjectFactory::SetExtension<UIModalWaitingFrame>(UIModalWaitingFrame::URL);
    uikit::ObjectFactory::SetExtension<UIPreloadFrame>(UIPreloadFrame::URL);
}
