#pragma once
// The thin wrapper around the remote-configuration client, reached through ThirdSDK. A fetch
// asked for before the backend is ready waits for Init. Only a successful fetch activates
// new values, and it raises TET_REMOTE_CONFIG_SUCCESS; the others are logged and leave the
// values as they were. Nothing is retried.
#include <memory>
#include <optional>
#include <string>

#include "game/services/remote/RemoteConfigClient.h"

class RemoteConfig {
public:
    static constexpr double CACHE_EXPIRATION_SEC = 15 * 60;

    static RemoteConfig& inst();
    static void ResetInstance();

    // Replaces the client; the default reads the operators' file of ServiceSettings.
    void SetClient(std::unique_ptr<RemoteConfigClient> client) { _client = std::move(client); }

    // The backend is ready; a fetch asked for earlier starts now.
    void Init();
    void AddRemoteConfig(const std::string& key, const RemoteConfigValue& value) { _dictDef[key] = value; }
    void SetRemoteConfig(const RemoteConfigTable& dictCfg) { _dictDef = dictCfg; }
    void FetchRemoteConfig();
    bool HasRemoteConfig(const std::string& key) const;
    std::optional<RemoteConfigValue> GetRemoteConfigValue(const std::string& key) const;

    bool HasFirebaseInit() const { return _hasFirebaseInit; }
    bool HasFetch() const { return _hasFetch; }

private:
    RemoteConfig() = default;
    void FetchCfgComplete();
    RemoteConfigClient& Client() const;
    static std::unique_ptr<RemoteConfig> _inst;

    RemoteConfigTable _dictDef;
    bool _hasFirebaseInit = false;
    bool _hasFetch = false;
    mutable std::unique_ptr<RemoteConfigClient> _client;
};
