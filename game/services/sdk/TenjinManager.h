#pragma once
// The second attribution service's adapter, active once configured with its API key. Each
// deep-link query answers after the stand-ins' answer delay with the "tenjin_deep_link"
// setting, and only an answer for the first session ("is_first_session" "True") is raised,
// as TET_TENJIN_DEEP_LINK_URL.
#include <string>

#include "game/services/ServiceWorker.h"
#include "game/services/sdk/ThirdSdkAdapter.h"

class TenjinManager final : public ThirdSdkAdapter {
public:
    void SetConfig(const std::string& apiKey) { _apiKey = apiKey; }
    // Without a key this does nothing: the service starts once it is configured.
    void Init(eng::Handle<eng::GameObject> rootObj) override;
    void OnActive() override;
    void DelayGetDeeplink();

    bool IsStarted() const { return _started; }
    int Connects() const { return _connects; }
    int DeepLinkQueries() const { return _deepLinkQueries; }

private:
    std::string _apiKey;
    bool _started = false;
    int _connects = 0;
    int _deepLinkQueries = 0;
    ServiceWorker _worker;
};
