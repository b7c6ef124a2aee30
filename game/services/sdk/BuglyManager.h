#pragma once
// The crash-reporting adapter of this build: inert, it accepts every call and drops it.
#include <string>

#include "game/services/sdk/ThirdSdkAdapter.h"

class BuglyManager final : public ThirdSdkAdapter {
public:
    void RecordException(const std::string& name, const std::string& reason, const std::string& stackTrace) {
        (void)name;
        (void)reason;
        (void)stackTrace;
    }
};
