#pragma once
// Everything the layer needs of the game, handed over once by the host (AdAgent.InitAd)
// in this order. The layer includes nothing of the game: it reaches it only through these.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Handle.h"

namespace eng {
class Camera;
class GameObject;
} // namespace eng
class AdPresenter;

struct AdHooks {
    using Dispatch = std::function<void(std::function<void()>)>;
    // CollectAdData of the analytics (-1 for no load time and no game, 0 for no count and
    // no paid type, empty texts for none).
    using EventReporter = std::function<void(
        const std::string& strEvent, const std::string& source, const std::string& unit, const std::string& reason,
        double loadSec, int64_t game, int64_t fcnt, int64_t ftotal, const std::string& scene,
        const std::string& group, int adType, int paidType, double paidValue)>;

    int screenWidth = 0;
    int screenHeight = 0;
    float dpi = 160;
    std::string countryCode;
    Dispatch mainThreadDispatch; // none: the game's own eng::Dispatcher::Main()
    std::function<eng::Handle<eng::Camera>()> mainCamera;
    EventReporter eventReporter;
    std::function<eng::Handle<eng::GameObject>()> nativeBannerHolder;
    bool hasCutout = false;
    int cutoutSize = 0;
    float standardDpi = 160;
    Dispatch deferredInvoke;
    std::function<void(const std::string& name)> dailyShowSave;
    std::function<int(const std::string& name)> dailyShowCount;
    std::function<void(bool avaiable)> videoStateChange;
    std::function<bool()> needTrapNativeInterstitial;
    std::function<void()> nativeInterstitialCatchOnce;
    std::function<int64_t()> lastGame;
    // Shows the ads; without one nothing can be shown and every show closes at once.
    std::shared_ptr<AdPresenter> presenter;
};
