#pragma once
// What a template can set on a component: one registered field, its kind, and how a value
// read from a template is applied to a component instance.
#include <functional>
#include <span>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class Component;
class GameObject;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec3,
    Quat,
    Enum,         // stored as an int
    ObjectRef,    // an object of the same template, by path
    ComponentRef, // a component on an object of the same template, by path
    Resource,     // a resource path
};

const char* FieldKindName(FieldKind kind);

// A reference inside a template: the index of the referenced node, or -1 for none.
struct TemplateRef {
    int node = -1;
};

using FieldScalar = std::variant<bool, int, float, std::string, glm::vec3, glm::quat, TemplateRef>;

// One value for a scalar field, one per element for a list.
struct FieldValue {
    std::vector<FieldScalar> items;
};

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    bool isList = false;
    // ComponentRef: the component type the field holds, and a test that a component is one.
    std::type_index target = typeid(void);
    std::function<bool(const Component&)> isTarget;
    // Resource: the extensions of the resource type when it names them, else empty.
    std::vector<std::string> resourceExtensions;
    // Sets the value; `nodes` are the objects of the instance, in template node order.
    std::function<void(Component&, const FieldValue&, std::span<GameObject* const> nodes)> apply;

    // "float", "list of vec3", ... for messages.
    std::string Describe() const;
};

} // namespace eng
