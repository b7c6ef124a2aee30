#pragma once
// The one facade of the vendor services: each operation goes to the adapters behind it, in
// a fixed order, so a real client can replace a stand-in or an inert adapter without the game
// noticing. Analytics events pass the ignore list first. Main thread only; what the services
// answer arrives through ThirdEvent.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/app/ListenerTable.h"
#include "game/services/AnalyticsParams.h"
#include "game/services/ThirdEvent.h"
#include "game/services/ThirdSdkType.h"
#include "game/services/remote/RemoteConfigValue.h"

class AdjustManager;
class AppsFlyerManager;
class BuglyManager;
class FacebookSDK;
class FirebaseSDK;
class GameAnalyticsManager;
class HuaweiManager;
class KochavaManager;
class TGCenterManager;
class TenjinManager;
class ThirdSdkAdapter;
class TiktokManager;
class UMengManager;
class UTNotificationsManager;

class ThirdSDK {
public:
    static ThirdSDK& inst();
    static void ResetInstance();
    ~ThirdSDK();

    void InitEvent(ThirdEvent::MainThread mainThread);
    // The backend, the social network, crash reporting, the attribution services and the
    // first attribution service, in that order; then the alternative analytics service,
    // which starts only with its setting.
    void Init(eng::Handle<eng::GameObject> rootObj);
    void InitSdk(THIRD_SDK_TYPE sdkType, eng::Handle<eng::GameObject> rootObj);
    void OnActive();

    void AddListener(THIRD_EVENT_TYPE eventType, const Listener& listener);
    void RemoveListener(THIRD_EVENT_TYPE eventType, const Listener& listener);

    void SendAnalyticsEvent(const std::string& eventName, const AnalyticsParams& dicParam);
    void SetFacebookCheckEventCallback(std::function<bool(const std::string&)> callback);
    void RecordException(const std::string& name, const std::string& reason, const std::string& stackTrace);

    void SetRemoteConfig(const RemoteConfigTable& dictCfg);
    void FetchRemoteConfig();
    bool HasRemoteConfig(const std::string& key) const;
    std::optional<RemoteConfigValue> GetRemoteConfigValue(const std::string& key) const;
    bool IsFirebaseAvaliable() const;

    std::string GetCurCountryCode() const;
    std::string GetCurFixedCountryCode() const;
    void SetIgnoreEvent(const std::string& ignoreStr);
    int GetStandDpi() const;
    bool HasCutoutInScreen() const;
    int GetCutoutSize() const;
    bool HasBangs() const;
    int GetBangsHeight() const;
    void RequestIDFAPermission();
    void GetGoogleInstallReferrerInfo();
    // To the social network and the attribution services.
    void SetTrackingPermission(bool isPermission);

    void SetAdjustConfig(const std::string& appToken);
    void SetTenjinConfig(const std::string& apiKey);
    void SetKochavaConfig(const std::string& appId);
    void SetTiktokConfig(const std::string& appId);
    void DelayGetTenjinDeeplink();

    void ScheduleNotification(int id, const std::string& title, const std::string& text, double delaySeconds);
    void CancelNotification(int id);

    FirebaseSDK& Firebase() { return *_firebase; }
    FacebookSDK& Facebook() { return *_facebook; }
    TenjinManager& Tenjin() { return *_tenjin; }
    AdjustManager& Adjust() { return *_adjust; }
    KochavaManager& Kochava() { return *_kochava; }
    TiktokManager& Tiktok() { return *_tiktok; }
    BuglyManager& Bugly() { return *_bugly; }

private:
    ThirdSDK();
    ThirdSdkAdapter* Adapter(THIRD_SDK_TYPE sdkType) const;
    // What Init starts and OnActive wakes, in order.
    std::array<ThirdSdkAdapter*, 6> Started() const;
    static std::unique_ptr<ThirdSDK> _inst;

    std::unique_ptr<FirebaseSDK> _firebase;
    std::unique_ptr<FacebookSDK> _facebook;
    std::unique_ptr<TenjinManager> _tenjin;
    std::unique_ptr<AdjustManager> _adjust;
    std::unique_ptr<KochavaManager> _kochava;
    std::unique_ptr<TiktokManager> _tiktok;
    std::unique_ptr<HuaweiManager> _huawei;
    std::unique_ptr<TGCenterManager> _tgCenter;
    std::unique_ptr<GameAnalyticsManager> _gameAnalytics;
    std::unique_ptr<BuglyManager> _bugly;
    std::unique_ptr<AppsFlyerManager> _appsFlyer;
    std::unique_ptr<UMengManager> _umeng;
    std::unique_ptr<UTNotificationsManager> _notifications;
};
