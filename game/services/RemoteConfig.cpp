/*
 * Gates the fetches of the remote configuration and forwards lookups to an exchangeable client.
 * Init and FetchRemoteConfig each raise a flag, and the client is asked to fetch once both are up,
 * so the two calls may come in either order. The registered defaults go to the client with each
 * fetch, and FetchCfgComplete then acts on the outcome.
 */
#include "game/services/RemoteConfig.h"

#include <ctime>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "game/services/ServiceSettings.h"
#include "game/services/ThirdEvent.h"
#include "game/services/remote/LocalRemoteConfigClient.h"

std::unique_ptr<RemoteConfig> RemoteConfig::_inst;

namespace {

std::string UtcText(uint32_t seconds) {
    const std::time_t t = seconds;
    std::tm tm{};
    gmtime_r(&t, &tm);
    // tm_year counts from 1900 and tm_mon from 0, so 0 seconds prints as "1970-01-01 00:00:00
    // UTC".
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} UTC", tm.tm_year + 1900, tm.tm_mon + 1,
                       tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

} // namespace

RemoteConfig& RemoteConfig::inst() {
    if (!_inst) {
        eng::ProcessReset::Register(&RemoteConfig::ResetInstance);
        _inst.reset(new RemoteConfig());
    }
    return *_inst;
}

void RemoteConfig::ResetInstance() {
    _inst.reset();
}

RemoteConfigClient& RemoteConfig::Client() const {
    // Created on first use, which can be a const lookup, hence the mutable member. A client set
    // beforehand is kept and the settings are not read.
    if (!_client) {
        const auto& settings = ServiceSettings::inst();
        _client = std::make_unique<LocalRemoteConfigClient>(settings.RemoteConfigFile(),
                                                            settings.AnswerDelaySeconds());
    }
    return *_client;
}

void RemoteConfig::Init() {
    _hasFirebaseInit = true;
    if (_hasFetch) FetchRemoteConfig();
}

void RemoteConfig::FetchRemoteConfig() {
    _hasFetch = true;
    if (!_hasFirebaseInit) return;
    // Defaults are handed over here, so one added later reaches the client with the next fetch.
    Client().SetDefaults(_dictDef);
    Client().FetchAsync(CACHE_EXPIRATION_SEC, [this] { FetchCfgComplete(); });
}

void RemoteConfig::FetchCfgComplete() {
    using Status = RemoteConfigClient::LastFetchStatus;
    const auto info = Client().Info();
    switch (info.status) {
    case Status::Pending:
        eng::Log::Warning("@RemoteConfig Latest Fetch call still pending.");
        return;
    case Status::Success:
        eng::Log::Warning("@RemoteConfig Remote data loaded and ready");
        // Activation precedes the event, so a listener that reads values in its handler gets the
        // new ones.
        Client().Activate();
        ThirdEvent::inst().SendEvent(THIRD_EVENT_TYPE::TET_REMOTE_CONFIG_SUCCESS);
        return;
    case Status::Failure:
        if (info.reason == RemoteConfigClient::FetchFailureReason::Throttled)
            eng::Log::Warning("@RemoteConfig Fetch throttled until " + UtcText(info.throttledEndTime));
        else
            eng::Log::Warning("@RemoteConfig Fetch failed for unknown reason");
        return;
    }
}

bool RemoteConfig::HasRemoteConfig(const std::string& key) const {
    return Client().Keys().count(key) > 0;
}

std::optional<RemoteConfigValue> RemoteConfig::GetRemoteConfigValue(const std::string& key) const {
    return Client().GetValue(key);
}
