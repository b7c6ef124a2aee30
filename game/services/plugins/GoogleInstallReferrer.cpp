/*
 * Fetches the install referrer on a lazily created worker, splits it into fields as part of the
 * job, and gives the map to the listener.
 */
#include "game/services/plugins/GoogleInstallReferrer.h"

#include "engine/core/ProcessReset.h"
#include "game/services/ServiceSettings.h"
#include "game/services/ServiceWorker.h"

std::unique_ptr<ServiceWorker> GoogleInstallReferrer::_worker;

void GoogleInstallReferrer::ResetInstance() {
    _worker.reset();
}

void GoogleInstallReferrer::getGoogleInstallReferrerInfo(std::shared_ptr<IInstallReferrerEvents> listener) {
    if (!_worker) {
        eng::ProcessReset::Register(&GoogleInstallReferrer::ResetInstance);
        _worker = std::make_unique<ServiceWorker>();
    }
    const auto& settings = ServiceSettings::inst();
    using Data = std::map<std::string, std::string>;
    // The referrer is copied into the job, and the shared pointer keeps the listener alive until
    // the answer.
    _worker->Run<Data>(
        settings.AnswerDelaySeconds(), [referrer = settings.InstallReferrer()] { return Fields(referrer); },
        [listener = std::move(listener)](Data data) {
            if (listener) listener->OnInstallReferrerEventsFinished(data);
        });
}

// For "a=1&b=2" the first "&" is at 3, giving "a=1"; the next search finds none, so the end
// becomes the size 7, and begin moves to 8 and stops the loop. Empty fields are skipped, and a
// repeated name keeps its last value.
std::map<std::string, std::string> GoogleInstallReferrer::Fields(const std::string& referrer) {
    std::map<std::string, std::string> out;
    size_t begin = 0;
    while (begin < referrer.size()) {
        const size_t end = std::min(referrer.find('&', begin), referrer.size());
        const std::string field = referrer.substr(begin, end - begin);
        // Splitting at the first "=" lets a value contain more of them: "a=b=c" gives "b=c".
        const size_t eq = field.find('=');
        if (!field.empty()) out[field.substr(0, eq)] = eq == std::string::npos ? "" : field.substr(eq + 1);
        begin = end + 1;
    }
    return out;
}
