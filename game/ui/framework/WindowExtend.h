#pragma once
// The base of every game window: builds its content from the registered component class,
// lays it out, adds the optional modal layer, wires the frame's close button and the back
// key, plays the optional fades, and reports opening and closing to the WindowManager.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/ui/framework/WindowInfo.h"
#include "game/ui/framework/WindowTypes.h"
#include "uikit/Ease.h"
#include "uikit/EventListener.h"
#include "uikit/GWindow.h"

namespace uikit {
class GGraph;
}

class WindowExtend : public uikit::GWindow {
public:
    // Height given to a full-screen frame's "imgBangs" on a screen with a notch.
    static constexpr float BANGS_HEIGHT = 60;

    static float fadeInDuration;
    static float fadeOutDuration;
    // Sound paths; unset in this game.
    static std::string openAudio;
    static std::string closeAudio;
    static std::function<void(WindowExtend&)> calleeWindowOpen;
    static std::function<void(WindowExtend&)> calleeWindowClose;

    // `windowClass`: the derived class, by which the window finds its registry entry.
    explicit WindowExtend(const std::type_info& windowClass);
    ~WindowExtend() override;

    bool useModal = false;
    float modalAlpha = 0.4f;
    bool closeWhenClickModal = false;
    FitScreen fitType = FitScreen::Center;
    FadeInType fadeInType = FadeInType::None;
    uikit::EaseType fadeInEase = uikit::EaseType::BackOut;
    FadeOutType fadeOutType = FadeOutType::None;
    uikit::EaseType fadeOutEase = uikit::EaseType::BackIn;
    bool fadeModalLayer = true;
    bool playAudio = false;
    bool onlyHideWhenClose = false;
    bool closeWhenEscape = false;
    std::string uuid;
    WindowInfo* windowInfo = nullptr;
    uikit::EventListener onOpened;
    uikit::EventListener onClosed;
    uikit::GGraph* modalLayer = nullptr;

    virtual void ReShow(const std::vector<std::any>& values);
    virtual void OnModalLayerClick(uikit::EventContext& context);
    virtual void Close();
    virtual void OnStandFadeOut(const std::any& param);
    virtual void OnCloseBtnClick(uikit::EventContext& context);
    void Close(bool onlyHide);
    // Releases what the window holds; the object itself is freed by the manager.
    virtual void Dispose();

    WindowId windowId() const { return windowInfo ? windowInfo->windowId : WindowId::PRELOAD; }
    bool isTopWindow() const { return IsTop(); }
    bool Disposed() const { return _disposed; }

    void UseStandScaleFadeAnm();
    void StandScaleFadeIn();
    void StandScaleFadeOut();

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHide() override;
    void DoShowAnimation() override;
    void DoHideAnimation() override;
    void OnUpdate() override;

    void InitLayout();
    void InitModalLayer();
    void InitWindowBaseFrame();

private:
    void FadeInComplete();
    void FadeOutComplete();
    void ReleaseModalLayer();
    void ReleaseFade();
    void PlaceModalLayer();

    uint32_t _fadeInTweener = 0, _fadeOutTweener = 0, _fadeAlphaTweener = 0;
    uint32_t _fadeTimer = 0;
    int _modalClickId = 0;
    bool _disposed = false;
    std::vector<std::unique_ptr<uikit::GObject>> _released;
};
