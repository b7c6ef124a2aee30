#pragma once
// What the builder of a package item hands to each object it sets up from the package.
#include <string>
#include <string_view>

namespace uikit {

class GComponent;
class UIPackage;

struct BuildContext {
    UIPackage* package = nullptr;
    GComponent* owner = nullptr; // the component whose item is being built (for its controllers)
    std::string itemName;
};

} // namespace uikit

namespace uikit {
// "package "Lobby" item "GameMain"" for log lines about the item itself.
std::string Where(const BuildContext& context);
// "package "Lobby" item "GameMain" child "btnOk"" for log lines.
std::string Where(const BuildContext& context, std::string_view child);
} // namespace uikit
