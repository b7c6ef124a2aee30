#pragma once
// Asks the install-referrer plug-in where the install came from; the callback gets
// {"utm_source": ...} when the store names a source, and is not called otherwise.
#include <functional>
#include <map>
#include <string>

class GoogleIntallReferrer {
public:
    using Callback = std::function<void(const std::map<std::string, std::string>&)>;
    static void GetGoogleInstallReferrerInfo(Callback callback);
};
