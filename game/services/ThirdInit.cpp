/*
 * Starts the vendor services and reacts to their answers, which come back as events in no fixed
 * order. Init connects the event queue, subscribes the reactions and only then starts the SDK.
 * From there two flows run on flags kept in this object: a deep link waits until the backend is
 * available, and Tenjin waits until both the install referrer and an empty Facebook link have
 * arrived. Tenjin's own answer is then reported, or asked for once more after a delay.
 */
#include "game/services/ThirdInit.h"

#include <regex>
#include <utility>
#include <vector>

#include "engine/core/ProcessReset.h"
#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/app/TimeManager.h"
#include "game/services/GameAnalytics.h"
#include "game/services/MainThreadDispatcher.h"
#include "game/services/NotificationCenter.h"
#include "game/services/RmtCfg.h"
#include "game/services/RmtCfgDef.h"
#include "game/services/ThirdConfig.h"
#include "game/services/ThirdEvent.h"
#include "game/services/ThirdSDK.h"

std::unique_ptr<ThirdInit> ThirdInit::_inst;

namespace {

// The pointer form of any_cast gives null instead of throwing, so an empty payload or one of
// another type, even a const char*, reads as empty text.
std::string TextOf(const std::any& payload) {
    const auto* text = std::any_cast<std::string>(&payload);
    return text ? *text : std::string();
}

// A wrong payload type and a missing key both give an empty string; callers cannot tell them
// apart.
std::string FieldOf(const std::any& payload, const std::string& key) {
    const auto* table = std::any_cast<ThirdEventTable>(&payload);
    if (!table) return {};
    auto it = table->find(key);
    return it == table->end() ? std::string() : it->second;
}

} // namespace

// The service events the bootstrap answers, in the order it subscribes to them.
const std::vector<std::pair<THIRD_EVENT_TYPE, ThirdInit::Handler>>& ThirdInit::Reactions() {
    using T = THIRD_EVENT_TYPE;
    // Init and the destructor both walk this table, so a new row is subscribed and unsubscribed
    // together.
    static const std::vector<std::pair<THIRD_EVENT_TYPE, Handler>> kReactions = {
        {T::TET_FIREBASE_INIT_COMPLETE, &ThirdInit::OnFirebaseInitComplete},
        {T::TET_FIREBASE_INIT_FAILURE, &ThirdInit::OnFirebaseInitFailure},
        {T::TET_FB_DEEP_LINK_URL, &ThirdInit::OnFbDeepLinkUrl},
        {T::TET_UMENG_INIT_COMPLETE, &ThirdInit::OnUmengInitComplete},
        {T::TET_REMOTE_CONFIG_SUCCESS, &ThirdInit::OnRemoteConfigSuccess},
        {T::TET_KOCHAVA_ATTR, &ThirdInit::OnKochavaAttr},
        {T::TET_IDFA_PERMISSION_REQ_COMPLETE, &ThirdInit::OnIdfaPermissionComplete},
        {T::TET_TENJIN_DEEP_LINK_URL, &ThirdInit::OnTenjinDeepLinkUrl},
        {T::TET_GOOGLE_INSTALL_REFERRER, &ThirdInit::OnGoogleInstallReferrer},
    };
    return kReactions;
}

ThirdInit& ThirdInit::inst() {
    if (!_inst) {
        eng::ProcessReset::Register(&ThirdInit::ResetInstance);
        _inst.reset(new ThirdInit());
    }
    return *_inst;
}

void ThirdInit::ResetInstance() {
    _inst.reset();
}

ThirdInit::~ThirdInit() {
    // Takes out the timer that ScheduleTenjinDeeplink adds with this object as its last argument;
    // it would otherwise call into a destroyed object.
    TimeManager::Remove(static_cast<const void*>(this));
    Message::RemoveListener(MsgType::THIRD_FIREBASE_COMPLETE,
                            Listener::Bind(this, &ThirdInit::OnThirdFirebaseComplete));
    // Existing() rather than inst(), which would create a new table if a reset has already removed
    // the old one.
    if (auto* events = ThirdEvent::Existing())
        for (const auto& [type, handler] : Reactions())
            events->RemoveListener(type, Listener::Bind(this, handler));
}

void ThirdInit::Init(eng::Handle<eng::GameObject> obj) {
    _gameObj = obj;
    // A repeated call only replaces the game object; listeners and services are set up once.
    if (_isThirdSdkInit) return;
    RmtCfgDef::InitDefault();
    auto& sdk = ThirdSDK::inst();
    // Asked for, so that a first scene without one is told; the answers still reach the main thread.
    (void)MainThreadDispatcher::Instance();
    // The queue and the listeners come before sdk.Init, because an event raised without a queue is
    // dropped and one without a listener is lost.
    sdk.InitEvent([](std::function<void()> task) { MainThreadDispatcher::Enqueue(std::move(task)); });
    for (const auto& [type, handler] : Reactions()) sdk.AddListener(type, Listener::Bind(this, handler));
    Message::AddListener(MsgType::THIRD_FIREBASE_COMPLETE,
                         Listener::Bind(this, &ThirdInit::OnThirdFirebaseComplete));
    sdk.SetAdjustConfig(ThirdConfig::inst().adjustAppToken);
    NotificationCenter::inst().Init();
    GameAnalytics::inst().LoadAdSavePaid();
    // No tracking-permission request on this platform.
    _isIDFAConfirm = true;
    sdk.Init(_gameObj);
    _isThirdSdkInit = true;
}

void ThirdInit::OnActive() {
    if (_isIDFAConfirm) ThirdSDK::inst().OnActive();
}

// THIRD_FIREBASE_COMPLETE also comes back to this object, where OnThirdFirebaseComplete asks for
// the install referrer. A deep link that arrived before the backend is sent by the last call.
void ThirdInit::OnFirebaseInitComplete(const std::any&) {
    RmtCfg::inst().InitRmtCfg(&RmtCfgDef::defaultCfg);
    Message::Send(MsgType::THIRD_DEPENDENCES_OVER);
    Message::Send(MsgType::THIRD_FIREBASE_COMPLETE);
    ReportPending();
}

// Whoever waits for the dependency check is released, but without THIRD_FIREBASE_COMPLETE, so no
// install referrer is requested from here.
void ThirdInit::OnFirebaseInitFailure(const std::any&) {
    Message::Send(MsgType::THIRD_DEPENDENCES_OVER);
}

void ThirdInit::OnUmengInitComplete(const std::any&) {
    RmtCfg::inst().InitRmtCfg(&RmtCfgDef::defaultCfg);
    Message::Send(MsgType::THIRD_DEPENDENCES_OVER);
}

void ThirdInit::OnThirdFirebaseComplete(const std::any&) {
    ThirdSDK::inst().GetGoogleInstallReferrerInfo();
}

void ThirdInit::OnRemoteConfigSuccess(const std::any&) {
    ThirdSDK::inst().SetIgnoreEvent(RmtCfg::inst().IgnoreEvent());
}

// An empty link is an answer too: it meets one of the two conditions for Tenjin. A real link is
// kept for reporting and does not set that flag.
void ThirdInit::OnFbDeepLinkUrl(const std::any& payload) {
    const std::string url = TextOf(payload);
    if (url.empty()) {
        _isNotFromFbDeepLink = true;
        InitOtherAnalyticsSdk();
        return;
    }
    const std::string& separator = ThirdConfig::inst().deepLinkSeparator;
    const size_t at = separator.empty() ? std::string::npos : url.find(separator);
    _fbDeepLinkUrl = at == std::string::npos ? url : url.substr(at + separator.size());
    ReportPending();
}

void ThirdInit::OnKochavaAttr(const std::any& payload) {
    const std::string text = TextOf(payload);
    if (text.empty()) return;
    _kochavaAttr = text;
    ReportPending();
}

// What waited for the backend goes once it is there: the deep link is reported, the
// attribution text only cleared.
void ThirdInit::ReportPending() {
    // Called both when the backend comes up and when data arrives, so whichever is later does the
    // sending.
    if (!ThirdSDK::inst().IsFirebaseAvaliable()) return;
    if (!_fbDeepLinkUrl.empty())
        GameAnalytics::inst().SendFacebookDeepLinkUrl(std::exchange(_fbDeepLinkUrl, {}));
    _kochavaAttr.clear();
}

void ThirdInit::OnGoogleInstallReferrer(const std::any& data) {
    // Stored before the call below, which decides by it. A referrer without the field leaves it
    // empty, and that does not stop Tenjin.
    _utmSource = FieldOf(data, "utm_source");
    _hasGetGoogleInstall = true;
    InitOtherAnalyticsSdk();
}

// Meets both conditions itself and clears the source, so the last call passes its checks without
// waiting for the link or the referrer.
void ThirdInit::OnIdfaPermissionComplete(const std::any&) {
    _isIDFAConfirm = true;
    ThirdSDK::inst().Init(_gameObj);
    _isNotFromFbDeepLink = true;
    _hasGetGoogleInstall = true;
    _utmSource.clear();
    InitOtherAnalyticsSdk();
}

void ThirdInit::InitOtherAnalyticsSdk() {
    // Each of the two answers calls this; the first to come returns here and the second goes on.
    if (!_hasGetGoogleInstall || !_isNotFromFbDeepLink) return;
    // The store's organic installs and the search network's campaigns are attributed already.
    if (_utmSource == "google-play" || _utmSource == "google") return;
    auto& sdk = ThirdSDK::inst();
    sdk.SetTenjinConfig(ThirdConfig::inst().tenjinApiKey);
    sdk.InitSdk(THIRD_SDK_TYPE::TST_TENJIN, _gameObj);
    // Both answers are used up, so another start needs them afresh.
    _isNotFromFbDeepLink = false;
    _hasGetGoogleInstall = false;
    // The callback may be unset, hence the test before the call.
    if (_isFirstAwake && _isFirstAwake()) ScheduleTenjinDeeplink();
}

// An answer counts only with a network other than "organic" and a campaign name. The first one
// that falls short schedules another request; the flag, set after any answer, keeps later ones
// from doing so again.
void ThirdInit::OnTenjinDeepLinkUrl(const std::any& data) {
    const std::string adNetwork = FieldOf(data, "ad_network");
    const std::string campaignName = FieldOf(data, "campaign_name");
    if (!adNetwork.empty() && !campaignName.empty() && adNetwork != "organic")
        GameAnalytics::inst().SendTenjinDeepLinkUrl(adNetwork,
                                                    SubTenjinCampaignName(adNetwork, campaignName));
    else if (!_haseSecondGetTenjin)
        ScheduleTenjinDeeplink();
    _haseSecondGetTenjin = true;
}

void ThirdInit::ScheduleTenjinDeeplink() {
    TimeManager::Add(TENJIN_DEEPLINK_DELAY_SEC, TimerCallback::Bind(this, &ThirdInit::DelayGetTenjinDeeplink),
                     false, this);
}

void ThirdInit::DelayGetTenjinDeeplink() {
    ThirdSDK::inst().DelayGetTenjinDeeplink();
}

// Cuts the bracketed tail for "tiktok" alone: "Summer Sale (1234)" is cut at 12 and trimmed to
// "Summer Sale". With no bracket, find gives npos and the whole name stays. If only blanks are
// left, npos + 1 is 0 and the title becomes empty.
std::string ThirdInit::SubTenjinCampaignName(const std::string& adNetwork, const std::string& campaignName) {
    if (campaignName.empty() || adNetwork != "tiktok") return campaignName;
    std::string title = campaignName.substr(0, campaignName.find('('));
    title.erase(title.find_last_not_of(" \t\r\n") + 1);
    return title;
}

std::string ThirdInit::SubCreativeId(const std::string& creativeId) {
    // The first group is greedy and runs to the last opening bracket that still has a closing one
    // after it: "a(b)c(42)" gives "42". An id without such a pair is returned unchanged.
    static const std::regex kParenthesised(R"((.*\()(.*)(\).*))");
    std::smatch match;
    return std::regex_search(creativeId, match, kParenthesised) ? match[2].str() : creativeId;
}
