#pragma once
// The remote-configuration client on this machine. The operators' side is a JSON file
// (docs/services.md):
//
//   { "values": { "Ad_Cfg_V5": {...}, "Ignore_Event": "RATE", "AdsLTVThreshold": [0.05, 0.1] },
//     "answer": "success",                         // or "pending", "failure", "throttled"
//     "throttle": { "fetches": 5, "window_sec": 3600 } }
//
// A fetch reads it on a worker thread after the stand-ins' answer delay. More fetches than
// "fetches" within "window_sec" are throttled until the oldest leaves the window; "answer"
// says how the rest end. A value that is not a string is kept as its JSON text. No file
// means the operators have set nothing: the fetch succeeds with no values. Values fetched
// within the cache lifetime of the last successful fetch answer without reading the file.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/services/ServiceWorker.h"
#include "game/services/remote/RemoteConfigClient.h"

class LocalRemoteConfigClient final : public RemoteConfigClient {
public:
    static constexpr int DEFAULT_THROTTLE_FETCHES = 5;
    static constexpr double DEFAULT_THROTTLE_WINDOW_SEC = 3600.0;

    LocalRemoteConfigClient(std::filesystem::path file, double answerDelaySeconds);

    void SetDefaults(const RemoteConfigTable& defaults) override { _defaults = defaults; }
    void FetchAsync(double cacheExpirationSeconds, std::function<void()> done) override;
    FetchInfo Info() const override { return _info; }
    bool Activate() override;
    std::set<std::string> Keys() const override;
    std::optional<RemoteConfigValue> GetValue(const std::string& key) const override;

    // What the file says, read off the main thread.
    struct ServerAnswer {
        std::string error; // the file could not be read or is not a JSON object
        RemoteConfigTable values;
        std::string answer = "success";
        int throttleFetches = DEFAULT_THROTTLE_FETCHES;
        double throttleWindowSec = DEFAULT_THROTTLE_WINDOW_SEC;
        std::vector<std::pair<std::string, std::string>> problems; // key, reason
    };
    static ServerAnswer ReadServer(const std::filesystem::path& file);

private:
    void Answer(const ServerAnswer& server, const std::function<void()>& done);

    std::filesystem::path _file;
    double _answerDelaySeconds;
    RemoteConfigTable _defaults;
    std::optional<RemoteConfigTable> _fetched; // waiting for activation
    RemoteConfigTable _active;
    FetchInfo _info;
    std::optional<int64_t> _lastSuccessMicros;
    std::deque<int64_t> _fetchMicros; // fetches that reached the file, within the window
    ServiceWorker _worker;
};
