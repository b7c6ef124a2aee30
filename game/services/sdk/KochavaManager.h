#pragma once
// An attribution adapter of this build: it keeps its configuration and the tracking
// permission and is otherwise inert (it never raises TET_KOCHAVA_ATTR).
#include <string>

#include "game/services/sdk/ThirdSdkAdapter.h"

class KochavaManager final : public ThirdSdkAdapter {
public:
    void SetConfig(const std::string& appId) { _appId = appId; }
    void SetTrackingPermission(bool isPermission) override { _isPermission = isPermission; }
    const std::string& AppId() const { return _appId; }
    bool IsPermission() const { return _isPermission; }

private:
    std::string _appId;
    bool _isPermission = false;
};
