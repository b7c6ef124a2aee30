#pragma once
// Stand-in for the game's Android install-referrer plug-in. The store's answer is a setting
// ("install_referrer" of ServiceSettings, "utm_source=google-play&utm_medium=organic" by
// default); it arrives after the stand-ins' answer delay, split into its fields, on the
// main thread.
#include <map>
#include <memory>
#include <string>

#include "game/services/plugins/IInstallReferrerEvents.h"

class ServiceWorker;

class GoogleInstallReferrer {
public:
    static void getGoogleInstallReferrerInfo(std::shared_ptr<IInstallReferrerEvents> listener);
    static void ResetInstance();

    // "a=1&b=2" → {"a": "1", "b": "2"}; a field without "=" has an empty value.
    static std::map<std::string, std::string> Fields(const std::string& referrer);

private:
    static std::unique_ptr<ServiceWorker> _worker;
};
