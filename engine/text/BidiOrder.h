#pragma once
// The visual order of the styled pieces of one line (rich text): the paragraph's levels over the
// whole line, each piece at the lowest level of its characters, reordered by rule L2. Each
// piece is shaped on its own, so only the order of the pieces is decided here.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/text/TextStyle.h"

namespace eng {

class BidiOrder {
public:
    // Indices of `pieces`, left to right on screen.
    static std::vector<std::size_t> Visual(const std::vector<std::string>& pieces, TextDirection direction);
};

} // namespace eng
