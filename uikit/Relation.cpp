/*
 * Turns the names of relation targets and types into enum values by exact, case-sensitive match;
 * any other name gives nullopt, so a caller can tell a bad name from a valid one.
 */
#include "uikit/Relation.h"

namespace uikit {

std::optional<RelationTarget> ParseRelationTarget(std::string_view name) {
    if (name == "parent") return RelationTarget::Parent;
    if (name == "root") return RelationTarget::Root;
    return std::nullopt;
}

std::optional<RelationType> ParseRelationType(std::string_view name) {
    if (name == "center") return RelationType::Center;
    if (name == "middle") return RelationType::Middle;
    if (name == "width") return RelationType::Width;
    if (name == "height") return RelationType::Height;
    if (name == "right") return RelationType::Right;
    if (name == "bottom") return RelationType::Bottom;
    return std::nullopt;
}

} // namespace uikit
