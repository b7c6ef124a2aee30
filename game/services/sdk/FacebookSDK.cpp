/*
 * Start-up is two chained waits on the worker, the first marking the adapter initialized and the
 * second delivering the deep link, while analytics events go to the sink without waiting for
 * either.
 */
#include "game/services/sdk/FacebookSDK.h"

#include "engine/core/Log.h"
#include "game/services/AnalyticsSink.h"
#include "game/services/ServiceSettings.h"
#include "game/services/ThirdEvent.h"

void FacebookSDK::Init(eng::Handle<eng::GameObject>) {
    const double delay = ServiceSettings::inst().AnswerDelaySeconds();
    _worker.After(delay, [this, delay] {
        _initialized = true;
        ActivateApp();
        ThirdEvent::inst().SendEvent(THIRD_EVENT_TYPE::TET_FB_INIT_COMPLETE);
        _worker.Run<std::string>(
            delay, [link = ServiceSettings::inst().FbDeepLink()] { return link; },
            [](std::string link) {
                // An empty link is sent too, so listeners have to expect one.
                ThirdEvent::inst().SendEvent(THIRD_EVENT_TYPE::TET_FB_DEEP_LINK_URL, link);
            });
    });
}

void FacebookSDK::OnActive() {
    // Before initialization this counts nothing, since the callback in Init makes the first
    // activation itself.
    if (_initialized) ActivateApp();
}

void FacebookSDK::ActivateApp() {
    ++_activations;
    eng::Log::Info("@FacebookSDK app activated");
}

void FacebookSDK::SendAnalyticsEvent(const std::string& eventName, const AnalyticsParams& dicParam) {
    // A refused event is dropped without a log line.
    if (_checkEvent && !_checkEvent(eventName)) return;
    AnalyticsSink::SocialNetwork().SendEvent(eventName, dicParam.Values(), dicParam.Types());
}
