/*
 * Looks up the character and bracket types of a paragraph, settles its base direction and lets
 * FriBidi resolve the levels. The bracket lookup reads the character types, so it comes second.
 */
#include "engine/text/BidiParagraph.h"

#include <algorithm>

#include <fribidi.h>

namespace eng {

BidiParagraph::Levels BidiParagraph::Analyse(const char32_t* codePoints, std::size_t count,
                                             TextDirection direction) {
    Levels out;
    out.levels.assign(count, 0);
    FriBidiParType base = direction == TextDirection::RightToLeft   ? FRIBIDI_PAR_RTL
                          : direction == TextDirection::LeftToRight ? FRIBIDI_PAR_LTR
                                                                    : FRIBIDI_PAR_ON;
    const auto len = static_cast<FriBidiStrIndex>(count);
    std::vector<FriBidiCharType> types(count);
    std::vector<FriBidiBracketType> brackets(count);
    if (count > 0) {
        const auto* chars = reinterpret_cast<const FriBidiChar*>(codePoints);
        fribidi_get_bidi_types(chars, len, types.data());
        fribidi_get_bracket_types(chars, len, types.data(), brackets.data());
    }
    // Empty text has no such letter either, so a right-to-left request for it also ends up left to
    // right.
    if (base == FRIBIDI_PAR_RTL && std::none_of(types.begin(), types.end(), [](FriBidiCharType t) {
            return FRIBIDI_IS_LETTER(t) && FRIBIDI_IS_RTL(t);
        }))
        base = FRIBIDI_PAR_LTR;
    if (count > 0) {
        std::vector<FriBidiLevel> levels(count, 0);
        // A return of 0 means failure; out.levels is still all zeros then, since the results go to
        // a separate vector. The call also updates base to the direction it resolved, which is
        // read below.
        if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()) ==
            0) {
            out.analysed = false;
            return out;
        }
        std::transform(levels.begin(), levels.end(), out.levels.begin(),
                       [](FriBidiLevel l) { return static_cast<std::uint8_t>(l); });
    }
    out.rightToLeft = FRIBIDI_IS_RTL(base);
    return out;
}

} // namespace eng
