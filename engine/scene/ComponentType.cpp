/*
 * Holds what is needed to build one component type and set its fields. Field names are unique, and
 * a field's index is its position in registration order.
 */
#include "engine/scene/ComponentType.h"

#include "engine/scene/Component.h"

namespace eng {

ComponentType::ComponentType(std::string name, std::type_index type, Factory factory)
    : _name(std::move(name)), _type(type), _factory(std::move(factory)) {}

std::unique_ptr<Component> ComponentType::Create() const {
    return _factory();
}

int ComponentType::FieldIndex(std::string_view name) const {
    for (size_t i = 0; i < _fields.size(); ++i)
        if (_fields[i].name == name) return static_cast<int>(i);
    return -1;
}

void ComponentType::AddField(FieldInfo field) {
    // Replacing in place keeps every index as it was; a push_back here would leave two fields of
    // one name, with FieldIndex finding the older.
    const int existing = FieldIndex(field.name);
    if (existing >= 0)
        _fields[existing] = std::move(field);
    else
        _fields.push_back(std::move(field));
}

} // namespace eng
