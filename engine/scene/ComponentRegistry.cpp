/*
 * Keeps two maps in step: names to type descriptions, and C++ types back to a name. Lookup by type
 * goes through the name, so both maps must agree for it to succeed. Descriptions are shared, so
 * replacing or unregistering one leaves it alive for whoever still holds it from FindShared.
 */
#include "engine/scene/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace eng {
namespace {

std::string CppName(std::type_index type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    // The demangler allocates its result with malloc, so it is released with free once copied;
    // after a failure the pointer is null, which free accepts.
    std::free(readable);
    return name;
}

} // namespace

ComponentRegistry& ComponentRegistry::Main() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(const std::shared_ptr<ComponentType>& type) {
    auto it = _byName.find(type->Name());
    if (it != _byName.end() && it->second->Type() != type->Type()) {
        Log::Error("@ComponentRegistry->Register \"" + type->Name() + "\" is already taken by " +
                   CppName(it->second->Type()) + "; " + CppName(type->Type()) + " is not registered");
        // Register still returns a builder for the refused type, but the fields it adds go to a
        // description the registry does not hold.
        return;
    }
    _byName[type->Name()] = type;
    // A type registered under two names keeps the first as its answer in NameOf.
    _nameOfType.try_emplace(type->Type(), type->Name());
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second.get();
}

std::shared_ptr<const ComponentType> ComponentRegistry::FindShared(std::string_view name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = _nameOfType.find(type);
    return it == _nameOfType.end() ? nullptr : Find(it->second);
}

std::string ComponentRegistry::NameOf(std::type_index type) const {
    auto it = _nameOfType.find(type);
    return it != _nameOfType.end() ? it->second : CppName(type);
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(_byName.size());
    for (auto& [name, type] : _byName) names.push_back(name);
    return names;
}

void ComponentRegistry::Unregister(std::string_view name) {
    auto it = _byName.find(name);
    if (it == _byName.end()) return;
    auto typeIt = _nameOfType.find(it->second->Type());
    // The type's entry goes only when it points at this name; removing a second name leaves the
    // first one working.
    if (typeIt != _nameOfType.end() && typeIt->second == name) _nameOfType.erase(typeIt);
    _byName.erase(it);
}

} // namespace eng
