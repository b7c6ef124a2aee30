#include "game/ui/localisation/LangueModel.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ui/localisation/GameText.h"

std::unique_ptr<LangueModel> LangueModel::_inst;

LangueModel& LangueModel::inst() {
    if (!_inst) {
        eng::ProcessReset::Register(&LangueModel::ResetInstance);
        _inst.reset(new LangueModel());
    }
    return *_inst;
}

void LangueModel::ResetInstance() { _inst.reset(); }

LangueModel::LangueModel()
    : lstLangueCode{"en_US", "zh_CN", "zh_TW", "pt", "ru", "ja", "ko", "id", "th", "vi",
                    "es",    "de",    "fr",    "ms", "it", "tr", "uk", "pl", "nl", "ar"} {
    langueCode = eng::PlayerPrefs::GetString(PREFS_KEY_LANGUE_CODE, "en_US");
    if (std::find(lstLangueCode.begin(), lstLangueCode.end(), langueCode) == lstLangueCode.end())
        langueCode = "en_US";
}

void LangueModel::Init() { GameText::ResetInstance(); }

void LangueModel::ChangeLangue(const std::string& code) {
    if (code == langueCode) return;
    langueCode = code;
    eng::PlayerPrefs::SetString(PREFS_KEY_LANGUE_CODE, code);
}

std::string LangueDef::GetLangueName(const std::string& code) {
    static const std::map<std::string, std::string> names = {
        {"en_US", "English"},     {"zh_CN", "简体中文"},      {"zh_TW", "繁體中文"},     {"pt", "Português"},
        {"ru", "русский язык"},   {"ja", "日本語"},           {"es", "Español"},         {"ko", "한국어"},
        {"id", "Indonesia"},      {"de", "Deutsche"},         {"ms", "Melayu"},          {"th", "ไทย"},
        {"vi", "Tiếng việt"},     {"ar", "العربية"},          {"it", "Italiano"},        {"fr", "Le français"},
        {"tr", "Türk dili"},      {"uk", "Українська"},       {"pl", "Polski"},          {"nl", "Nederlands"}};
    auto it = names.find(code);
    if (it != names.end()) return it->second;
    eng::Log::Error("@LangueDefine un handle langue name: " + code);
    return {};
}
