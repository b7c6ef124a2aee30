#pragma once
// The crash-reporting adapter of this build: no crash service is reachable, so it keeps
// what it was handed (the last report and how many) where a real client would send it.
#include <string>

#include "game/services/sdk/ThirdSdkAdapter.h"

class BuglyManager final : public ThirdSdkAdapter {
public:
    struct Report {
        std::string name;
        std::string reason;
        std::string stackTrace;
    };

    void RecordException(const std::string& name, const std::string& reason, const std::string& stackTrace) {
        _last = {name, reason, stackTrace};
        ++_recorded;
    }
    int Recorded() const { return _recorded; }
    const Report& Last() const { return _last; }

private:
    Report _last;
    int _recorded = 0;
};
