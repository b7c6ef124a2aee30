#pragma once
// A package of UI items loaded by resource path ("UI/Lobby" → assets/UI/Lobby.json) in the
// format of docs/ui-packages.md. Loaded packages stay until removed.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "uikit/Geometry.h"
#include "uikit/PackageItem.h"

namespace uikit {

class GComponent;
class GObject;

struct SpriteInfo {
    std::string name;
    std::string atlas; // texture resource path
    Rect rect;         // pixels in the atlas
    uint32_t material = 0;
};

class UIPackage {
public:
    // Items inside items (children, list rows, loaders) go no deeper than this.
    static constexpr size_t kMaxNesting = 16;

    // The package at `path`, loaded once; a missing or malformed file is logged and gives null.
    static UIPackage* AddPackage(std::string_view path);
    // From JSON text (tests, tools); `source` names it in log lines.
    static UIPackage* AddPackageFromText(std::string_view text, std::string_view source);
    static void RemovePackage(std::string_view name);
    static void RemoveAllPackages();
    // By name or by id.
    static UIPackage* GetByName(std::string_view name);
    static std::vector<UIPackage*> Packages();

    static const PackageItem* GetItemByURL(std::string_view url);
    static const SpriteInfo* GetSpriteByURL(std::string_view url);
    // A new instance of the item; null (and a log line) when the package or item is unknown.
    static std::unique_ptr<GComponent> CreateObject(std::string_view package, std::string_view item);
    static std::unique_ptr<GComponent> CreateObjectFromURL(std::string_view url);
    // Also null (logged with the chain) for an item inside itself, or nested past kMaxNesting.
    static std::unique_ptr<GComponent> CreateObjectFromItem(const PackageItem& item);
    // "ui://<package id><item id>"
    static std::string MakeURL(std::string_view packageId, std::string_view itemId);

    const std::string& Name() const { return _name; }
    const std::string& Id() const { return _id; }
    const std::string& Path() const { return _path; }
    const PackageItem* GetItem(std::string_view name) const;
    const PackageItem* GetItemById(std::string_view id) const;
    const std::vector<std::unique_ptr<PackageItem>>& Items() const { return _items; }
    const SpriteInfo* GetSprite(std::string_view name) const;

private:
    static std::unique_ptr<UIPackage> Parse(std::string_view text, std::string_view source);

    std::string _name, _id, _path;
    std::vector<std::unique_ptr<PackageItem>> _items;
    std::map<std::string, SpriteInfo, std::less<>> _sprites;
};

} // namespace uikit
