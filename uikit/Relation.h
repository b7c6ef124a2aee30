#pragma once
// Keeps an object placed or sized against its parent or the root as they resize. The
// delta is taken when the relation is made, against the size the target had then.
#include <string_view>
#include <optional>

namespace uikit {

enum class RelationTarget { Parent, Root };
// Right and Bottom keep the distance to the target's right or bottom edge.
enum class RelationType { Center, Middle, Width, Height, Right, Bottom };

struct Relation {
    RelationTarget target = RelationTarget::Parent;
    RelationType type = RelationType::Center;
    float delta = 0.0f;
};

std::optional<RelationTarget> ParseRelationTarget(std::string_view name);
std::optional<RelationType> ParseRelationType(std::string_view name);

} // namespace uikit
