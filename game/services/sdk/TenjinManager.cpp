/*
 * The API key gates the adapter: until Init has run with one, foreground returns count nothing and
 * a deep-link query ends in a log line.
 */
#include "game/services/sdk/TenjinManager.h"

#include "engine/core/Log.h"
#include "game/services/ServiceSettings.h"
#include "game/services/ThirdEvent.h"

void TenjinManager::Init(eng::Handle<eng::GameObject>) {
    // SetConfig has to come before Init, as setting a key later does not start anything by itself.
    if (_apiKey.empty()) return;
    _started = true;
    ++_connects;
}

void TenjinManager::OnActive() {
    if (_started) ++_connects;
}

void TenjinManager::DelayGetDeeplink() {
    if (!_started) {
        eng::Log::Info("@TenjinManager->DelayGetDeeplink the service has not started; no query");
        return;
    }
    ++_deepLinkQueries;
    const auto& settings = ServiceSettings::inst();
    _worker.Run<ThirdEventTable>(
        settings.AnswerDelaySeconds(), [answer = settings.TenjinDeepLink()] { return answer; },
        [](ThirdEventTable data) {
            // A missing key or a differently cased "true" ends the query without an event.
            auto first = data.find("is_first_session");
            if (first != data.end() && first->second == "True")
                ThirdEvent::inst().SendEvent(THIRD_EVENT_TYPE::TET_TENJIN_DEEP_LINK_URL, data);
        });
}
