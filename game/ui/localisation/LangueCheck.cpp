/*
 * Checks translation files against the texts that the loaded packages show and that GameText
 * lists. PackageTexts collects the translatable package texts and Fields the text fields they land
 * in; both build the same "package/item/child" key, which is what joins them. Check reads one
 * language's two files, reports missing, empty, left-over and mismatched entries, then lays out
 * the translations in a real GTextField to see whether they fit. Run reports files under "Langue/"
 * that belong to no offered language, then calls Check for the languages with files. The packages
 * must be loaded first, as both walks go over UIPackage::Packages().
 */
#include "game/ui/localisation/LangueCheck.h"

#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "engine/resources/Resources.h"
#include "game/ui/localisation/GameText.h"
#include "game/ui/localisation/LangueModel.h"
#include "game/ui/localisation/LangueTool.h"
#include "uikit/BuildContext.h"
#include "uikit/GTextField.h"
#include "uikit/PackageItem.h"
#include "uikit/ShapedTextMeasurer.h"
#include "uikit/UIConfig.h"
#include "uikit/UIPackage.h"

namespace {

using nlohmann::json;
using Texts = std::map<std::string, std::string, std::less<>>;

// Returns a reference, so a missing or non-array "children" yields one shared empty array that
// outlives the call. Fields relies on such references when it keeps pointers to the elements.
const json& Children(const json& desc) {
    static const json empty = json::array();
    auto it = desc.is_object() ? desc.find("children") : desc.end();
    return it != desc.end() && it->is_array() ? *it : empty;
}

std::string Str(const json& j, const char* key) {
    auto it = j.is_object() ? j.find(key) : j.end();
    return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

// Only an explicit boolean false turns translation off; a missing or non-boolean "translate"
// counts as translated.
bool Translated(const json& child) {
    auto it = child.find("translate");
    return it == child.end() || !it->is_boolean() || it->get<bool>();
}

// Where a text is shown: the text child's description, in the item that holds it.
struct Field {
    // Both pointers borrow from the loaded packages, so a Field is valid only while those stay
    // loaded and unchanged.
    const uikit::PackageItem* item = nullptr;
    const json* desc = nullptr;
};

// A key's field: a text child, or the "title" text of the button or label child it names.
std::map<std::string, Field> Fields() {
    std::map<std::string, Field> out;
    for (uikit::UIPackage* package : uikit::UIPackage::Packages())
        for (auto& item : package->Items())
            for (auto& c : Children(item->desc)) {
                const std::string key = package->Name() + "/" + item->name + "/" + Str(c, "name");
                const std::string type = Str(c, "type");
                if (type == "text" || type == "richtext") {
                    out[key] = {item.get(), &c};
                    continue;
                }
                if (type != "button" && type != "label") continue;
                const std::string src = Str(c, "url").empty() ? Str(c, "src") : Str(c, "url");
                const uikit::PackageItem* from =
                    src.starts_with("ui://") ? uikit::UIPackage::GetItemByURL(src) : package->GetItem(src);
                if (!from) continue;
                // The text is drawn by the component's own "title" child, so that is stored along
                // with the component's item, and Overflow builds the label in the package that
                // owns it. A component without a "title" child gets no entry.
                for (auto& t : Children(from->desc))
                    if (Str(t, "name") == "title") out[key] = {from, &t};
            }
    return out;
}

// Sorted but with repeats kept, so a comparison ignores order and still counts uses: "{1} of {0}"
// matches "{0}/{1}", while "{0} {0}" does not match "{0}".
std::vector<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{[^{}]*\})");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
        out.push_back(it->str());
    std::sort(out.begin(), out.end());
    return out;
}

std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (auto& p : v) s += (s.empty() ? "" : " ") + p;
    return s.empty() ? "none" : s;
}

// The code texts that go into a known field, with a long sample for their placeholders.
struct CodeField {
    // `source` must equal a code-text key and `key` a key of Fields, letter for letter. Check
    // passes over a row that finds no match, so renaming a child in the package means changing its
    // row here.
    const char* source;
    const char* key;
    int sample;
};
// One row per text and field: "level {0}" is measured in two places. The sample -2147483647 takes
// 11 characters, as many as an int can need. Texts without a placeholder carry 0, which fmt
// ignores as an unused argument.
const CodeField kCodeFields[] = {
    {"level {0}", "Lobby/GameMain/lblLevel", 88},
    {"level {0}", "Lobby/ShapeSpeedUpgradeCom/lblLevel", 88},
    {"+10% SPEED", "Lobby/ShapeSpeedUpgradeCom/lblDesc", 0},
    {"+{0}", "Lobby/FinishCoinInfoCom/lblCoin", 8888},
    {"当前取不到广告", "Lobby/GameTipFrame/lblTip", 0},
    {"金币不足", "Lobby/GameTipFrame/lblTip", 0},
    {"The video did not finish: no reward", "Lobby/GameTipFrame/lblTip", 0},
    {"Not a whole number: nothing changed", "Lobby/GameTipFrame/lblTip", 0},
    {"Below {0}: nothing changed", "Lobby/GameTipFrame/lblTip", -2147483647},
    {"ON", "Lobby/MusicBtn/lblState", 0},
    {"OFF", "Lobby/MusicBtn/lblState", 0},
};

// Why `text` does not fit the field, or nothing.
std::optional<std::string> Overflow(const Field& field, const std::string& text) {
    // Works on a copy, as the package's description is shared and const. Relations and gears are
    // dropped because the label is built alone, without the other objects they refer to.
    json desc = *field.desc;
    desc.erase("relations");
    desc.erase("gears");
    desc["text"] = text;
    uikit::BuildContext context{field.item->package, nullptr, field.item->name};
    uikit::GTextField label;
    // Measurer, text language and direction come from UIConfig, so Check has to set them before it
    // calls this.
    label.Setup(desc, context);
    const uikit::Vec2 size = label.TextSize();
    constexpr float kSlack = 0.5f; // sub-pixel rounding of the shaper
    // A single-line or shrinking field is judged by width alone, the others by height. With the
    // slack, a text of 100.4 px passes in a 100 px field and one of 100.6 px is reported.
    if (label.SingleLine() || label.GetAutoSize() == uikit::AutoSize::Shrink) {
        if (size.x <= label.Width() + kSlack) return std::nullopt;
        if (label.GetAutoSize() == uikit::AutoSize::Shrink)
            return fmt::format("is {:.0f} px wide at the smallest size it may shrink to ({:.0f} px); the field is "
                               "{:.0f} px",
                               size.x, label.ShownFontSize(), label.Width());
        return fmt::format("is {:.0f} px wide at {:.0f} px; the field is {:.0f} px", size.x, label.FontSize(),
                           label.Width());
    }
    if (size.y <= label.Height() + kSlack) return std::nullopt;
    return fmt::format("takes {:.0f} px in height on {} lines; the field is {:.0f} px high", size.y,
                       label.LineCount(), label.Height());
}

// When `error` is set, `strings` is empty, so code that looks only at `strings` sees a file
// without entries.
struct UiFile {
    Texts strings;
    std::string error;
};

UiFile ParseUi(const std::string& xml) {
    UiFile out;
    pugi::xml_document doc;
    const auto parsed = doc.load_buffer(xml.data(), xml.size());
    const pugi::xml_node root = doc.child("resources");
    if (!parsed || !root) {
        out.error = parsed ? "no <resources>" : parsed.description();
        return out;
    }
    // Of several strings with one name the last wins. pugixml reads a missing name or text as "",
    // not as an error.
    for (pugi::xml_node n : root.children("string")) out.strings[n.attribute("name").as_string()] = n.text().as_string();
    return out;
}

} // namespace

std::vector<LangueCheck::PackageText> LangueCheck::PackageTexts() {
    std::vector<PackageText> out;
    // A page's text is asked for once the English strings source has its key.
    UiFile english;
    // If the English file is missing or does not parse, `english.strings` stays empty and no gear
    // page text is listed.
    if (auto file = eng::Resources::LoadText(std::string(LangueModel::PATH_PREFIX) + "en_US_ui", {".xml"}))
        english = ParseUi(*file);
    for (uikit::UIPackage* package : uikit::UIPackage::Packages())
        for (auto& item : package->Items())
            for (auto& c : Children(item->desc)) {
                if (!Translated(c)) continue;
                const std::string key = package->Name() + "/" + item->name + "/" + Str(c, "name");
                const std::string type = Str(c, "type");
                // Input fields are listed here but have no entry in Fields, so their texts are
                // checked for translation and placeholders, not for fit.
                if ((type == "text" || type == "richtext" || type == "input") && !Str(c, "text").empty())
                    out.push_back({key, Str(c, "text")});
                for (const char* section : {"button", "label"})
                    if (auto s = c.find(section); s != c.end() && !Str(*s, "title").empty())
                        out.push_back({key, Str(*s, "title")});
                if (auto gears = c.find("gears"); gears != c.end() && gears->is_array())
                    for (auto& g : *gears)
                        if (Str(g, "kind") == "text" && g.contains("values") && g["values"].is_object())
                            for (auto& [page, value] : g["values"].items())
                                if (value.is_string() && english.strings.count(key + "@" + page))
                                    out.push_back({key + "@" + page, value.get<std::string>()});
            }
    return out;
}

std::vector<std::string> LangueCheck::LanguagesWithFiles() {
    std::vector<std::string> out;
    for (const auto& code : LangueModel::OfferedLangues())
        for (const char* kind : {"_code", "_ui"})
            if (eng::Resources::Resolve(LangueModel::PATH_PREFIX + code + kind, {".xml"})) {
                out.push_back(code);
                break;
            }
    return out;
}

std::vector<DataProblem> LangueCheck::Check(const std::string& code) {
    std::vector<DataProblem> out;
    const std::string codePath = LangueModel::PATH_PREFIX + code + "_code";
    const std::string uiPath = LangueModel::PATH_PREFIX + code + "_ui";

    // Code texts.
    Texts codeTexts;
    // `file` and `parsed` stay in scope through the else branches. A missing or broken file gives
    // one problem and leaves `codeTexts` empty, so the fit loop further down adds none for it.
    if (auto file = eng::Resources::LoadText(codePath, {".xml"}); !file) {
        out.push_back({codePath, "", "", "the code-text file is missing"});
    } else if (auto parsed = LangueModel::ParseCodeTexts(*file); !parsed.error.empty()) {
        out.push_back({codePath, "", "", "is not XML (" + parsed.error + ")"});
    } else {
        // emplace refuses a second entry of a key, so the checks below see the same translation
        // that LangueModel::LoadLangueText keeps.
        for (auto& [original, translation] : parsed.entries)
            if (!codeTexts.emplace(original, translation).second)
                out.push_back({codePath, "", original, "the key is there twice; the first one counts"});
        std::set<std::string, std::less<>> sources(GameText::Sources().begin(), GameText::Sources().end());
        for (std::string_view source : GameText::Sources()) {
            auto it = codeTexts.find(source);
            if (it == codeTexts.end()) {
                out.push_back({codePath, "", std::string(source), "GameText source has no translation"});
                continue;
            }
            if (it->second.empty()) out.push_back({codePath, "", it->first, "the translation is empty"});
            if (Placeholders(it->first) != Placeholders(it->second))
                out.push_back({codePath, "", it->first,
                               fmt::format("translation \"{}\" has placeholders {}, the source {}", it->second,
                                           Joined(Placeholders(it->second)), Joined(Placeholders(it->first)))});
        }
        for (auto& [original, translation] : codeTexts)
            if (!sources.count(original))
                out.push_back({codePath, "", original, "is no source text of the game (left over?)"});
    }

    // Package texts.
    UiFile ui;
    const auto texts = PackageTexts();
    if (auto file = eng::Resources::LoadText(uiPath, {".xml"}); !file) {
        out.push_back({uiPath, "", "", "the package-text file is missing"});
    } else if (ui = ParseUi(*file); !ui.error.empty()) {
        out.push_back({uiPath, "", "", "is not a <resources> document (" + ui.error + ")"});
    } else {
        std::set<std::string, std::less<>> keys;
        for (auto& t : texts) {
            keys.insert(t.key);
            auto it = ui.strings.find(t.key);
            if (it == ui.strings.end()) {
                out.push_back({uiPath, "", t.key, "package text \"" + t.text + "\" has no translation"});
                continue;
            }
            if (it->second.empty()) out.push_back({uiPath, "", t.key, "the translation is empty"});
            if (Placeholders(t.text) != Placeholders(it->second))
                out.push_back({uiPath, "", t.key,
                               fmt::format("translation \"{}\" has placeholders {}, the source \"{}\" {}", it->second,
                                           Joined(Placeholders(it->second)), t.text, Joined(Placeholders(t.text)))});
        }
        // A copy of a number or of what the code fills in names a real child and does no harm.
        const auto fields = Fields();
        for (auto& [key, text] : ui.strings) {
            if (keys.count(key)) continue;
            // Of the entries no package text asked for, only those naming a child marked as not
            // translated are accepted. Fields has no "@" keys, so a page key that the English
            // source lacks is reported here.
            auto field = fields.find(key);
            if (field != fields.end() && !Translated(*field->second.desc)) continue;
            out.push_back({uiPath, "", key, "is no translated package text (left over?)"});
        }
    }

    // Fit, shaped as the player sees it.
    const auto measurer = std::make_shared<uikit::ShapedTextMeasurer>();
    // These settings are shared by the whole interface, so they are saved here and put back after
    // the last Overflow call. An early return added in between would leave the checked language in
    // force.
    const auto previous = uikit::UIConfig::InstalledMeasurer();
    const auto direction = uikit::UIConfig::GetTextDirection();
    const std::string language = uikit::UIConfig::TextLanguage();
    uikit::UIConfig::SetTextMeasurer(measurer);
    uikit::UIConfig::SetTextLanguage(code);
    uikit::UIConfig::SetTextDirection(LangueTool::IsRTL(code) ? uikit::TextDirection::RightToLeft
                                                              : uikit::TextDirection::LeftToRight);
    const auto fields = Fields();
    for (auto& t : texts) {
        auto translation = ui.strings.find(t.key);
        // A page text shares its child's field: "Lobby/FinishFrame/lblTitle@lose" is looked up as
        // "Lobby/FinishFrame/lblTitle". Without an "@", find gives npos and substr keeps the whole
        // key.
        auto field = fields.find(t.key.substr(0, t.key.find('@')));
        if (translation == ui.strings.end() || field == fields.end()) continue;
        if (auto why = Overflow(field->second, translation->second))
            out.push_back({uiPath, "", t.key, fmt::format("\"{}\" does not fit: {}", translation->second, *why)});
    }
    for (const CodeField& c : kCodeFields) {
        auto translation = codeTexts.find(c.source);
        auto field = fields.find(c.key);
        if (translation == codeTexts.end() || field == fields.end()) continue;
        // Measured with its sample filled in: a translation "level {0}" becomes "level 88". If the
        // placeholders do not format, Format returns the raw text and that is measured.
        const std::string shown = GameText::Format(translation->second, c.sample);
        if (auto why = Overflow(field->second, shown))
            out.push_back({codePath, "", c.source, fmt::format("\"{}\" does not fit {}: {}", shown, c.key, *why)});
    }
    uikit::UIConfig::SetTextMeasurer(previous);
    uikit::UIConfig::SetTextLanguage(language);
    uikit::UIConfig::SetTextDirection(direction);
    return out;
}

std::vector<DataProblem> LangueCheck::Run() {
    std::vector<DataProblem> out;
    // A file of a code the game does not offer is never read.
    for (const auto& path : eng::Resources::List("Langue", {".xml"})) {
        // The last underscore splits the name, since a code may hold one itself: "en_US_ui" gives
        // "en_US" and "_ui". A name without an underscore gets an empty kind and is reported.
        const std::string name = path.substr(path.rfind('/') + 1);
        const size_t cut = name.rfind('_');
        const std::string code = cut == std::string::npos ? name : name.substr(0, cut);
        const std::string kind = cut == std::string::npos ? "" : name.substr(cut);
        // CanUse accepts "qps", but that language is made from the English files at load time, so
        // a file of its own would go unread; hence the extra test.
        if ((kind != "_code" && kind != "_ui") || !LangueModel::CanUse(code) || code == "qps")
            out.push_back({path, "", "", "is no translation file of the game (want Langue/<code>_code or _ui "
                                         "for an offered code)"});
    }
    // An offered language with no file at all is not reported; one with a single file gets a
    // problem for the other.
    for (const auto& code : LanguagesWithFiles())
        for (auto& p : Check(code)) out.push_back(std::move(p));
    return out;
}
