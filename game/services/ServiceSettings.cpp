#include "game/services/ServiceSettings.h"

#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "game/services/SettingsReader.h"

namespace fs = std::filesystem;

std::unique_ptr<ServiceSettings> ServiceSettings::_inst;

ServiceSettings& ServiceSettings::inst() {
    if (!_inst) {
        eng::ProcessReset::Register(&ServiceSettings::ResetInstance);
        _inst.reset(new ServiceSettings());
    }
    return *_inst;
}

void ServiceSettings::ResetInstance() {
    _inst.reset();
}

fs::path ServiceSettings::DefaultConfigDir() {
    // A variable set to an empty string counts as unset, so it does not produce a relative
    // "korvel" path.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return fs::path(xdg) / "korvel";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".config/korvel";
    return fs::current_path() / "korvel-config";
}

void ServiceSettings::Load(const std::optional<fs::path>& configDir, const fs::path& remoteConfigFile) {
    *this = ServiceSettings();
    _configDir = configDir;
    _remoteConfigFile = remoteConfigFile;
    const fs::path file = ConfigFile(FILE_NAME);
    if (file.empty()) return;
    const std::string where = "@ServiceSettings " + file.string();
    std::string error;
    auto json = SettingsReader::LoadObject(file, error);
    if (!json) {
        // An empty error means the file is absent, which is normal and stays silent.
        if (!error.empty()) eng::Log::Warning(where + " " + error + "; the services answer as built in");
        return;
    }
    SettingsReader(*json,
                   [&](const std::string& key, const std::string& reason) {
                       eng::Log::Warning(where + " key \"" + key + "\": " + reason);
                   })
        .Number("answer_delay_sec", _answerDelaySec)
        .String("backend_dependencies", _backendDependencies)
        .Bool("alternative_analytics", _alternativeAnalytics)
        .String("install_referrer", _installReferrer)
        .String("fb_deep_link", _fbDeepLink)
        .StringMap("tenjin_deep_link", _tenjinDeepLink)
        .String("device_model", _deviceModel)
        .ReportUnknown();
    // Written as a negation so that a NaN, which fails both comparisons, is replaced too. 0 and 60
    // are accepted; 75 becomes 0.3.
    if (!(_answerDelaySec >= 0 && _answerDelaySec <= MAX_ANSWER_DELAY_SEC)) {
        eng::Log::Warning(fmt::format("{} key \"answer_delay_sec\": not within 0 to {} seconds; {} used",
                                      where, MAX_ANSWER_DELAY_SEC, DEFAULT_ANSWER_DELAY_SEC));
        _answerDelaySec = DEFAULT_ANSWER_DELAY_SEC;
    }
}

fs::path ServiceSettings::RemoteConfigFile() const {
    if (!_remoteConfigFile.empty()) return _remoteConfigFile;
    return ConfigFile(REMOTE_CONFIG_FILE_NAME);
}

fs::path ServiceSettings::ConfigFile(const std::string& name) const {
    return _configDir ? *_configDir / name : fs::path();
}
