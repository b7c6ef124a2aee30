#pragma once
// A remote-configuration client that answers when the test says so, with the status the
// test gives, so the wrapper's handling of each answer can be checked on its own.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/services/RemoteConfig.h"
#include "game/services/remote/RemoteConfigClient.h"

namespace test {

class ScriptedRemoteConfigClient final : public RemoteConfigClient {
public:
    // Installs a new one in RemoteConfig; it stays valid until RemoteConfig is reset.
    static ScriptedRemoteConfigClient& Install() {
        auto client = std::make_unique<ScriptedRemoteConfigClient>();
        auto& ref = *client;
        RemoteConfig::inst().SetClient(std::move(client));
        return ref;
    }

    void SetDefaults(const RemoteConfigTable& d) override { defaults = d; }
    void FetchAsync(double cacheExpirationSeconds, std::function<void()> done) override {
        fetches.push_back(cacheExpirationSeconds);
        _done = std::move(done);
    }
    FetchInfo Info() const override { return info; }
    bool Activate() override {
        if (!fetched) return false;
        active = std::move(*fetched);
        fetched.reset();
        return true;
    }
    std::set<std::string> Keys() const override {
        std::set<std::string> keys;
        for (const auto& [k, v] : active) keys.insert(k);
        for (const auto& [k, v] : defaults) keys.insert(k);
        return keys;
    }
    std::optional<RemoteConfigValue> GetValue(const std::string& key) const override {
        if (auto it = active.find(key); it != active.end()) return it->second;
        if (auto it = defaults.find(key); it != defaults.end()) return it->second;
        return std::nullopt;
    }

    // Ends the running fetch with `status`; a success brings `values`.
    void Answer(FetchInfo status, RemoteConfigTable values = {}) {
        info = status;
        if (status.status == LastFetchStatus::Success) fetched = std::move(values);
        auto done = std::move(_done);
        ASSERT_TRUE(done) << "no fetch is running";
        done();
    }
    // The operators' values as if fetched and activated.
    void Serve(const RemoteConfigTable& values) { active = values; }

    RemoteConfigTable defaults;
    std::optional<RemoteConfigTable> fetched;
    RemoteConfigTable active;
    FetchInfo info;
    std::vector<double> fetches;

private:
    std::function<void()> _done;
};

} // namespace test
