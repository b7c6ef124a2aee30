/*
 * Joins the pieces into one line, has BidiParagraph compute levels over it, and reduces them to
 * one level per piece for TextShaper to order. Positions count code points, not bytes, to match
 * the levels.
 */
#include "engine/text/BidiOrder.h"

#include <algorithm>

#include "engine/text/BidiParagraph.h"
#include "engine/text/TextShaper.h"
#include "engine/text/Utf8.h"

namespace eng {

std::vector<std::size_t> BidiOrder::Visual(const std::vector<std::string>& pieces, TextDirection direction) {
    std::u32string line;
    std::vector<std::size_t> ends; // code point end of each piece
    for (auto& piece : pieces) {
        line += Utf8::Decode(piece).codePoints;
        ends.push_back(line.size());
    }
    const BidiParagraph::Levels bidi = BidiParagraph::Analyse(line.data(), line.size(), direction);
    // A piece without characters takes the paragraph's own level.
    std::vector<std::uint8_t> pieceLevel(pieces.size(), bidi.rightToLeft ? 1 : 0);
    std::size_t begin = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // In a left-to-right line, a piece whose characters have levels 1, 1 and 2 gets 1. After a
        // failed analysis the pieces keep level 0 and their given order.
        if (bidi.analysed && ends[i] > begin)
            pieceLevel[i] = *std::min_element(bidi.levels.begin() + static_cast<std::ptrdiff_t>(begin),
                                              bidi.levels.begin() + static_cast<std::ptrdiff_t>(ends[i]));
        begin = ends[i];
    }
    const std::vector<std::uint32_t> order = TextShaper::VisualOrder(pieceLevel);
    return {order.begin(), order.end()};
}

} // namespace eng
