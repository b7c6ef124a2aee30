#pragma once
// The vendor services' identifiers and keys. They are deployment settings, not code: shipped
// in "cfg/ThirdConfig" and overridden key by key by "third_config.json" in the configuration
// directory. The keys are secrets: they go to their services and are never logged, so log
// lines about these files name keys only.
#include <memory>
#include <string>

class ThirdConfig {
public:
    static constexpr const char* RESOURCE_PATH = "cfg/ThirdConfig";
    static constexpr const char* FILE_NAME = "third_config.json";

    // Read on first use.
    static ThirdConfig& inst();
    static void ResetInstance();

    std::string databaseUrl;
    std::string databaseRoot;
    std::string signInClientId;
    std::string storeId;
    std::string shareLink;
    std::string inviteTitle;
    std::string umengAppKey;
    std::string gameAnalyticsGameKey;
    std::string gameAnalyticsSecretKey;
    std::string buglyAppId;
    std::string deepLinkSeparator = "://";
    std::string supportMail;
    // The game's page in the store, opened from the rating window.
    std::string storePageUrl;
    std::string adjustAppToken;
    std::string tenjinApiKey;
    std::string kochavaAppId;

private:
    ThirdConfig() = default;
    void Load();
    static std::unique_ptr<ThirdConfig> _inst;
};
