#pragma once
// What the game needs of a remote-configuration client: defaults, an asynchronous fetch with
// a cache lifetime, the last fetch's status (with why it failed and, when throttled, until
// when), activation of the fetched values, and the values themselves. LocalRemoteConfigClient
// is the one on this machine; tests script their own. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "game/services/remote/RemoteConfigValue.h"

class RemoteConfigClient {
public:
    enum class LastFetchStatus { Success, Failure, Pending };
    enum class FetchFailureReason { Invalid, Throttled, Error };
    struct FetchInfo {
        LastFetchStatus status = LastFetchStatus::Pending;
        FetchFailureReason reason = FetchFailureReason::Invalid;
        uint32_t throttledEndTime = 0; // UTC seconds; when throttled
    };

    virtual ~RemoteConfigClient() = default;

    virtual void SetDefaults(const RemoteConfigTable& defaults) = 0;
    // A fetch that finds values younger than `cacheExpirationSeconds` answers from them.
    // `done` runs on the main thread once the fetch has ended, whatever its outcome.
    virtual void FetchAsync(double cacheExpirationSeconds, std::function<void()> done) = 0;
    virtual FetchInfo Info() const = 0;
    // The last fetched values become the active ones; false when nothing was waiting.
    virtual bool Activate() = 0;
    // The active keys and the defaults' keys.
    virtual std::set<std::string> Keys() const = 0;
    // The active value, else the default; nothing when neither has the key.
    virtual std::optional<RemoteConfigValue> GetValue(const std::string& key) const = 0;
};
