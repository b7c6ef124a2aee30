#pragma once
// One registered component type: its name in templates, its factory and its fields.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/FieldInfo.h"

namespace eng {

class Component;

class ComponentType {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    ComponentType(std::string name, std::type_index type, Factory factory);

    const std::string& Name() const { return _name; }
    std::type_index Type() const { return _type; }
    std::unique_ptr<Component> Create() const;
    const std::vector<FieldInfo>& Fields() const { return _fields; }
    // Index into Fields(), or -1.
    int FieldIndex(std::string_view name) const;
    // Registration only: adds a field, or replaces the one of the same name.
    void AddField(FieldInfo field);
    // A type the game reaches as the one instance of its scene (a race controller): a copy of a
    // template never adds a second one to a scene that has it, and a file never holds two.
    bool OncePerScene() const { return _oncePerScene; }
    void SetOncePerScene() { _oncePerScene = true; }

private:
    std::string _name;
    std::type_index _type;
    Factory _factory;
    std::vector<FieldInfo> _fields;
    bool _oncePerScene = false;
};

} // namespace eng
