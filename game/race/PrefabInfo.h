#pragma once
// One parsed segment descriptor of a road description: "12", "12+2", "7-3#1", "7#1-3".
// The road id comes first; a height step ("+N"/"-N") and a block ("#id") may follow in
// either order. Each part is found on its own in the whole descriptor.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PrefabInfo {
    int roadId = -1;
    int calcHeight = 0;
    int blockId = -1;

    // Each gives the value, or nothing with `error` set when the number does not parse.
    static std::optional<int> ParseRoadId(std::string_view descriptor, std::string* error = nullptr);
    static std::optional<int> ParseCalcHeight(std::string_view descriptor, std::string* error = nullptr);
    static std::optional<int> ParseBlockId(std::string_view descriptor, std::string* error = nullptr);
    static std::optional<PrefabInfo> Parse(std::string_view descriptor, std::string* error = nullptr);

    // A whole road description split at ","; an empty description is one empty descriptor.
    static std::vector<std::string_view> Split(std::string_view roadInfo);
};
