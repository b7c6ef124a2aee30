#pragma once
// The parameters of one analytics event: keys to values of the five types the services take,
// in the order they were added. The sink writes each value with its type, so a 64-bit level
// and a 32-bit ad type stay apart in the file as they do for the services.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class AnalyticsParams {
public:
    using Value = std::variant<int64_t, int32_t, double, float, std::string>;

    AnalyticsParams() = default;
    AnalyticsParams(std::initializer_list<std::pair<std::string, Value>> entries);

    // Replaces the value of a key that is already there, keeping its place.
    AnalyticsParams& Add(const std::string& key, Value value);
    const Value* Find(const std::string& key) const;
    bool Empty() const { return _entries.empty(); }
    const std::vector<std::pair<std::string, Value>>& Entries() const { return _entries; }

    // {"key": value, ...} and {"key": "int64" | "int32" | "double" | "float" | "string", ...}
    nlohmann::json Values() const;
    nlohmann::json Types() const;
    static const char* TypeName(const Value& value);

private:
    std::vector<std::pair<std::string, Value>> _entries;
};
