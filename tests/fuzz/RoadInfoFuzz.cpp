// Road descriptions as the level and random-group tables write them ("1,12+2,7-3#1") and the
// integer lists beside them ("2,6,1"): a descriptor parses whole exactly when each of its
// parts does, to the same numbers; the track builder's parse throws exactly when it fails;
// an integer reads as std::from_chars reads the same digits.
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzSetup.h"
#include "game/progress/StrictInt.h"
#include "game/race/GameControl.h"
#include "game/race/PrefabInfo.h"

namespace {

bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// White space, one optional sign, digits, white space; in the range of int.
std::optional<int> TableInteger(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '+' || negative)) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    const std::string number = (negative ? "-" : "") + std::string(text);
    int value = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return value;
}

bool BuilderRefuses(std::string_view descriptor) {
    try {
        GameControl::ParsePrefabInfo(descriptor);
        return false;
    } catch (const GameControl::RoadParseError&) {
        return true;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetup::Once();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto descriptors = PrefabInfo::Split(text);
    bool allIntegers = true;
    for (std::string_view d : descriptors) {
        std::string error;
        const auto whole = PrefabInfo::Parse(d, &error);
        const auto road = PrefabInfo::ParseRoadId(d);
        const auto height = PrefabInfo::ParseCalcHeight(d);
        const auto block = PrefabInfo::ParseBlockId(d);
        FuzzSetup::Require(whole.has_value() == (road && height && block),
                           "whole and parts disagree on parsing");
        FuzzSetup::Require(whole.has_value() == error.empty(),
                           "a failed parse says why, a good one says nothing");
        if (whole)
            FuzzSetup::Require(whole->roadId == *road && whole->calcHeight == *height &&
                                   whole->blockId == *block,
                               "whole and parts read different numbers");
        FuzzSetup::Require(BuilderRefuses(d) == !whole,
                           "the track builder refuses exactly what does not parse");

        const auto integer = StrictInt::Parse(d);
        FuzzSetup::Require(integer == TableInteger(d), "an integer reads otherwise than from_chars reads it");
        allIntegers = allIntegers && integer;
    }
    const auto list = StrictInt::ParseList(text);
    FuzzSetup::Require(list.has_value() == allIntegers, "a list parses exactly when every item does");
    if (list) FuzzSetup::Require(list->size() == descriptors.size(), "a list has one number per item");
    return 0;
}
