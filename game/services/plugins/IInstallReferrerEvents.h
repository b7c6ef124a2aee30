#pragma once
// The install-referrer plug-in's listener interface: called once with the referrer's fields.
#include <map>
#include <string>

class IInstallReferrerEvents {
public:
    virtual ~IInstallReferrerEvents() = default;
    virtual void OnInstallReferrerEventsFinished(const std::map<std::string, std::string>& data) = 0;
};
