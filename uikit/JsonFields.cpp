/*
 * Reads typed fields out of a JSON description without throwing on a missing field or one of the
 * wrong kind. A reader finds the key through Find, checks the JSON kind, then converts; Choice
 * gets the same treatment by going through String. Problems end in a warning that carries the
 * caller's `where`, so one bad field costs its default and not the whole description.
 */
#include "uikit/JsonFields.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/resources/JsonNumber.h"

namespace uikit::fields {

namespace {
// A parent that is no object counts as a missing field, which gives the default without a warning.
// The pointer leads into `j`, so it lasts only as long as that document is alive and unchanged.
const nlohmann::json* Find(const nlohmann::json& j, std::string_view key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}
void Bad(std::string_view where, std::string_view key, std::string_view wanted) {
    eng::Log::Warning(fmt::format("@UIPackage {}: field \"{}\" is not {}", where, key, wanted));
}
void OutOfRange(std::string_view where, std::string_view key, std::string_view why) {
    eng::Log::Warning(fmt::format("@UIPackage {}: field \"{}\": {}", where, key, why));
}
} // namespace

const nlohmann::json& List(const nlohmann::json& j, std::string_view key, std::string_view where) {
    // The empty list is static because the function returns a reference: callers can iterate the
    // result without checking it, and it outlives the call.
    static const nlohmann::json empty = nlohmann::json::array();
    auto* v = Find(j, key);
    if (!v) return empty;
    // The comma logs first and then yields `empty`. An explicit null lands here too, since the key
    // exists but holds no list.
    if (!v->is_array()) return Bad(where, key, "a list"), empty;
    return *v;
}

const nlohmann::json& Object(const nlohmann::json& j, std::string_view key, std::string_view where) {
    static const nlohmann::json empty = nlohmann::json::object();
    auto* v = Find(j, key);
    if (!v) return empty;
    if (!v->is_object()) return Bad(where, key, "an object"), empty;
    return *v;
}

float Float(const nlohmann::json& j, std::string_view key, float fallback, std::string_view where) {
    auto* v = Find(j, key);
    if (!v) return fallback;
    if (!v->is_number()) return Bad(where, key, "a number"), fallback;
    std::string why;
    auto value = eng::JsonNumber::ToFloat(*v, &why);
    // A value of the right kind can still fail to convert; the converter's own reason goes into
    // the log in place of the kind message.
    if (!value) return OutOfRange(where, key, why), fallback;
    return *value;
}

int Int(const nlohmann::json& j, std::string_view key, int fallback, std::string_view where) {
    auto* v = Find(j, key);
    if (!v) return fallback;
    if (!eng::JsonNumber::IsInteger(*v)) return Bad(where, key, "an integer"), fallback;
    std::string why;
    auto value = eng::JsonNumber::ToInt(*v, &why);
    if (!value) return OutOfRange(where, key, why), fallback;
    return *value;
}

bool Bool(const nlohmann::json& j, std::string_view key, bool fallback, std::string_view where) {
    auto* v = Find(j, key);
    if (!v) return fallback;
    if (!v->is_boolean()) return Bad(where, key, "true or false"), fallback;
    return v->get<bool>();
}

std::string String(const nlohmann::json& j, std::string_view key, std::string_view fallback, std::string_view where) {
    auto* v = Find(j, key);
    if (!v) return std::string(fallback);
    if (!v->is_string()) return Bad(where, key, "a string"), std::string(fallback);
    return v->get<std::string>();
}

size_t Choice(const nlohmann::json& j, std::string_view key, std::initializer_list<std::string_view> names,
              std::string_view where) {
    // `names` must hold at least one entry, as the first is read here as the default. A missing or
    // non-string field therefore matches at index 0 and skips the warning below.
    std::string value = String(j, key, *names.begin(), where);
    std::string known;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names.begin()[i] == value) return i;
        // The list for the warning grows as names fail to match, so it is complete exactly when
        // the loop runs out.
        known += fmt::format("{}\"{}\"", i ? ", " : "", names.begin()[i]);
    }
    eng::Log::Warning(fmt::format("@UIPackage {}: field \"{}\" is \"{}\", not one of {}; \"{}\" is used", where,
                                  key, value, known, *names.begin()));
    return 0;
}

bool ToPair(const nlohmann::json& v, Vec2& out) {
    // The size is checked before the elements are indexed, and `out` keeps its old value when this
    // returns false.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}

Vec2 Pair(const nlohmann::json& j, std::string_view key, Vec2 fallback, std::string_view where) {
    auto* v = Find(j, key);
    if (!v) return fallback;
    Vec2 out;
    if (!ToPair(*v, out)) return Bad(where, key, "a pair [x, y]"), fallback;
    return out;
}

Color Colour(const nlohmann::json& j, std::string_view key, Color fallback, std::string_view where) {
    auto* v = Find(j, key);
    if (!v) return fallback;
    Color out;
    // The kind test must come first: get<std::string>() throws on any other JSON kind.
    if (!v->is_string() || !Color::Parse(v->get<std::string>(), out))
        return Bad(where, key, "a colour \"#rrggbb\" or \"#aarrggbb\""), fallback;
    return out;
}

} // namespace uikit::fields
