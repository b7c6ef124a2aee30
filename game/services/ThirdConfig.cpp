/*
 * Builds the identifiers in two layers on first use: the shipped resource, then the file in the
 * configuration directory. Both go through Apply, which walks one table of key names and members,
 * so the layers accept the same keys. ServiceSettings must have been loaded before the first call
 * to inst(), because the directory is looked up just once per instance.
 */
#include "game/services/ThirdConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/resources/Resources.h"
#include "game/services/ServiceSettings.h"
#include "game/services/SettingsReader.h"

std::unique_ptr<ThirdConfig> ThirdConfig::_inst;

namespace {

using Field = std::string ThirdConfig::*;
// Links each JSON key to its member. A new field needs a row here; without one it is not filled
// and its key is reported as unknown.
constexpr std::pair<const char*, Field> kFields[] = {
    {"databaseUrl", &ThirdConfig::databaseUrl},
    {"databaseRoot", &ThirdConfig::databaseRoot},
    {"signInClientId", &ThirdConfig::signInClientId},
    {"storeId", &ThirdConfig::storeId},
    {"shareLink", &ThirdConfig::shareLink},
    {"inviteTitle", &ThirdConfig::inviteTitle},
    {"umengAppKey", &ThirdConfig::umengAppKey},
    {"gameAnalyticsGameKey", &ThirdConfig::gameAnalyticsGameKey},
    {"gameAnalyticsSecretKey", &ThirdConfig::gameAnalyticsSecretKey},
    {"buglyAppId", &ThirdConfig::buglyAppId},
    {"deepLinkSeparator", &ThirdConfig::deepLinkSeparator},
    {"supportMail", &ThirdConfig::supportMail},
    {"storePageUrl", &ThirdConfig::storePageUrl},
    {"adjustAppToken", &ThirdConfig::adjustAppToken},
    {"tenjinApiKey", &ThirdConfig::tenjinApiKey},
    {"kochavaAppId", &ThirdConfig::kochavaAppId},
};

// Keys that are absent or mistyped leave the member alone, which is what makes the second layer
// override key by key: a local file with just "storeId" changes that one. An empty string does
// override.
void Apply(ThirdConfig& config, const nlohmann::json& json, const std::string& where) {
    SettingsReader reader(json, [&](const std::string& key, const std::string& reason) {
        eng::Log::Warning("@ThirdConfig " + where + " key \"" + key + "\": " + reason);
    });
    for (const auto& [key, field] : kFields) reader.String(key, config.*field);
    reader.ReportUnknown();
}

} // namespace

ThirdConfig& ThirdConfig::inst() {
    if (!_inst) {
        eng::ProcessReset::Register(&ThirdConfig::ResetInstance);
        _inst.reset(new ThirdConfig());
        _inst->Load();
    }
    return *_inst;
}

void ThirdConfig::ResetInstance() {
    _inst.reset();
}

void ThirdConfig::Load() {
    auto shipped = eng::Resources::LoadText(RESOURCE_PATH);
    // With exceptions off, bad JSON yields a discarded value and a missing resource yields null.
    // Neither is an object, so one test below covers both.
    auto json = shipped ? nlohmann::json::parse(*shipped, nullptr, false) : nlohmann::json();
    if (!json.is_object())
        eng::Log::Error(std::string("@ThirdConfig ") + RESOURCE_PATH +
                        " is missing or not a JSON object; "
                        "the services get no identifiers");
    else
        Apply(*this, json, RESOURCE_PATH);

    // Reached even when the shipped resource failed, so the local file can still supply values.
    const auto file = ServiceSettings::inst().ConfigFile(FILE_NAME);
    if (file.empty()) return;
    std::string error;
    if (auto local = SettingsReader::LoadObject(file, error))
        Apply(*this, *local, file.string());
    else if (!error.empty())
        eng::Log::Warning("@ThirdConfig " + file.string() + " " + error + "; the shipped values are used");
}
