/*
 * Chooses the class for a new UI object. Bindings from item URL to creator live in one table
 * shared by the whole program; NewComponent looks there first and falls back to the type name,
 * while NewObject goes by the type name alone. A binding affects only components made after it was
 * set.
 */
#include "uikit/ObjectFactory.h"

#include <map>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "uikit/GButton.h"
#include "uikit/GComponent.h"
#include "uikit/GGraph.h"
#include "uikit/GImage.h"
#include "uikit/GLabel.h"
#include "uikit/GList.h"
#include "uikit/GLoader.h"
#include "uikit/GRichTextField.h"
#include "uikit/GTextField.h"
#include "uikit/GTextInput.h"

namespace uikit {

namespace {
// A local static is built on first use, so bindings can be made even during static initialisation
// elsewhere.
std::map<std::string, ObjectFactory::Creator, std::less<>>& Extensions() {
    static std::map<std::string, ObjectFactory::Creator, std::less<>> map;
    return map;
}
} // namespace

bool ObjectFactory::SetExtension(std::string_view url, Creator creator) {
    auto& map = Extensions();
    if (map.find(url) != map.end()) {
        eng::Log::Warning(fmt::format("@ObjectFactory item URL \"{}\" is already bound to a class; kept the first", url));
        return false;
    }
    map.emplace(std::string(url), std::move(creator));
    return true;
}

bool ObjectFactory::HasExtension(std::string_view url) { return Extensions().find(url) != Extensions().end(); }

// Afterwards a URL that was bound before can be bound to another class.
void ObjectFactory::ClearExtensions() { Extensions().clear(); }

// Bound classes are not consulted here: "button" gives a plain GButton.
std::unique_ptr<GObject> ObjectFactory::NewObject(std::string_view type) {
    if (type == "text") return std::make_unique<GTextField>();
    if (type == "richtext") return std::make_unique<GRichTextField>();
    if (type == "input") return std::make_unique<GTextInput>();
    if (type == "image") return std::make_unique<GImage>();
    if (type == "graph") return std::make_unique<GGraph>();
    if (type == "loader") return std::make_unique<GLoader>();
    if (type == "list") return std::make_unique<GList>();
    if (type == "component") return std::make_unique<GComponent>();
    if (type == "button") return std::make_unique<GButton>();
    if (type == "label") return std::make_unique<GLabel>();
    return nullptr;
}

std::unique_ptr<GComponent> ObjectFactory::NewComponent(std::string_view url, std::string_view type) {
    auto it = Extensions().find(url);
    // The creator's result is passed on as it is, and `type` plays no part.
    if (it != Extensions().end()) return it->second();
    if (type == "button") return std::make_unique<GButton>();
    if (type == "label") return std::make_unique<GLabel>();
    // Unlike NewObject, an unknown type becomes a plain component instead of null.
    return std::make_unique<GComponent>();
}

} // namespace uikit
