#pragma once
// The first attribution adapter of this build: it keeps its app token and is otherwise inert.
#include <string>

#include "game/services/sdk/ThirdSdkAdapter.h"

class AdjustManager final : public ThirdSdkAdapter {
public:
    void SetConfig(const std::string& appToken) { _appToken = appToken; }
    const std::string& AppToken() const { return _appToken; }

private:
    std::string _appToken;
};
