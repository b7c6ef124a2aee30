#include "game/services/AnalyticsParams.h"

#include <algorithm>

#include <nlohmann/json.hpp>

AnalyticsParams::AnalyticsParams(std::initializer_list<std::pair<std::string, Value>> entries) {
    for (const auto& [key, value] : entries) Add(key, value);
}

AnalyticsParams& AnalyticsParams::Add(const std::string& key, Value value) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const auto& e) { return e.first == key; });
    if (it != _entries.end())
        it->second = std::move(value);
    else
        _entries.emplace_back(key, std::move(value));
    return *this;
}

const AnalyticsParams::Value* AnalyticsParams::Find(const std::string& key) const {
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const auto& e) { return e.first == key; });
    return it == _entries.end() ? nullptr : &it->second;
}

nlohmann::json AnalyticsParams::Values() const {
    auto out = nlohmann::json::object();
    // Not a structured binding: clang 14 cannot capture one in the lambda.
    for (const auto& entry : _entries) std::visit([&](const auto& v) { out[entry.first] = v; }, entry.second);
    return out;
}

nlohmann::json AnalyticsParams::Types() const {
    auto out = nlohmann::json::object();
    for (const auto& [key, value] : _entries) out[key] = TypeName(value);
    return out;
}

const char* AnalyticsParams::TypeName(const Value& value) {
    static constexpr const char* kNames[] = {"int64", "int32", "double", "float", "string"};
    return kNames[value.index()];
}
