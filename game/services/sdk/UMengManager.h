#pragma once
// The alternative analytics adapter. Its analytics are inert in this build; with the
// "alternative_analytics" setting it starts and reports TET_UMENG_INIT_COMPLETE after the
// stand-ins' answer delay, so the bootstrap's path for it runs as it would with the service.
#include "game/services/ServiceWorker.h"
#include "game/services/sdk/ThirdSdkAdapter.h"

class UMengManager final : public ThirdSdkAdapter {
public:
    void Init(eng::Handle<eng::GameObject> rootObj) override;

private:
    ServiceWorker _worker;
};
