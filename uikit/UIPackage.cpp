/*
 * Loads UI packages from JSON, finds their items and sprites by name, id or URL, and builds
 * components from the items. Parse checks a document and fills a package, which the Add functions
 * put into one process-wide list. Lookups walk that list in load order and hand out raw pointers
 * that hold until the package is removed. The other Create functions end in CreateObjectFromItem,
 * which keeps a stack of the items under construction to stop endless nesting.
 */
#include "uikit/UIPackage.h"

#include <algorithm>
#include <span>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"
#include "uikit/DrawList.h"
#include "uikit/GComponent.h"
#include "uikit/JsonFields.h"
#include "uikit/ObjectFactory.h"
#include "uikit/StringsSource.h"

namespace uikit {

namespace {
// Owning pointers keep a package at one address while the vector grows, which callers and the
// items' back-pointers rely on.
std::vector<std::unique_ptr<UIPackage>>& Loaded() {
    static std::vector<std::unique_ptr<UIPackage>> packages;
    // The game's package list is part of the process reset; the toolkit's must be too.
    static const bool registered = (eng::ProcessReset::Register(&UIPackage::RemoveAllPackages), true);
    (void)registered;
    return packages;
}

// "ui://<package id><item id>" as the editor writes them, or "ui://<package>/<item>" by
// name or id, which packages use to point at each other's items by hand.
bool SplitURL(std::string_view url, UIPackage*& package, std::string_view& item) {
    // On success item is a view into url's text, so that text must outlive it. Both outputs count
    // only when this returns true.
    if (!url.starts_with("ui://")) return false;
    url.remove_prefix(5);
    size_t slash = url.find('/');
    if (slash != std::string_view::npos) {
        package = UIPackage::GetByName(url.substr(0, slash));
        item = url.substr(slash + 1);
        return package && !item.empty();
    }
    for (UIPackage* p : UIPackage::Packages())
        if (!p->Id().empty() && url.starts_with(p->Id()) && url.size() > p->Id().size()) {
            package = p;
            item = url.substr(p->Id().size());
            return true;
        }
    return false;
}

// The items being built, outermost first. An item that appears inside itself, through
// children, lists or loaders, would build copies of itself for ever.
std::vector<const PackageItem*>& Building() {
    static std::vector<const PackageItem*> building;
    return building;
}

// Items A and B with A as the last give "A -> B -> A"; with no items the result is just the last
// name.
std::string Chain(std::span<const PackageItem* const> items, const PackageItem& last) {
    std::string chain;
    for (const PackageItem* i : items) chain += i->name + " -> ";
    return chain + last.name;
}
} // namespace

std::string UIPackage::MakeURL(std::string_view packageId, std::string_view itemId) {
    return fmt::format("ui://{}{}", packageId, itemId);
}

UIPackage* UIPackage::AddPackage(std::string_view path) {
    // A second request for a path returns the loaded package without reading it again. Packages
    // added from text match too, by their source.
    for (auto& p : Loaded())
        if (p->_path == path) return p.get();
    auto text = eng::Resources::LoadText(path, {".json"});
    if (!text) {
        eng::Log::Warning(fmt::format("@UIPackage package \"{}\" not found", path));
        return nullptr;
    }
    auto package = Parse(*text, path);
    if (!package) return nullptr;
    package->_path = std::string(path);
    Loaded().push_back(std::move(package));
    StringsSource::Validate(*Loaded().back());
    return Loaded().back().get();
}

UIPackage* UIPackage::AddPackageFromText(std::string_view text, std::string_view source) {
    auto package = Parse(text, source);
    if (!package) return nullptr;
    package->_path = std::string(source);
    // Comes after a successful Parse, so bad text leaves the old package in place. Pointers into a
    // replaced package are dead from here on. The name passed belongs to the new package, which
    // isn't in the list yet, so erasing can't free it.
    RemovePackage(package->_name);
    Loaded().push_back(std::move(package));
    StringsSource::Validate(*Loaded().back());
    return Loaded().back().get();
}

std::unique_ptr<UIPackage> UIPackage::Parse(std::string_view text, std::string_view source) {
    std::string why;
    auto doc = eng::JsonText::Parse(text, &why);
    if (!doc || !doc->is_object()) {
        eng::Log::Warning(fmt::format("@UIPackage package \"{}\" is not a JSON object{}; not loaded", source,
                                      doc ? "" : " (" + why + ")"));
        return nullptr;
    }
    nlohmann::json& j = *doc;
    const std::string where = fmt::format("package \"{}\"", source);
    auto p = std::make_unique<UIPackage>();
    p->_name = fields::String(j, "name", "", where);
    if (p->_name.empty()) {
        eng::Log::Warning(fmt::format("@UIPackage package \"{}\" has no \"name\"; not loaded", source));
        return nullptr;
    }
    p->_id = fields::String(j, "id", p->_name, where);

    const auto& atlases = fields::Object(j, "atlases", where);
    for (auto& [name, s] : fields::Object(j, "sprites", where).items()) {
        SpriteInfo info;
        info.name = name;
        std::string atlas = fields::String(s, "atlas", "", where);
        // A sprite may name an entry of "atlases" or give the atlas itself: with {"main":
        // "UI/atlas0"}, "main" becomes "UI/atlas0", and an unlisted name is used as it stands.
        info.atlas = atlases.contains(atlas) && atlases[atlas].is_string() ? atlases[atlas].get<std::string>() : atlas;
        auto r = fields::List(s, "rect", where);
        if (info.atlas.empty() || !r.is_array() || r.size() != 4) {
            eng::Log::Warning(fmt::format("@UIPackage package \"{}\": sprite \"{}\" needs an atlas and a rect [x, y, w, h]",
                                          p->_name, name));
            continue;
        }
        // A bad entry becomes 0 rather than costing the sprite; get<float> below would throw on a
        // string, for one.
        for (auto& v : r)
            if (!v.is_number()) v = 0;
        info.rect = {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
        info.material = DrawList::Material("tex:" + info.atlas);
        p->_sprites.emplace(name, std::move(info));
    }

    // Items take their descriptions out of the document rather than copies.
    const bool listed = !fields::List(j, "items", where).empty();
    // Only a non-empty list is moved, as j["items"] on a missing key would add a null. The
    // document's own list is spent afterwards.
    nlohmann::json items = listed ? std::move(j["items"]) : nlohmann::json::array();
    for (auto& d : items) {
        std::string name = fields::String(d, "name", "", where);
        if (name.empty()) {
            eng::Log::Warning(fmt::format("@UIPackage package \"{}\": an item has no name; skipped", p->_name));
            continue;
        }
        // Searches the items accepted so far, which is why the first of two equal names wins.
        if (p->GetItem(name)) {
            eng::Log::Warning(fmt::format("@UIPackage package \"{}\": item \"{}\" appears twice; kept the first", p->_name, name));
            continue;
        }
        auto item = std::make_unique<PackageItem>();
        item->name = name;
        item->id = fields::String(d, "id", name, where);
        item->type = fields::String(d, "type", "component", where);
        if (item->type != "component" && item->type != "button" && item->type != "label") {
            eng::Log::Warning(fmt::format("@UIPackage package \"{}\" item \"{}\": unknown type \"{}\"; built as a component",
                                          p->_name, name, item->type));
            item->type = "component";
        }
        item->url = MakeURL(p->_id, item->id);
        // Must be the last use of d: name, id and type are read above because the move takes its
        // contents away.
        item->desc = std::move(d);
        // Stays valid when the unique_ptr is handed to the list, as the package itself doesn't
        // move.
        item->package = p.get();
        p->_items.push_back(std::move(item));
    }
    return p;
}

void UIPackage::RemovePackage(std::string_view name) {
    // Matches the name only, not the id, and frees every package that bears it along with its
    // items and sprites. An unknown name changes nothing.
    std::erase_if(Loaded(), [&](const std::unique_ptr<UIPackage>& p) { return p->_name == name; });
}

void UIPackage::RemoveAllPackages() { Loaded().clear(); }

UIPackage* UIPackage::GetByName(std::string_view name) {
    for (auto& p : Loaded())
        if (p->_name == name || p->_id == name) return p.get();
    return nullptr;
}

std::vector<UIPackage*> UIPackage::Packages() {
    std::vector<UIPackage*> out;
    for (auto& p : Loaded()) out.push_back(p.get());
    return out;
}

const PackageItem* UIPackage::GetItem(std::string_view name) const {
    for (auto& i : _items)
        if (i->name == name) return i.get();
    return nullptr;
}

const PackageItem* UIPackage::GetItemById(std::string_view id) const {
    for (auto& i : _items)
        if (i->id == id) return i.get();
    return nullptr;
}

const SpriteInfo* UIPackage::GetSprite(std::string_view name) const {
    auto it = _sprites.find(name);
    return it == _sprites.end() ? nullptr : &it->second;
}

const PackageItem* UIPackage::GetItemByURL(std::string_view url) {
    UIPackage* p = nullptr;
    std::string_view item;
    if (!SplitURL(url, p, item)) return nullptr;
    // An id match beats a name match: if one item's id equals another's name, the item with the id
    // is returned.
    const PackageItem* found = p->GetItemById(item);
    return found ? found : p->GetItem(item);
}

const SpriteInfo* UIPackage::GetSpriteByURL(std::string_view url) {
    UIPackage* p = nullptr;
    std::string_view item;
    if (!SplitURL(url, p, item)) return nullptr;
    // Sprites are looked up by name alone, with no second try by id.
    return p->GetSprite(item);
}

std::unique_ptr<GComponent> UIPackage::CreateObject(std::string_view package, std::string_view item) {
    UIPackage* p = GetByName(package);
    if (!p) {
        eng::Log::Warning(fmt::format("@UIPackage package \"{}\" is not loaded; can't create \"{}\"", package, item));
        return nullptr;
    }
    const PackageItem* i = p->GetItem(item);
    if (!i) {
        eng::Log::Warning(fmt::format("@UIPackage package \"{}\" has no item \"{}\"", package, item));
        return nullptr;
    }
    return CreateObjectFromItem(*i);
}

std::unique_ptr<GComponent> UIPackage::CreateObjectFromURL(std::string_view url) {
    const PackageItem* i = GetItemByURL(url);
    if (!i) {
        eng::Log::Warning(fmt::format("@UIPackage no item at \"{}\"", url));
        return nullptr;
    }
    return CreateObjectFromItem(*i);
}

std::unique_ptr<GComponent> UIPackage::CreateObjectFromItem(const PackageItem& item) {
    auto& building = Building();
    const std::string package = item.package ? item.package->Name() : "";
    // Compared by address, so items of the same name in different packages don't count as nested
    // in themselves.
    if (auto at = std::find(building.begin(), building.end(), &item); at != building.end()) {
        eng::Log::Warning(fmt::format(
            "@UIPackage package \"{}\" item \"{}\" contains itself ({}); the inner copy is left out", package,
            item.name, Chain({at, building.end()}, item)));
        return nullptr;
    }
    // Catches long chains of distinct items, which the check above lets through.
    if (building.size() >= kMaxNesting) {
        eng::Log::Warning(fmt::format(
            "@UIPackage package \"{}\" item \"{}\" nests deeper than {} items ({}); it is left out", package,
            item.name, kMaxNesting, Chain(building, item)));
        return nullptr;
    }
    // The item must be on the stack before ConstructFromItem, so that items created during it are
    // checked against it. The pop afterwards lets the same item be built again, for example as a
    // sibling.
    building.push_back(&item);
    auto obj = ObjectFactory::NewComponent(item.url, item.type);
    obj->SetName(item.name);
    obj->ConstructFromItem(item);
    building.pop_back();
    return obj;
}

} // namespace uikit
