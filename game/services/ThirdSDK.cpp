/*
 * Passes the game's calls on to the vendor adapters and to the shared managers behind them, and
 * keeps no state of its own except the adapters it owns. All adapters are built together with the
 * facade, but building one does not start it: Init starts the fixed set from Started(), InitSdk
 * starts a single one by type, and OnActive wakes that same fixed set. Listeners, remote
 * configuration and device queries belong to other singletons, so those methods only forward. The
 * operations that reach several adapters each carry their own list, and the lists differ on
 * purpose of the operation.
 */
#include "game/services/ThirdSDK.h"

#include "engine/core/ProcessReset.h"
#include "game/services/CommonManager.h"
#include "game/services/RemoteConfig.h"
#include "game/services/ServiceSettings.h"
#include "game/services/sdk/AdjustManager.h"
#include "game/services/sdk/AppsFlyerManager.h"
#include "game/services/sdk/BuglyManager.h"
#include "game/services/sdk/FacebookSDK.h"
#include "game/services/sdk/FirebaseSDK.h"
#include "game/services/sdk/GameAnalyticsManager.h"
#include "game/services/sdk/HuaweiManager.h"
#include "game/services/sdk/KochavaManager.h"
#include "game/services/sdk/TGCenterManager.h"
#include "game/services/sdk/TenjinManager.h"
#include "game/services/sdk/TiktokManager.h"
#include "game/services/sdk/UMengManager.h"
#include "game/services/sdk/UTNotificationsManager.h"

std::unique_ptr<ThirdSDK> ThirdSDK::_inst;

// Built on first use, and the reset is registered at the same moment, so a process that never
// touches the facade has nothing to tear down. After a reset the next call builds a fresh facade
// with fresh adapters. Main thread only: nothing guards the check and the creation.
ThirdSDK& ThirdSDK::inst() {
    if (!_inst) {
        eng::ProcessReset::Register(&ThirdSDK::ResetInstance);
        // The constructor is private, so std::make_unique could not call it.
        _inst.reset(new ThirdSDK());
    }
    return *_inst;
}

// Destroys the adapters with the facade, so references taken from Firebase(), Tenjin() and the
// like must not be kept across a reset.
void ThirdSDK::ResetInstance() {
    _inst.reset();
}

ThirdSDK::ThirdSDK()
    : _firebase(std::make_unique<FirebaseSDK>()), _facebook(std::make_unique<FacebookSDK>()),
      _tenjin(std::make_unique<TenjinManager>()), _adjust(std::make_unique<AdjustManager>()),
      _kochava(std::make_unique<KochavaManager>()), _tiktok(std::make_unique<TiktokManager>()),
      _huawei(std::make_unique<HuaweiManager>()), _tgCenter(std::make_unique<TGCenterManager>()),
      _gameAnalytics(std::make_unique<GameAnalyticsManager>()), _bugly(std::make_unique<BuglyManager>()),
      _appsFlyer(std::make_unique<AppsFlyerManager>()), _umeng(std::make_unique<UMengManager>()),
      _notifications(std::make_unique<UTNotificationsManager>()) {}

// Defined here because the header only forward-declares the adapters, and unique_ptr needs the
// complete types to delete them.
ThirdSDK::~ThirdSDK() = default;

// Maps a type to its adapter without giving up ownership. A value outside the cases, such as the
// unused 3, falls out of the switch and gives null, which callers have to check. There is no
// default case, so a compiler can warn when a new type is not handled.
ThirdSdkAdapter* ThirdSDK::Adapter(THIRD_SDK_TYPE sdkType) const {
    switch (sdkType) {
    case THIRD_SDK_TYPE::TST_FACEBOOK:
        return _facebook.get();
    case THIRD_SDK_TYPE::TST_FIREBASE:
        return _firebase.get();
    case THIRD_SDK_TYPE::TST_UTNOTIFICATIONS:
        return _notifications.get();
    case THIRD_SDK_TYPE::TST_UMENG:
        return _umeng.get();
    case THIRD_SDK_TYPE::TST_BUGLY:
        return _bugly.get();
    case THIRD_SDK_TYPE::TST_APPSFLYER:
        return _appsFlyer.get();
    case THIRD_SDK_TYPE::TST_KOCHAVA:
        return _kochava.get();
    case THIRD_SDK_TYPE::TST_TIKTOK:
        return _tiktok.get();
    case THIRD_SDK_TYPE::TST_HUAWEI:
        return _huawei.get();
    case THIRD_SDK_TYPE::TST_TENJIN:
        return _tenjin.get();
    case THIRD_SDK_TYPE::TST_GAME_ANALYTICS:
        return _gameAnalytics.get();
    case THIRD_SDK_TYPE::TST_ADJUST:
        return _adjust.get();
    }
    return nullptr;
}

void ThirdSDK::InitEvent(ThirdEvent::MainThread mainThread) {
    ThirdEvent::inst().SetMainThread(std::move(mainThread));
}

// Init and OnActive both walk this array, so an adapter added here is started and woken alike. The
// order is the start order, with the backend first; the array size in the return type has to grow
// with the list.
std::array<ThirdSdkAdapter*, 6> ThirdSDK::Started() const {
    return {_firebase.get(), _facebook.get(), _bugly.get(), _appsFlyer.get(), _tenjin.get(), _adjust.get()};
}

void ThirdSDK::Init(eng::Handle<eng::GameObject> rootObj) {
    for (ThirdSdkAdapter* adapter : Started()) adapter->Init(rootObj);
    // Not among the services this build starts; its setting starts it so its path can be tried.
    if (ServiceSettings::inst().AlternativeAnalytics()) InitSdk(THIRD_SDK_TYPE::TST_UMENG, rootObj);
}

// An unknown type does nothing. An adapter started only this way, such as TST_KOCHAVA, is not in
// Started(), so OnActive does not reach it.
void ThirdSDK::InitSdk(THIRD_SDK_TYPE sdkType, eng::Handle<eng::GameObject> rootObj) {
    if (auto* adapter = Adapter(sdkType)) adapter->Init(rootObj);
}

void ThirdSDK::OnActive() {
    for (ThirdSdkAdapter* adapter : Started()) adapter->OnActive();
}

// The listener is stored in ThirdEvent, not here. RemoveListener must be given the same event
// type, since the two are passed on together.
void ThirdSDK::AddListener(THIRD_EVENT_TYPE eventType, const Listener& listener) {
    ThirdEvent::inst().AddListener(eventType, listener);
}

void ThirdSDK::RemoveListener(THIRD_EVENT_TYPE eventType, const Listener& listener) {
    ThirdEvent::inst().RemoveListener(eventType, listener);
}

// An ignored name is dropped for every service at once, before any adapter sees it. Otherwise the
// list is walked in order whether or not Init started the adapter, so it is up to each adapter
// what it does with an event before its start. The attribution adapters Tenjin, Adjust, Kochava
// and TikTok are not in this list and get no events from here.
void ThirdSDK::SendAnalyticsEvent(const std::string& eventName, const AnalyticsParams& dicParam) {
    if (CommonManager::inst().IsIgnoreEvent(eventName)) return;
    for (ThirdSdkAdapter* adapter :
         std::initializer_list<ThirdSdkAdapter*>{_umeng.get(), _firebase.get(), _appsFlyer.get(),
                                                 _facebook.get(), _huawei.get(), _gameAnalytics.get()})
        adapter->SendAnalyticsEvent(eventName, dicParam);
}

void ThirdSDK::SetFacebookCheckEventCallback(std::function<bool(const std::string&)> callback) {
    _facebook->SetCheckEventCallback(std::move(callback));
}

void ThirdSDK::RecordException(const std::string& name, const std::string& reason,
                               const std::string& stackTrace) {
    _bugly->RecordException(name, reason, stackTrace);
}

void ThirdSDK::SetRemoteConfig(const RemoteConfigTable& dictCfg) {
    RemoteConfig::inst().SetRemoteConfig(dictCfg);
}

// Returns without a result; HasRemoteConfig and GetRemoteConfigValue ask the same RemoteConfig
// singleton later.
void ThirdSDK::FetchRemoteConfig() {
    RemoteConfig::inst().FetchRemoteConfig();
}

bool ThirdSDK::HasRemoteConfig(const std::string& key) const {
    return RemoteConfig::inst().HasRemoteConfig(key);
}

std::optional<RemoteConfigValue> ThirdSDK::GetRemoteConfigValue(const std::string& key) const {
    return RemoteConfig::inst().GetRemoteConfigValue(key);
}

bool ThirdSDK::IsFirebaseAvaliable() const {
    return _firebase->IsAvailable();
}

std::string ThirdSDK::GetCurCountryCode() const {
    return CommonManager::inst().GetCurCountryCode();
}
std::string ThirdSDK::GetCurFixedCountryCode() const {
    return CommonManager::inst().GetCurFixedCountryCode();
}
void ThirdSDK::SetIgnoreEvent(const std::string& ignoreStr) {
    CommonManager::inst().SetIgnoreEvent(ignoreStr);
}
int ThirdSDK::GetStandDpi() const {
    return CommonManager::inst().GetStandDpi();
}
bool ThirdSDK::HasCutoutInScreen() const {
    return CommonManager::inst().HasCutoutInScreen();
}
int ThirdSDK::GetCutoutSize() const {
    return CommonManager::inst().GetCutoutSize();
}
bool ThirdSDK::HasBangs() const {
    return CommonManager::inst().HasBangs();
}
int ThirdSDK::GetBangsHeight() const {
    return CommonManager::inst().GetBangsHeight();
}
void ThirdSDK::RequestIDFAPermission() {
    CommonManager::inst().RequestIDFAPermission();
}
void ThirdSDK::GetGoogleInstallReferrerInfo() {
    CommonManager::inst().GetGoogleInstallReferrerInfo();
}

// Also reaches Kochava and TikTok, which Init does not start, so the player's choice is handed to
// them as well. A new service that tracks the player has to be added to this list separately from
// Started().
void ThirdSDK::SetTrackingPermission(bool isPermission) {
    for (ThirdSdkAdapter* adapter : std::initializer_list<ThirdSdkAdapter*>{
             _facebook.get(), _appsFlyer.get(), _tenjin.get(), _adjust.get(), _kochava.get(), _tiktok.get()})
        adapter->SetTrackingPermission(isPermission);
}

void ThirdSDK::SetAdjustConfig(const std::string& appToken) {
    _adjust->SetConfig(appToken);
}
void ThirdSDK::SetTenjinConfig(const std::string& apiKey) {
    _tenjin->SetConfig(apiKey);
}
void ThirdSDK::SetKochavaConfig(const std::string& appId) {
    _kochava->SetConfig(appId);
}
void ThirdSDK::SetTiktokConfig(const std::string& appId) {
    _tiktok->SetConfig(appId);
}
// The waiting is the adapter's business; this call only passes the request on.
void ThirdSDK::DelayGetTenjinDeeplink() {
    _tenjin->DelayGetDeeplink();
}

// The id is chosen by the caller and is what CancelNotification takes later, so it has to be
// remembered or fixed.
void ThirdSDK::ScheduleNotification(int id, const std::string& title, const std::string& text,
                                    double delaySeconds) {
    _notifications->ScheduleNotification(id, title, text, delaySeconds);
}

void ThirdSDK::CancelNotification(int id) {
    _notifications->CancelNotification(id);
}
