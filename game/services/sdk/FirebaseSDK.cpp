/*
 * Passes the configured dependency status through the worker, then lets it decide whether remote
 * configuration starts and which outcome event is sent. Analytics events do not depend on that
 * result and go straight to the sink.
 */
#include "game/services/sdk/FirebaseSDK.h"

#include "engine/core/Log.h"
#include "game/services/AnalyticsSink.h"
#include "game/services/RemoteConfig.h"
#include "game/services/ServiceSettings.h"
#include "game/services/ThirdEvent.h"

namespace {

constexpr const char* kAvailable = "Available";

} // namespace

void FirebaseSDK::Init(eng::Handle<eng::GameObject>) {
    const auto& settings = ServiceSettings::inst();
    _worker.Run<std::string>(
        settings.AnswerDelaySeconds(), [status = settings.BackendDependencies()] { return status; },
        [this](std::string status) { OnDependencyStatus(status); });
}

void FirebaseSDK::OnDependencyStatus(const std::string& status) {
    auto& events = ThirdEvent::inst();
    // The match is exact, so "available" in lower case takes the failure path.
    if (status == kAvailable) {
        eng::Log::Info("@FirebaseSDK InitializeFirebase Ok");
        // The data stores and messaging are inert here; the remote configuration is live.
        RemoteConfig::inst().Init();
        // Set before the event goes out, so a listener that asks IsAvailable() on completion gets
        // true.
        _available = true;
        events.SendEvent(THIRD_EVENT_TYPE::TET_FIREBASE_INIT_COMPLETE);
    } else {
        eng::Log::Error("@FirebaseSDK Could not resolve all Firebase dependencies: " + status);
        events.SendEvent(THIRD_EVENT_TYPE::TET_FIREBASE_INIT_FAILURE);
    }
    // Sent after either outcome, so it does not by itself tell a listener that start-up succeeded.
    events.SendEvent(THIRD_EVENT_TYPE::TET_FIREBASE_LOGIN_UPDATE);
}

void FirebaseSDK::SendAnalyticsEvent(const std::string& eventName, const AnalyticsParams& dicParam) {
    AnalyticsSink::inst().SendEvent(eventName, dicParam.Values(), dicParam.Types());
}
