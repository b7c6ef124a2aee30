#include "engine/text/BidiOrder.h"

#include <algorithm>
#include <numeric>

#include <fribidi.h>

#include "engine/text/Utf8.h"

namespace eng {

std::vector<std::size_t> BidiOrder::Visual(const std::vector<std::string>& pieces, TextDirection direction) {
    std::vector<std::size_t> order(pieces.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (pieces.empty()) return order;
    std::u32string line;
    std::vector<std::size_t> ends; // code point end of each piece
    for (auto& piece : pieces) {
        line += Utf8::Decode(piece).codePoints;
        ends.push_back(line.size());
    }
    const auto len = static_cast<FriBidiStrIndex>(line.size());
    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size(), 0);
    FriBidiParType base = direction == TextDirection::RightToLeft   ? FRIBIDI_PAR_RTL
                          : direction == TextDirection::LeftToRight ? FRIBIDI_PAR_LTR
                                                                    : FRIBIDI_PAR_ON;
    if (len > 0) {
        const auto* chars = reinterpret_cast<const FriBidiChar*>(line.data());
        fribidi_get_bidi_types(chars, len, types.data());
        fribidi_get_bracket_types(chars, len, types.data(), brackets.data());
        if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()) == 0)
            return order;
    }
    const int baseLevel = FRIBIDI_IS_RTL(base) ? 1 : 0;
    std::vector<int> pieceLevel(pieces.size(), baseLevel);
    std::size_t begin = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (ends[i] > begin)
            pieceLevel[i] = *std::min_element(levels.begin() + static_cast<std::ptrdiff_t>(begin),
                                              levels.begin() + static_cast<std::ptrdiff_t>(ends[i]));
        begin = ends[i];
    }
    // L2: from the highest level down to the lowest odd one, reverse every run at or above it.
    const int highest = *std::max_element(pieceLevel.begin(), pieceLevel.end());
    int lowestOdd = highest + 1;
    for (int l : pieceLevel)
        if (l % 2 == 1) lowestOdd = std::min(lowestOdd, l);
    for (int level = highest; level >= lowestOdd; --level) {
        for (std::size_t i = 0; i < order.size();) {
            if (pieceLevel[order[i]] < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < order.size() && pieceLevel[order[j]] >= level) ++j;
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
    return order;
}

} // namespace eng
