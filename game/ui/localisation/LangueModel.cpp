/*
 * Holds the current language and its code-text translations, and passes the package texts to the
 * toolkit's StringsSource. The first inst() call picks the language and sets text direction and
 * text language but reads no file; Init then loads both files, and until it has run Translation
 * hands back the source texts. ChangeLangue and UseForThisRun switch through SetLangueCode and
 * leave the loaded texts alone, so an Init must follow. When a file is missing or does not parse,
 * that is logged and the texts loaded before stay in use.
 */
#include "game/ui/localisation/LangueModel.h"

#include <algorithm>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/ui/localisation/LangueCode.h"
#include "game/ui/localisation/LangueTool.h"
#include "game/ui/localisation/PseudoLangue.h"
#include "uikit/StringsSource.h"
#include "uikit/UIConfig.h"

std::unique_ptr<LangueModel> LangueModel::_inst;

LangueModel& LangueModel::inst() {
    // After ResetInstance the next call builds a new model, which reads the preference again and
    // needs its own Init.
    if (!_inst) {
        eng::ProcessReset::Register(&LangueModel::ResetInstance);
        _inst.reset(new LangueModel());
    }
    return *_inst;
}

void LangueModel::ResetInstance() { _inst.reset(); }

const std::vector<std::string>& LangueModel::OfferedLangues() {
    static const std::vector<std::string> codes = {
        LangueCode::en_US, LangueCode::zh_CN, LangueCode::zh_TW, LangueCode::pt, LangueCode::ru,
        LangueCode::ja,    LangueCode::ko,    LangueCode::id,    LangueCode::th, LangueCode::vi,
        LangueCode::es,    LangueCode::de,    LangueCode::fr,    LangueCode::ms, LangueCode::it,
        LangueCode::tr,    LangueCode::uk,    LangueCode::pl,    LangueCode::nl, LangueCode::ar};
    return codes;
}

LangueModel::LangueModel() : lstLangueCode(OfferedLangues()) {
    std::string code = eng::PlayerPrefs::HasKey(PREFS_KEY_LANGUE) ? eng::PlayerPrefs::GetString(PREFS_KEY_LANGUE)
                                                                   : LangueTool::GetSystemDefaultLangue();
    // A stored "qps" fails this test too, as it is not among the offered codes. A system language
    // that is not offered falls back to English without a warning. The stored preference is not
    // rewritten.
    if (std::find(lstLangueCode.begin(), lstLangueCode.end(), code) == lstLangueCode.end()) {
        if (eng::PlayerPrefs::HasKey(PREFS_KEY_LANGUE))
            eng::Log::Warning(fmt::format("@LangueModel stored language \"{}\" is not offered; English instead",
                                          eng::Log::Printable(code)));
        code = LangueCode::en_US;
    }
    SetLangueCode(code);
}

void LangueModel::SetLangueCode(const std::string& code) {
    _langueCode = code;
    uikit::UIConfig::SetTextDirection(LangueTool::IsRTL(code) ? uikit::TextDirection::RightToLeft
                                                             : uikit::TextDirection::LeftToRight);
    uikit::UIConfig::SetTextLanguage(code);
}

void LangueModel::Init() {
    LoadLangueText();
    LoadUIText();
}

std::string LangueModel::FilePath(std::string_view kind) const {
    const std::string code = _langueCode == LangueCode::qps ? std::string(LangueCode::en_US) : _langueCode;
    return fmt::format("{}{}{}", PATH_PREFIX, code, kind);
}

LangueModel::CodeTexts LangueModel::ParseCodeTexts(std::string_view xml) {
    CodeTexts out;
    pugi::xml_document doc;
    if (const auto parsed = doc.load_buffer(xml.data(), xml.size()); !parsed) {
        out.error = parsed.description();
        return out;
    }
    // The container is the last top-level element; comments and the declaration are skipped.
    pugi::xml_node container = doc.last_child();
    while (container && container.type() != pugi::node_element) container = container.previous_sibling();
    // Entries go out in file order with repeats included, so that LoadLangueText and
    // LangueCheck::Check can each report a repeated key. An entry without "original" gets the key
    // "", and an empty element the translation "".
    for (pugi::xml_node entry : container.children())
        if (entry.type() == pugi::node_element)
            out.entries.emplace_back(entry.attribute("original").as_string(), entry.first_child().value());
    return out;
}

void LangueModel::LoadLangueText() {
    const std::string path = FilePath("_code");
    const auto file = eng::Resources::LoadText(path, {".xml"});
    if (!file) {
        eng::Log::Error("un find langue code text @" + _langueCode);
        return;
    }
    CodeTexts texts = ParseCodeTexts(*file);
    if (!texts.error.empty()) {
        eng::Log::Error(fmt::format("@LangueModel \"{}\" is not XML ({}); the code texts stay as they were", path,
                                    texts.error));
        return;
    }
    // Cleared only once the file has been read and parsed, so a failed load keeps the old texts.
    // Without the clear, the duplicate test below would hold on to the previous language's
    // translations.
    _dicCodeText.clear();
    const bool pseudo = _langueCode == LangueCode::qps;
    for (auto& [original, translation] : texts.entries) {
        // Keys are unique; a second entry of a key is a slip of the file.
        if (_dicCodeText.count(original)) {
            eng::Log::Warning(fmt::format("@LangueModel \"{}\" has the key \"{}\" twice; the first one counts", path,
                                          eng::Log::Printable(original)));
            continue;
        }
        // The key stays the unconverted source text, since that is what Translation is asked for.
        _dicCodeText.emplace(original, pseudo ? PseudoLangue::Convert(translation) : translation);
    }
}

void LangueModel::LoadUIText() {
    const std::string path = FilePath("_ui");
    const auto file = eng::Resources::LoadText(path, {".xml"});
    if (!file) {
        eng::Log::Error("un find langue ui text @" + _langueCode);
        return;
    }
    if (!uikit::StringsSource::LoadXml(*file, path)) {
        eng::Log::Error(
            fmt::format("@LangueModel \"{}\" is not a strings source; the package texts stay as they were", path));
        return;
    }
    if (_langueCode != LangueCode::qps) return;
    // LoadXml has put the plain English texts in place by now; they are taken out, converted under
    // unchanged keys and set again as a whole.
    auto strings = uikit::StringsSource::All();
    for (auto& [key, text] : strings) text = PseudoLangue::Convert(text);
    uikit::StringsSource::Set(std::move(strings));
}

std::string LangueModel::Translation(std::string_view original) const {
    auto it = _dicCodeText.find(original);
    // An entry whose translation is empty gives an empty text, not the source.
    return it == _dicCodeText.end() ? std::string(original) : it->second;
}

void LangueModel::ChangeLangue(const std::string& code) {
    if (code == _langueCode) return;
    // From here until the next Init, direction and text language are the new ones while the texts
    // are still the old language's.
    SetLangueCode(code);
    eng::PlayerPrefs::SetString(PREFS_KEY_LANGUE, code);
}

bool LangueModel::CanUse(std::string_view code) {
    const auto& offered = OfferedLangues();
    return code == LangueCode::qps || std::find(offered.begin(), offered.end(), code) != offered.end();
}

void LangueModel::UseForThisRun(const std::string& code) {
    if (!CanUse(code)) {
        eng::Log::Warning(fmt::format("@LangueModel->UseForThisRun \"{}\" is no language of the game; \"{}\" stays",
                                      eng::Log::Printable(code), _langueCode));
        return;
    }
    // Nothing is written to PlayerPrefs, so the next start goes back to the stored or system
    // language.
    SetLangueCode(code);
}
