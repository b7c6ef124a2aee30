#pragma once
// Which class to make: the built-in class of a type name ("text", "list", ...), or the
// game's own class bound to an item URL, so its screens get typed components wherever the
// item appears, also as a child of another item.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace uikit {

class GComponent;
class GObject;

class ObjectFactory {
public:
    using Creator = std::function<std::unique_ptr<GComponent>()>;

    // A URL bound twice is logged and keeps its first class.
    static bool SetExtension(std::string_view url, Creator creator);
    template <typename T>
    static bool SetExtension(std::string_view url) {
        return SetExtension(url, [] { return std::make_unique<T>(); });
    }
    static bool HasExtension(std::string_view url);
    static void ClearExtensions();

    // Null for an unknown type.
    static std::unique_ptr<GObject> NewObject(std::string_view type);
    // The bound class of the URL, else the built-in class of the item type.
    static std::unique_ptr<GComponent> NewComponent(std::string_view url, std::string_view type);
};

} // namespace uikit
