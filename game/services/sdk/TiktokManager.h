#pragma once
// An attribution adapter of this build: it keeps its configuration and is otherwise inert.
#include <string>

#include "game/services/sdk/ThirdSdkAdapter.h"

class TiktokManager final : public ThirdSdkAdapter {
public:
    void SetConfig(const std::string& appId) { _appId = appId; }
    const std::string& AppId() const { return _appId; }

private:
    std::string _appId;
};
