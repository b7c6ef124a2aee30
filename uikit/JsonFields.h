#pragma once
// Reading the fields of package descriptions: a missing field gives the default, a field
// of the wrong kind is logged (with where it was) and gives the default too.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "uikit/Geometry.h"

namespace uikit::fields {

float Float(const nlohmann::json& j, std::string_view key, float fallback, std::string_view where);
int Int(const nlohmann::json& j, std::string_view key, int fallback, std::string_view where);
bool Bool(const nlohmann::json& j, std::string_view key, bool fallback, std::string_view where);
std::string String(const nlohmann::json& j, std::string_view key, std::string_view fallback, std::string_view where);
// The index of the field's value among `names`: 0 when the field is missing, and when it
// is none of them (logged).
size_t Choice(const nlohmann::json& j, std::string_view key, std::initializer_list<std::string_view> names,
              std::string_view where);
// [x, y]
Vec2 Pair(const nlohmann::json& j, std::string_view key, Vec2 fallback, std::string_view where);
// "#rrggbb" / "#aarrggbb"
Color Colour(const nlohmann::json& j, std::string_view key, Color fallback, std::string_view where);
// A list or object field; anything else (or a parent that is no object) reads as empty,
// and a field of the wrong kind is logged.
const nlohmann::json& List(const nlohmann::json& j, std::string_view key, std::string_view where = {});
const nlohmann::json& Object(const nlohmann::json& j, std::string_view key, std::string_view where = {});
// Any JSON value (not a field of an object).
bool ToPair(const nlohmann::json& value, Vec2& out);

} // namespace uikit::fields
