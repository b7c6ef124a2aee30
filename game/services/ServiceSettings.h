#pragma once
// Where the player's settings files are (the configuration directory) and how the local
// stand-ins for the vendor services answer, from "services.json" there (docs/services.md):
//
//   { "answer_delay_sec": 0.3,             // real time every stand-in takes to answer
//     "backend_dependencies": "Available", // what the backend's dependency check reports
//     "alternative_analytics": false,      // the alternative analytics service starts and reports
//     "install_referrer": "utm_source=google-play&utm_medium=organic",
//     "fb_deep_link": "",                  // the social network's deferred app link
//     "tenjin_deep_link": {},              // the attribution service's first-session answer
//     "device_model": "n/a" }
//
// Without a configuration directory (the simulator, the tests) no file is read and the
// stand-ins answer as above.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

class ServiceSettings {
public:
    static constexpr const char* FILE_NAME = "services.json";
    static constexpr const char* REMOTE_CONFIG_FILE_NAME = "remote_config.json";
    static constexpr double DEFAULT_ANSWER_DELAY_SEC = 0.3;
    static constexpr double MAX_ANSWER_DELAY_SEC = 60.0;

    static ServiceSettings& inst();
    static void ResetInstance();

    // $XDG_CONFIG_HOME/korvel, or ~/.config/korvel when XDG_CONFIG_HOME is unset.
    static std::filesystem::path DefaultConfigDir();

    // Reads FILE_NAME in `configDir` when it is there; a bad value is logged and keeps its
    // default. `remoteConfigFile` replaces configDir/REMOTE_CONFIG_FILE_NAME when given.
    void Load(const std::optional<std::filesystem::path>& configDir,
              const std::filesystem::path& remoteConfigFile = {});

    const std::optional<std::filesystem::path>& ConfigDir() const { return _configDir; }
    // The operators' values for the remote configuration; empty when there is no such file.
    std::filesystem::path RemoteConfigFile() const;
    // A file of the configuration directory by name; empty without a configuration directory.
    std::filesystem::path ConfigFile(const std::string& name) const;

    double AnswerDelaySeconds() const { return _answerDelaySec; }
    const std::string& BackendDependencies() const { return _backendDependencies; }
    bool AlternativeAnalytics() const { return _alternativeAnalytics; }
    const std::string& InstallReferrer() const { return _installReferrer; }
    const std::string& FbDeepLink() const { return _fbDeepLink; }
    const std::map<std::string, std::string>& TenjinDeepLink() const { return _tenjinDeepLink; }
    const std::string& DeviceModel() const { return _deviceModel; }

private:
    ServiceSettings() = default;
    static std::unique_ptr<ServiceSettings> _inst;

    std::optional<std::filesystem::path> _configDir;
    std::filesystem::path _remoteConfigFile;
    double _answerDelaySec = DEFAULT_ANSWER_DELAY_SEC;
    std::string _backendDependencies = "Available";
    bool _alternativeAnalytics = false;
    // What the store reports for an install it made itself.
    std::string _installReferrer = "utm_source=google-play&utm_medium=organic";
    std::string _fbDeepLink;
    std::map<std::string, std::string> _tenjinDeepLink;
    std::string _deviceModel = "n/a";
};
