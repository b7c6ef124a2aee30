/*
 * Puts field kinds into words for messages; a list is worded by the kind of its elements, since
 * FieldInfo stores that kind plus a flag.
 */
#include "engine/scene/FieldInfo.h"

namespace eng {

const char* FieldKindName(FieldKind kind) {
    switch (kind) {
    case FieldKind::Bool:
        return "bool";
    case FieldKind::Int:
        return "int";
    case FieldKind::Float:
        return "float";
    case FieldKind::String:
        return "string";
    case FieldKind::Vec3:
        return "vec3";
    case FieldKind::Quat:
        return "quat";
    case FieldKind::Enum:
        return "enum";
    case FieldKind::ObjectRef:
        return "object reference";
    case FieldKind::ComponentRef:
        return "component reference";
    case FieldKind::Resource:
        return "resource path";
    }
    // Reached only by a value outside the cases above; a new kind needs its own case or messages
    // will show this mark.
    return "?";
}

std::string FieldInfo::Describe() const {
    return isList ? std::string("list of ") + FieldKindName(kind) : std::string(FieldKindName(kind));
}

} // namespace eng
