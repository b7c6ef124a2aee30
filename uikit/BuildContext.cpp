/*
 * Describes a place in a package as text for log lines; a context without a package gives an empty
 * name instead of failing.
 */
#include "uikit/BuildContext.h"

#include <fmt/format.h>

#include "uikit/UIPackage.h"

namespace uikit {

std::string Where(const BuildContext& context) {
    return fmt::format("package \"{}\" item \"{}\"", context.package ? context.package->Name() : "",
                       context.itemName);
}

std::string Where(const BuildContext& context, std::string_view child) {
    return fmt::format("{} child \"{}\"", Where(context), child);
}

} // namespace uikit
