/*
 * Maps a system locale to a game code. GetSystemDefaultLangue only gathers the device's language
 * and country; LangueOf decides from its arguments alone.
 */
#include "game/ui/localisation/LangueTool.h"

#include <utility>

#include "game/services/CommonManager.h"
#include "game/services/plugins/LocaleHelper.h"
#include "game/ui/localisation/LangueCode.h"

bool LangueTool::IsRTL(std::string_view code) { return code == LangueCode::ar; }

std::string LangueTool::GetSystemDefaultLangue() {
    return LangueOf(LocaleHelper::systemLanguage(), CommonManager::inst().GetCurCountryCode());
}

std::string LangueTool::LangueOf(std::string_view systemLanguage, std::string_view country) {
    // "zh-Hant" splits into "zh" and "Hant"; without a hyphen find gives npos and the whole string
    // is the language.
    const std::string_view language = systemLanguage.substr(0, systemLanguage.find('-'));
    const std::string_view script =
        systemLanguage.size() > language.size() ? systemLanguage.substr(language.size() + 1) : std::string_view{};
    if (language == "zh") {
        // A desktop locale names the region, not the script: zh_TW, zh_HK and zh_MO write traditional.
        if (script == "Hant") return LangueCode::zh_TW;
        // The country counts only when no script is given: "zh-Hans" in TW stays simplified.
        if (script.empty() && (country == "TW" || country == "HK" || country == "MO")) return LangueCode::zh_TW;
        return LangueCode::zh_CN;
    }
    static constexpr std::pair<const char*, const char*> kLanguages[] = {
        {"ar", LangueCode::ar}, {"nl", LangueCode::nl}, {"fr", LangueCode::fr}, {"de", LangueCode::de},
        {"id", LangueCode::id}, {"it", LangueCode::it}, {"ja", LangueCode::ja}, {"ko", LangueCode::ko},
        {"pt", LangueCode::pt}, {"ru", LangueCode::ru}, {"es", LangueCode::es}, {"th", LangueCode::th},
        {"vi", LangueCode::vi},
    };
    for (auto& [iso, code] : kLanguages)
        if (language == iso) return code;
    // English is not in the table, so an "en" device in MY gets ms too.
    return country == "MY" ? LangueCode::ms : LangueCode::en_US;
}
