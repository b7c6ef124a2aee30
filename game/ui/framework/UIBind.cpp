/*
 * Looks up named parts of a component and logs a warning for one that is not there, still
 * returning the null so that the caller decides what to do. The typed lookups in the header share
 * the same two log helpers.
 */
#include "game/ui/framework/UIBind.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "uikit/PackageItem.h"

void UIBind::Missing(const uikit::GComponent& owner, std::string_view what, std::string_view name) {
    const uikit::PackageItem* item = owner.Item();
    // An owner that was not built from a package item has no item name to show, so its own name is
    // logged, with "?" for the package.
    eng::Log::Warning(fmt::format("@UIBind package \"{}\" item \"{}\" has no {} \"{}\"",
                                  item && item->package ? item->package->Name() : "?", item ? item->name : owner.Name(),
                                  what, name));
}

uikit::Controller* UIBind::Controller(const uikit::GComponent& owner, std::string_view name) {
    uikit::Controller* c = owner.GetController(name);
    if (!c) Missing(owner, "controller", name);
    return c;
}

uikit::Transition* UIBind::Transition(const uikit::GComponent& owner, std::string_view name) {
    uikit::Transition* t = owner.GetTransition(name);
    if (!t) Missing(owner, "transition", name);
    return t;
}

void UIBind::NotBound(std::string_view package, std::string_view item) {
    eng::Log::Error(fmt::format("@UIBind item \"{}\" of package \"{}\" is not bound to its class (binder not run?)",
                                item, package));
}
