/*
 * Plays the part of a remote configuration server from a local file. FetchAsync reads the file on
 * the worker, Answer turns what was read into a status and perhaps a fetched set of values, and
 * Activate makes that set the one GetValue sees. Until Activate is called, a successful fetch
 * changes no visible value.
 */
#include "game/services/remote/LocalRemoteConfigClient.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/services/SettingsReader.h"

namespace {

constexpr double kMicros = 1e6;

} // namespace

LocalRemoteConfigClient::LocalRemoteConfigClient(std::filesystem::path file, double answerDelaySeconds)
    : _file(std::move(file)), _answerDelaySeconds(answerDelaySeconds) {}

// Static and given only the path, so the job touches none of the client's members. Problems are
// collected in the result and logged later by Answer. With no file the answer keeps its defaults
// and is not an error.
LocalRemoteConfigClient::ServerAnswer LocalRemoteConfigClient::ReadServer(const std::filesystem::path& file) {
    ServerAnswer out;
    if (file.empty()) return out;
    auto json = SettingsReader::LoadObject(file, out.error);
    if (!json) return out;
    auto report = [&](const std::string& key, const std::string& reason) {
        out.problems.emplace_back(key, reason);
    };
    nlohmann::json values = nlohmann::json::object(), throttle = nlohmann::json::object();
    SettingsReader(*json, report)
        .Object("values", values)
        .String("answer", out.answer)
        .Object("throttle", throttle)
        .ReportUnknown();
    SettingsReader(throttle, [&](const std::string& key,
                                 const std::string& reason) { report("throttle." + key, reason); })
        .Int("fetches", out.throttleFetches)
        .Number("window_sec", out.throttleWindowSec)
        .ReportUnknown();
    // Written as a negated comparison so that a NaN window is refused too. Both numbers are
    // replaced even if just one is bad.
    if (out.throttleFetches < 0 || !(out.throttleWindowSec > 0)) {
        report("throttle",
               "needs fetches of 0 or more (0: never throttled) and a window above 0 seconds; the "
               "built-in window is used");
        out.throttleFetches = DEFAULT_THROTTLE_FETCHES;
        out.throttleWindowSec = DEFAULT_THROTTLE_WINDOW_SEC;
    }
    // Strings are stored without JSON quotes, which dump() would add; other values become their
    // JSON text, so true is kept as "true".
    for (const auto& [key, value] : values.items())
        out.values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return out;
}

// With an expiration of 3600 seconds, a fetch ten minutes after a success reads nothing and
// reports success again. Only successes set that time, so after a failure the next fetch reads the
// file.
void LocalRemoteConfigClient::FetchAsync(double cacheExpirationSeconds, std::function<void()> done) {
    const int64_t now = eng::Clock::Main().WallMicros();
    if (_lastSuccessMicros &&
        now - *_lastSuccessMicros < static_cast<int64_t>(cacheExpirationSeconds * kMicros)) {
        _worker.After(0.0, [this, done = std::move(done)] {
            _info = {LastFetchStatus::Success};
            done();
        });
        return;
    }
    _info = {LastFetchStatus::Pending};
    _worker.Run<ServerAnswer>(
        _answerDelaySeconds, [file = _file] { return ReadServer(file); },
        [this, done = std::move(done)](ServerAnswer server) { Answer(server, done); });
}

// Settles the status before calling done, which runs once for every outcome, "pending" included.
void LocalRemoteConfigClient::Answer(const ServerAnswer& server, const std::function<void()>& done) {
    const std::string where = "@LocalRemoteConfigClient " + _file.string();
    for (const auto& [key, reason] : server.problems)
        eng::Log::Warning(where + " key \"" + key + "\": " + reason);
    // Taken anew because the answer comes later than the request. Fetches that have left the
    // window are dropped from the front, where the oldest ones are.
    const int64_t now = eng::Clock::Main().WallMicros();
    const auto window = static_cast<int64_t>(server.throttleWindowSec * kMicros);
    auto throttledUntil = [](int64_t micros) {
        return static_cast<uint32_t>(micros / static_cast<int64_t>(kMicros));
    };
    while (!_fetchMicros.empty() && _fetchMicros.front() <= now - window) _fetchMicros.pop_front();

    if (!server.error.empty()) {
        eng::Log::Warning(where + " " + server.error);
        _info = {LastFetchStatus::Failure, FetchFailureReason::Error};
    } else if (server.throttleFetches > 0 &&
               static_cast<int>(_fetchMicros.size()) >= server.throttleFetches) {
        // The throttle ends when the oldest counted fetch leaves the window: one at second 100
        // with a 3600 second window gives 3700. A refused fetch is not counted, so retrying does
        // not prolong the wait.
        _info = {LastFetchStatus::Failure, FetchFailureReason::Throttled,
                 throttledUntil(_fetchMicros.front() + window)};
    } else {
        // Counted whatever the server then answers, failures included; an unreadable file never
        // gets this far.
        _fetchMicros.push_back(now);
        if (server.answer == "pending") {
            _info = {LastFetchStatus::Pending};
        } else if (server.answer == "failure") {
            _info = {LastFetchStatus::Failure, FetchFailureReason::Error};
        } else if (server.answer == "throttled") {
            _info = {LastFetchStatus::Failure, FetchFailureReason::Throttled, throttledUntil(now + window)};
        } else {
            if (server.answer != "success")
                eng::Log::Warning(where + " key \"answer\": \"" + server.answer +
                                  "\" is not success, pending, failure or throttled; success used");
            // Replaces an earlier set that was fetched but not yet activated.
            _fetched = server.values;
            _lastSuccessMicros = now;
            _info = {LastFetchStatus::Success};
        }
    }
    done();
}

// The whole active set is replaced, so a key missing from the new one falls back to its default.
// Returns false when nothing new was fetched.
bool LocalRemoteConfigClient::Activate() {
    if (!_fetched) return false;
    _active = std::move(*_fetched);
    // Moving the contents out leaves the optional engaged, and without this a second Activate
    // would install the emptied set.
    _fetched.reset();
    return true;
}

std::set<std::string> LocalRemoteConfigClient::Keys() const {
    std::set<std::string> keys;
    for (const auto& [key, value] : _active) keys.insert(key);
    for (const auto& [key, value] : _defaults) keys.insert(key);
    return keys;
}

// A fetched value wins over the default of the same key; a key in neither gives no value.
std::optional<RemoteConfigValue> LocalRemoteConfigClient::GetValue(const std::string& key) const {
    if (auto it = _active.find(key); it != _active.end()) return it->second;
    if (auto it = _defaults.find(key); it != _defaults.end()) return it->second;
    return std::nullopt;
}
