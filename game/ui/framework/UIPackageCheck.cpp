/*
 * Checks the UI packages against the list of class expectations and collects the gaps as rows
 * instead of stopping at the first. Run first loads each expected package and compares its items,
 * then walks the items of all loaded packages for children that cannot be built and for nesting
 * that loops or goes too deep, and last looks up a translation key for each visible text. The
 * first stage has to come first, since the later ones go through UIPackage::Packages(). The
 * helpers read the raw JSON descriptions and treat a field of the wrong type as absent.
 */
#include "game/ui/framework/UIPackageCheck.h"

#include <algorithm>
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

using nlohmann::json;

// A text field of a description; empty when it is absent or not text (the package loader
// reports those), so a hand-edited package never stops the check.
std::string Text(const json& j, const char* key) {
    if (!j.is_object()) return "";
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

const json& List(const json& desc, const char* key) {
    // Static because the function returns a reference, which must stay valid after the call when
    // there is no such list.
    static const json empty = json::array();
    auto it = desc.is_object() ? desc.find(key) : desc.end();
    return it != desc.end() && it->is_array() ? *it : empty;
}

// The first entry with the name wins. The pointer leads into `desc` itself, so it is good only
// while that description stays unchanged.
const json* FindNamed(const json& desc, const char* list, const std::string& name) {
    for (auto& c : List(desc, list))
        if (Text(c, "name") == name) return &c;
    return nullptr;
}

bool IsItemChild(const std::string& type) {
    return type == "component" || type == "button" || type == "label";
}

// What a child is built from, as the toolkit finds it: a component child's url or src, a
// list's default item, a loader's url (which may show a sprite or a texture instead).
struct ItemRef {
    std::string ref; // as the child names it; empty for none
    const uikit::PackageItem* item = nullptr;
};

// A name is looked up in the package that holds the child, while a URL is looked up across
// packages. A non-empty `ref` with a null `item` therefore means that the child names something
// that was not found.
ItemRef ItemOf(const json& child, const uikit::UIPackage& package) {
    const std::string type = Text(child, "type");
    ItemRef r;
    bool byName = false;
    if (IsItemChild(type)) {
        r.ref = Text(child, "url");
        // The url takes precedence; src is read only when there is none, and is then a name inside
        // this package.
        byName = r.ref.empty();
        if (byName) r.ref = Text(child, "src");
    } else if (type == "list") {
        r.ref = Text(child, "defaultItem");
        byName = !r.ref.starts_with("ui://");
    } else if (type == "loader") {
        r.ref = Text(child, "url");
    }
    if (!r.ref.empty()) r.item = byName ? package.GetItem(r.ref) : uikit::UIPackage::GetItemByURL(r.ref);
    return r;
}

// The kind a child description builds: its type, or for a component child the class of
// the item it is made from.
std::string KindOf(const json& child, const uikit::UIPackage& package,
                   const std::map<std::string, std::string>& classByUrl) {
    // A bound item yields its class name, an unbound one its item type, and a child without a
    // resolvable item the type it states. A "component" child made from the item of UIMusicBtn
    // thus comes out as "UIMusicBtn".
    std::string type = Text(child, "type");
    const uikit::PackageItem* item = IsItemChild(type) ? ItemOf(child, package).item : nullptr;
    if (!item) return type;
    auto it = classByUrl.find(item->url);
    return it != classByUrl.end() ? it->second : item->type;
}

// What the toolkit skips when it builds an item: children without a readable name or
// type, children made from items that are not there, and items inside themselves.
class ItemGraph {
public:
    explicit ItemGraph(std::vector<DataProblem>& out) : _out(out) {}

    void Children(const uikit::UIPackage& package, const uikit::PackageItem& item) {
        const std::string row = "item \"" + item.name + "\"";
        const json& children = List(item.desc, "children");
        for (size_t i = 0; i < children.size(); ++i) {
            const json& c = children[i];
            const std::string key = "children[" + std::to_string(i) + "]";
            if (!c.is_object()) {
                _out.push_back({package.Path(), row, key, "a child must be an object; it is skipped"});
                continue;
            }
            for (const char* field : {"name", "type"})
                if (c.contains(field) && !c[field].is_string())
                    _out.push_back({package.Path(), row, key + "." + field,
                                    std::string("is not a string (") + c[field].type_name() + ")"});
            if (!c.contains("type"))
                _out.push_back({package.Path(), row, key, "a child needs a \"type\"; it is skipped"});
            auto [ref, inner] = ItemOf(c, package);
            // A child that names no item at all has an empty `ref` and is not reported here.
            if (!ref.empty() && !inner && Text(c, "type") != "loader")
                _out.push_back({package.Path(), row, Text(c, "name"),
                                "no item \"" + ref + "\" to build it from; it is skipped"});
        }
    }

    // Depth first from `item`; each chain that comes back to an item on it, and each chain
    // longer than the toolkit builds, is reported once.
    int Depth(const uikit::UIPackage& package, const uikit::PackageItem& item) {
        // Finished items are remembered, so an item used in many places is walked once and its
        // problems are not repeated for each user.
        if (auto done = _depth.find(&item); done != _depth.end()) return done->second;
        // Meeting an item that is still on the path means a loop. If A holds B and B holds A,
        // starting at A reports "A -> B -> A"; the inner A counts 0, so B gets depth 1 and A depth
        // 2.
        if (auto at = std::find(_path.begin(), _path.end(), &item); at != _path.end()) {
            std::string chain;
            for (auto it = at; it != _path.end(); ++it) chain += (*it)->name + " -> ";
            _out.push_back({package.Path(), "item \"" + item.name + "\"", "",
                            "contains itself (" + chain + item.name + "); the inner copy is left out"});
            return 0;
        }
        _path.push_back(&item);
        int deepest = 0;
        for (auto& c : List(item.desc, "children")) {
            // The walk goes on in the inner item's own package, because the plain names among its
            // children belong to that package and not to the one it was reached from.
            if (const uikit::PackageItem* inner = ItemOf(c, package).item)
                deepest = std::max(deepest, Depth(inner->package ? *inner->package : package, *inner));
        }
        _path.pop_back();
        const int depth = deepest + 1;
        // Both conditions hold only for the item that is exactly one level over the limit. Items
        // further out have a `deepest` already above it and stay silent, so one long chain does
        // not give a row per ancestor.
        if (depth > static_cast<int>(uikit::UIPackage::kMaxNesting) &&
            deepest <= static_cast<int>(uikit::UIPackage::kMaxNesting))
            _out.push_back({package.Path(), "item \"" + item.name + "\"", "",
                            "items nest " + std::to_string(depth) + " deep, more than " +
                                std::to_string(uikit::UIPackage::kMaxNesting) +
                                "; the deepest are left out"});
        _depth[&item] = depth;
        return depth;
    }

private:
    std::vector<DataProblem>& _out;
    std::vector<const uikit::PackageItem*> _path;
    std::map<const uikit::PackageItem*, int> _depth;
};

// `want` comes from the expectations and `have` from KindOf, which may give a class name. A wanted
// "component" therefore accepts names starting with "UI", while a wanted class such as
// "UIMusicBtn" has to match exactly.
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
    // Filled from the whole list before the comparison starts, because a child may be made from an
    // item whose expectation comes later.
    for (auto& e : UIClassExpectations::All()) classByUrl[e.url] = e.className;

    std::set<std::string> checked;
    for (auto& e : UIClassExpectations::All()) {
        const std::string path = "UI/" + e.package;
        uikit::UIPackage* package = uikit::UIPackage::AddPackage(path);
        if (!package) {
            // Many expectations share a package, so the set lets a package that fails to load give
            // one row and not one per class.
            if (checked.insert(path).second) out.push_back({path, "", "", "UI package is missing or malformed"});
            continue;
        }
        const uikit::PackageItem* item = package->GetItem(e.item);
        const std::string row = "item \"" + e.item + "\"";
        if (!item) {
            out.push_back({path, row, "", "item is missing (class " + e.className + ")"});
            continue;
        }
        // The binders register classes by URL, so an item with the right name but another URL
        // would be built without its class.
        if (item->url != e.url) out.push_back({path, row, "id", "URL " + item->url + " is not " + e.url});
        if (item->type != e.kind) out.push_back({path, row, "type", "is a " + item->type + ", " + e.className + " wants a " + e.kind});
        for (auto& c : e.controllers)
            if (!FindNamed(item->desc, "controllers", c))
                out.push_back({path, row, c, "controller is missing"});
        for (auto& [name, kind] : e.children) {
            const json* child = FindNamed(item->desc, "children", name);
            if (!child) {
                out.push_back({path, row, name, "child is missing (" + kind + ")"});
                continue;
            }
            std::string have = KindOf(*child, *package, classByUrl);
            if (!KindFits(kind, have)) out.push_back({path, row, name, "child is a " + have + ", wanted " + kind});
        }
        for (auto& t : e.transitions) {
            const json* td = FindNamed(item->desc, "transitions", t);
            if (!td) {
                out.push_back({path, row, t, "transition is missing"});
                continue;
            }
            auto labels = kLabels.find(t);
            // A transition that kLabels does not mention only has to exist.
            if (labels == kLabels.end()) continue;
            auto have = td->find("labels");
            // A missing or malformed "labels" field gives one row for each wanted label: "tTurn"
            // without labels gives eight, from tTurn.a0 to tTurn.a7.
            for (auto& l : labels->second)
                if (have == td->end() || !have->is_object() || !have->contains(l))
                    out.push_back({path, row, t + "." + l, "transition label is missing"});
        }
    }

    // One graph serves both passes, so its remembered depths hold across packages.
    ItemGraph graph(out);
    for (uikit::UIPackage* package : uikit::UIPackage::Packages())
        for (auto& item : package->Items()) graph.Children(*package, *item);
    for (uikit::UIPackage* package : uikit::UIPackage::Packages())
        for (auto& item : package->Items()) graph.Depth(*package, *item);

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
    // A copy of the freshly loaded table, so the keys stay at hand after the next line puts the
    // earlier strings back.
    auto keys = uikit::StringsSource::All();
    uikit::StringsSource::Set(std::move(saved));
    for (uikit::UIPackage* package : uikit::UIPackage::Packages())
        for (auto& item : package->Items()) {
            for (auto& c : List(item->desc, "children")) {
                std::string type = Text(c, "type");
                // An entry that is not an object has an empty type and drops out here too.
                if (type != "text" && type != "richtext" && type != "input") continue;
                if (Text(c, "text").empty()) continue;
                // Numbers and what the code fills in are not translated.
                if (auto t = c.find("translate"); t != c.end() && t->is_boolean() && !t->get<bool>()) continue;
                // The key is built from package, item and child: a text named "title" in item
                // "UISettingFrame" of package "Lobby" needs "Lobby/UISettingFrame/title".
                std::string key = package->Name() + "/" + item->name + "/" + Text(c, "name");
                if (!keys.count(key))
                    out.push_back(
                        {stringsPath, key, "", "package text \"" + Text(c, "text") + "\" has no key"});
            }
        }
    return out;
}
