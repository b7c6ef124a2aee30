#pragma once
// The persistent advertising component: it hands the ad layer its hooks and its deployment,
// runs the layer's clock every frame (real time, which runs on while the game is paused),
// starts the preloads and the banner ticker, and keeps the counters the layer asks for.
// One instance on its own object that survives scene loads; later duplicates destroy
// their objects.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class AdPresenter;
namespace eng {
class GameObject;
}

class AdAgent : public eng::Component {
public:
    static constexpr float AD_CHECK_TICKER_SEC = 30.0f;
    static constexpr float CLEARED_GROUP_SHOW_SEC = -3600.0f;
    static constexpr int TRAP_MIN_TOTAL_DAY = 2;
    static constexpr float TRAP_RATE = 0.1f;

    // The daily record belongs to the start-up; until it hands these over a player counts
    // as on the first day, so the native-interstitial trap stays off.
    struct DailyRecord {
        std::function<int()> totalDay;
        std::function<int()> nativeInterstitialTrapCnt;
        std::function<void()> addNativeInterstitialTrapCnt; // counts one and saves the record
    };

    // The one instance, made on its own persistent object on first use.
    static AdAgent& inst();
    // The instance when there is one, never making it.
    static AdAgent* Find();

    // Shows the ads on screen; HeadlessAdPresenter unless the host gives one before InitAd.
    // Given later, the layer switches to it at once.
    void SetPresenter(std::shared_ptr<AdPresenter> presenter);
    const std::shared_ptr<AdPresenter>& Presenter() const { return _presenter; }
    void SetDailyRecord(DailyRecord record) { _dailyRecord = std::move(record); }

    void InitAd();
    void DeployAd();
    void AppStart();
    void OnAdCheckTicker();
    // Every ad group's cool-down starts now / is over.
    void MarkGroupsOnCD();
    void ClearGroupsCD();
    bool NeedTrapNativeInterstitial() const;
    void OnNativeInterstitialCatchOnce();
    void ShowOnce4DailySave(const std::string& name);
    int DailyShowCnt(const std::string& name) const;
    int64_t LastJoinGame() const { return lastJoinGame; }
    eng::Handle<eng::GameObject> FetchNativeBannerHolder() const { return {}; }

    bool HasInit() const { return _hasInit; }
    bool IsStart() const { return _isStart; }

    int lastJoinGame = 0;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HandHooks();

    bool _isStart = false;
    bool _hasInit = false;
    std::shared_ptr<AdPresenter> _presenter;
    DailyRecord _dailyRecord;
    static AdAgent* _inst;
};
