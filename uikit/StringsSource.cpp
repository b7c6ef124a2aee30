/*
 * Holds one table of translated texts for the whole program and answers lookups by package, item
 * and child. Both loaders parse into a map of their own and hand it to Set, which replaces the
 * table and checks it against the loaded packages. A load therefore swaps the full set of strings;
 * it does not merge with the earlier ones.
 */
#include "uikit/StringsSource.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "uikit/JsonFields.h"
#include "uikit/PackageItem.h"
#include "uikit/UIPackage.h"

namespace uikit {

namespace {
std::map<std::string, std::string, std::less<>>& Strings() {
    static std::map<std::string, std::string, std::less<>> strings;
    return strings;
}

bool ItemHasChild(const nlohmann::json& desc, std::string_view child) {
    // Looks at the item's direct children only. The is_object() test comes first because value()
    // throws on anything else.
    for (auto& c : fields::List(desc, "children"))
        if (c.is_object() && c.value("name", "") == child) return true;
    return false;
}
} // namespace

bool StringsSource::LoadJson(std::string_view text, std::string_view source) {
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // line tests.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        eng::Log::Warning(fmt::format("@StringsSource \"{}\" is not a JSON object of key to text; ignored", source));
        return false;
    }
    // Filled apart from the live table, so a rejected document leaves the current strings alone.
    std::map<std::string, std::string, std::less<>> strings;
    for (auto& [key, value] : j.items()) {
        if (!value.is_string()) {
            eng::Log::Warning(fmt::format("@StringsSource \"{}\": key \"{}\" is not a text; skipped", source, key));
            continue;
        }
        strings[key] = value.get<std::string>();
    }
    Set(std::move(strings));
    return true;
}

bool StringsSource::LoadXml(std::string_view text, std::string_view source) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    pugi::xml_node root = doc.child("resources");
    // Both tests are needed: the parse can fail, or succeed on a document with another root
    // element.
    if (!parsed || !root) {
        eng::Log::Warning(fmt::format("@StringsSource \"{}\" is not a <resources> document ({}); ignored", source,
                                      parsed ? "no <resources>" : parsed.description()));
        return false;
    }
    std::map<std::string, std::string, std::less<>> strings;
    for (pugi::xml_node n : root.children("string")) {
        std::string key = n.attribute("name").as_string();
        if (key.empty()) {
            eng::Log::Warning(fmt::format("@StringsSource \"{}\": a <string> has no name (offset {}); skipped", source,
                                          n.offset_debug()));
            continue;
        }
        // When a name occurs twice, the later text wins. An element without text stores an empty
        // string.
        strings[key] = n.text().as_string();
    }
    Set(std::move(strings));
    return true;
}

const std::map<std::string, std::string, std::less<>>& StringsSource::All() { return Strings(); }

void StringsSource::Set(std::map<std::string, std::string, std::less<>> strings) {
    Strings() = std::move(strings);
    // Packages already loaded are checked again, because their keys may have changed with the
    // table.
    for (UIPackage* p : UIPackage::Packages()) Validate(*p);
}

void StringsSource::Clear() { Strings().clear(); }

std::optional<std::string> StringsSource::Get(std::string_view package, std::string_view item, std::string_view child) {
    auto& strings = Strings();
    // Saves building the key when there are no translations.
    if (strings.empty()) return std::nullopt;
    auto it = strings.find(fmt::format("{}/{}/{}", package, item, child));
    if (it == strings.end()) return std::nullopt;
    // Returns a copy, so the text stays valid after a later Set or Clear.
    return it->second;
}

void StringsSource::Validate(const UIPackage& package) {
    // The slash keeps package "Main" from claiming the keys of "MainMenu".
    std::string prefix = package.Name() + "/";
    for (auto& [key, text] : Strings()) {
        if (!key.starts_with(prefix)) continue;
        std::string_view rest = std::string_view(key).substr(prefix.size());
        size_t slash = rest.find('/');
        std::string_view item = rest.substr(0, slash);
        // For "Main/Shop/title@2" the item is "Shop" and the child "title@2", cut to "title"
        // below. A key with no second slash gets an empty child name.
        std::string_view child = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        // "<child>@<page>": the child's text on a controller page.
        child = child.substr(0, child.find('@'));
        const PackageItem* pi = package.GetItem(item);
        if (!pi) {
            eng::Log::Warning(fmt::format("@StringsSource key \"{}\": package \"{}\" has no item \"{}\"", key,
                                          package.Name(), item));
        } else if (!ItemHasChild(pi->desc, child)) {
            eng::Log::Warning(fmt::format("@StringsSource key \"{}\": item \"{}\" of package \"{}\" has no child \"{}\"",
                                          key, item, package.Name(), child));
        }
    }
}

} // namespace uikit
