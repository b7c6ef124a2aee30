#include "game/ui/framework/UIPackageCheck.h"

#include <map>
#include <set>

#include "engine/resources/Resources.h"
#include "game/ui/framework/UIClassExpectations.h"
#include "uikit/PackageItem.h"
#include "uikit/StringsSource.h"
#include "uikit/UIPackage.h"

namespace {

// Labels and pages the screens hook by name.
const std::map<std::string, std::vector<std::string>> kLabels = {
    {"tTurn", {"a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7"}},
    {"tGetCoin", {"firstReach"}},
};

const nlohmann::json* FindChild(const nlohmann::json& desc, const std::string& name) {
    auto it = desc.find("children");
    if (it == desc.end() || !it->is_array()) return nullptr;
    for (auto& c : *it)
        if (c.is_object() && c.value("name", "") == name) return &c;
    return nullptr;
}

bool HasNamed(const nlohmann::json& desc, const char* list, const std::string& name) {
    auto it = desc.find(list);
    if (it == desc.end() || !it->is_array()) return false;
    for (auto& c : *it)
        if (c.is_object() && c.value("name", "") == name) return true;
    return false;
}

// The kind a child description builds: its type, or for a component child the class of
// the item it is made from.
std::string KindOf(const nlohmann::json& child, const uikit::UIPackage& package,
                   const std::map<std::string, std::string>& classByUrl) {
    std::string type = child.value("type", "");
    if (type != "component" && type != "button" && type != "label") return type;
    std::string src = child.value("src", "");
    const uikit::PackageItem* item = src.empty() ? nullptr : package.GetItem(src);
    if (!item && child.contains("url")) item = uikit::UIPackage::GetItemByURL(child.value("url", ""));
    if (item) {
        auto it = classByUrl.find(item->url);
        if (it != classByUrl.end()) return it->second;
        return item->type;
    }
    return type;
}

bool KindFits(const std::string& want, const std::string& have) {
    if (want == have) return true;
    // A button or label is a component too.
    if (want == "component") return have == "button" || have == "label" || have.starts_with("UI");
    if (want == "text") return have == "richtext";
    return false;
}

} // namespace

std::vector<DataProblem> UIPackageCheck::Run(const std::string& stringsPath) {
    std::vector<DataProblem> out;
    std::map<std::string, std::string> classByUrl;
    for (auto& e : UIClassExpectations::All()) classByUrl[e.url] = e.className;

    std::set<std::string> checked;
    for (auto& e : UIClassExpectations::All()) {
        const std::string path = "UI/" + e.package;
        uikit::UIPackage* package = uikit::UIPackage::AddPackage(path);
        if (!package) {
            if (checked.insert(path).second) out.push_back({path, "", "", "UI package is missing or malformed"});
            continue;
        }
        const uikit::PackageItem* item = package->GetItem(e.item);
        const std::string row = "item \"" + e.item + "\"";
        if (!item) {
            out.push_back({path, row, "", "item is missing (class " + e.className + ")"});
            continue;
        }
        if (item->url != e.url) out.push_back({path, row, "id", "URL " + item->url + " is not " + e.url});
        if (item->type != e.kind) out.push_back({path, row, "type", "is a " + item->type + ", " + e.className + " wants a " + e.kind});
        for (auto& c : e.controllers)
            if (!HasNamed(item->desc, "controllers", c)) out.push_back({path, row, c, "controller is missing"});
        for (auto& [name, kind] : e.children) {
            const nlohmann::json* child = FindChild(item->desc, name);
            if (!child) {
                out.push_back({path, row, name, "child is missing (" + kind + ")"});
                continue;
            }
            std::string have = KindOf(*child, *package, classByUrl);
            if (!KindFits(kind, have)) out.push_back({path, row, name, "child is a " + have + ", wanted " + kind});
        }
        for (auto& t : e.transitions) {
            if (!HasNamed(item->desc, "transitions", t)) {
                out.push_back({path, row, t, "transition is missing"});
                continue;
            }
            auto labels = kLabels.find(t);
            if (labels == kLabels.end()) continue;
            for (auto& td : item->desc["transitions"])
                if (td.value("name", "") == t)
                    for (auto& l : labels->second)
                        if (!td.contains("labels") || !td["labels"].contains(l))
                            out.push_back({path, row, t + "." + l, "transition label is missing"});
        }
    }

    // Every text a package shows needs a translation key.
    auto xml = eng::Resources::LoadText(stringsPath, {".xml"});
    if (!xml) {
        out.push_back({stringsPath, "", "", "strings source is missing"});
        return out;
    }
    auto saved = uikit::StringsSource::All();
    if (!uikit::StringsSource::LoadXml(*xml, stringsPath)) {
        out.push_back({stringsPath, "", "", "strings source does not parse"});
        return out;
    }
    auto keys = uikit::StringsSource::All();
    uikit::StringsSource::Set(std::move(saved));
    for (uikit::UIPackage* package : uikit::UIPackage::Packages())
        for (auto& item : package->Items()) {
            auto it = item->desc.find("children");
            if (it == item->desc.end() || !it->is_array()) continue;
            for (auto& c : *it) {
                std::string type = c.value("type", "");
                if (type != "text" && type != "richtext" && type != "input") continue;
                if (!c.contains("text") || c.value("text", "").empty()) continue;
                std::string key = package->Name() + "/" + item->name + "/" + c.value("name", "");
                if (!keys.count(key))
                    out.push_back({stringsPath, key, "", "package text \"" + c.value("text", "") + "\" has no key"});
            }
        }
    return out;
}
