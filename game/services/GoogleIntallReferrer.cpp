/*
 * Bridges the install-referrer plug-in's listener interface to a plain callback: the query is
 * given a listener object that owns the callback, and the listener passes on just the utm_source
 * entry of the answer.
 */
#include "game/services/GoogleIntallReferrer.h"

#include <exception>
#include <memory>

#include "engine/core/Log.h"
#include "game/services/plugins/GoogleInstallReferrer.h"
#include "game/services/plugins/IInstallReferrerEvents.h"

namespace {

class ReferrerListener final : public IInstallReferrerEvents {
public:
    explicit ReferrerListener(GoogleIntallReferrer::Callback callback) : _callback(std::move(callback)) {}
    void OnInstallReferrerEventsFinished(const std::map<std::string, std::string>& data) override {
        // The callback gets a new one-entry map, so other referrer keys stay behind here. An empty
        // callback is skipped, since calling an empty std::function throws.
        auto source = data.find("utm_source");
        if (source != data.end() && !source->second.empty() && _callback)
            _callback({{"utm_source", source->second}});
    }

private:
    GoogleIntallReferrer::Callback _callback;
};

} // namespace

void GoogleIntallReferrer::GetGoogleInstallReferrerInfo(Callback callback) {
    try {
        GoogleInstallReferrer::getGoogleInstallReferrerInfo(
            std::make_shared<ReferrerListener>(std::move(callback)));
    } catch (const std::exception& e) {
        // The referrer only steers attribution; the game goes on without it.
        eng::Log::Info(std::string("@GoogleIntallReferrer the query did not start: ") + e.what());
    }
}
