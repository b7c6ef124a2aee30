#pragma once
// The SDK bootstrap: the order in which the vendor services are configured and started, what
// is done with their first answers (remote configuration, deep links, install referrer), and
// when the game hears that they are ready (THIRD_DEPENDENCES_OVER: once for the backend's
// success or failure, once more if the alternative analytics service reports). The answers
// come in any order; the flags below make the second attribution service wait for both the
// social network's deep link and the install referrer. docs/services.md has the sequence.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/services/ThirdEventType.h"

class ThirdInit {
public:
    static constexpr float TENJIN_DEEPLINK_DELAY_SEC = 30.0f;

    static ThirdInit& inst();
    static void ResetInstance();
    ~ThirdInit();

    // Once per process; a later call only replaces the start-up object.
    void Init(eng::Handle<eng::GameObject> obj);
    // The application is back in the foreground.
    void OnActive();
    // Whether this launch is the first ever (the start-up's CharModel.isFirstAwake); until
    // one is handed down, no launch counts as the first.
    void SetFirstAwakeQuery(std::function<bool()> isFirstAwake) { _isFirstAwake = std::move(isFirstAwake); }

    // The campaign name as reported, but for "tiktok" the title before its "(id)".
    static std::string SubTenjinCampaignName(const std::string& adNetwork, const std::string& campaignName);
    // The text between the last "(" and the ")" after it, when there are both.
    static std::string SubCreativeId(const std::string& creativeId);

    bool IsThirdSdkInit() const { return _isThirdSdkInit; }
    const std::string& FbDeepLinkUrl() const { return _fbDeepLinkUrl; }
    const std::string& KochavaAttr() const { return _kochavaAttr; }
    bool IsIDFAConfirm() const { return _isIDFAConfirm; }
    bool IsNotFromFbDeepLink() const { return _isNotFromFbDeepLink; }
    bool HasGetGoogleInstall() const { return _hasGetGoogleInstall; }
    const std::string& UtmSource() const { return _utmSource; }
    bool HaseSecondGetTenjin() const { return _haseSecondGetTenjin; }

private:
    using Handler = void (ThirdInit::*)(const std::any&);
    static const std::vector<std::pair<THIRD_EVENT_TYPE, Handler>>& Reactions();

    ThirdInit() = default;
    void OnFirebaseInitComplete(const std::any&);
    void OnFirebaseInitFailure(const std::any&);
    void OnFbDeepLinkUrl(const std::any& url);
    void OnUmengInitComplete(const std::any&);
    void OnRemoteConfigSuccess(const std::any&);
    void OnKochavaAttr(const std::any& text);
    void OnIdfaPermissionComplete(const std::any&);
    void OnTenjinDeepLinkUrl(const std::any& data);
    void OnGoogleInstallReferrer(const std::any& data);
    void OnThirdFirebaseComplete(const std::any&);
    void InitOtherAnalyticsSdk();
    void ReportPending();
    void ScheduleTenjinDeeplink();
    void DelayGetTenjinDeeplink();
    static std::unique_ptr<ThirdInit> _inst;

    bool _isThirdSdkInit = false;
    std::string _fbDeepLinkUrl;
    std::string _kochavaAttr;
    bool _isIDFAConfirm = false;
    eng::Handle<eng::GameObject> _gameObj;
    bool _isNotFromFbDeepLink = false;
    bool _hasGetGoogleInstall = false;
    std::string _utmSource;
    bool _haseSecondGetTenjin = false;
    std::function<bool()> _isFirstAwake;
};
