/*
 * Turns UTF-8 into one ShapedText: Shape decodes and splits the text, then ShapeParagraph appends
 * runs, glyphs and cluster advances for each range. Indices in the result count over the whole
 * text, not per paragraph. FaceFor must be asked from left to right, since a choice can depend on
 * the face before it. The HarfBuzz buffer belongs to the shaper and is refilled for each run, so
 * one shaper cannot shape two texts at the same time. VisualOrder uses no shaper state; TextLayout
 * calls it for each line after breaking.
 */
#include "engine/text/TextShaper.h"

#include <hb.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/text/BidiParagraph.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"

namespace eng {

namespace {

hb_unicode_funcs_t* Unicode() { return hb_unicode_funcs_get_default(); }

bool IsMark(char32_t cp) {
    const hb_unicode_general_category_t gc = hb_unicode_general_category(Unicode(), cp);
    return gc == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK || gc == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           gc == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

// Controls and format characters (joiners, bidi marks) have no glyph of their own to find.
bool IsInvisible(char32_t cp) {
    const hb_unicode_general_category_t gc = hb_unicode_general_category(Unicode(), cp);
    return gc == HB_UNICODE_GENERAL_CATEGORY_CONTROL || gc == HB_UNICODE_GENERAL_CATEGORY_FORMAT;
}

// Spaces, digits and common punctuation fall here. They do not tell which script's fonts or
// shaping rules to use, so ShapeParagraph fills them in from their neighbours.
bool IsNeutralScript(hb_script_t s) {
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

std::string CodePointName(char32_t cp) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
    return buffer;
}

// Styles write en_US, while the BCP 47 tags HarfBuzz reads use a hyphen: en-US.
std::string HbLanguageTag(const std::string& code) {
    std::string tag = code;
    std::replace(tag.begin(), tag.end(), '_', '-');
    return tag;
}

} // namespace

TextShaper::TextShaper(FontLibrary& fonts) : _fonts(fonts), _buffer(hb_buffer_create()) {}

TextShaper::~TextShaper() { hb_buffer_destroy(_buffer); }

bool TextShaper::IsParagraphBreak(char32_t cp) { return cp == '\n' || cp == '\r' || cp == 0x2028 || cp == 0x2029; }

ShapedText TextShaper::Shape(std::string_view text, const TextStyle& style) {
    ShapedText out;
    out.pixelSize = style.pixelSize;
    Utf8::Decoded decoded = Utf8::Decode(text);
    if (decoded.invalidSequences > 0) {
        // The text is encoded again from the decoded code points, so the log line itself holds
        // valid UTF-8.
        std::string shown;
        for (char32_t cp : decoded.codePoints) Utf8::Append(shown, cp);
        Log::Warning("@TextShaper->Shape invalid UTF-8 at byte " + std::to_string(decoded.firstInvalidByte) + " (" +
                     std::to_string(decoded.invalidSequences) + " sequence(s) shown as U+FFFD) in \"" + shown + "\"");
    }
    out.codePoints = std::move(decoded.codePoints);
    const auto n = static_cast<std::uint32_t>(out.codePoints.size());
    // Sized before any shaping, because ShapeParagraph writes to these by cluster index.
    out.clusterAdvance.assign(n, 0.0f);
    out.clusterStart.assign(n, false);

    std::uint32_t start = 0;
    // i goes up to n itself so the last paragraph is closed without a break after it. Empty text
    // gives one empty paragraph, and "a\n" gives 0..1 and 2..2, so a final break opens an empty
    // last paragraph.
    for (std::uint32_t i = 0; i <= n; ++i) {
        if (i < n && !IsParagraphBreak(out.codePoints[i])) continue;
        ShapeParagraph(out, start, i, style);
        if (i < n) {
            // Break characters belong to no paragraph and get no glyph. They keep advance 0 but
            // still count as cluster starts.
            out.clusterStart[i] = true;
            if (out.codePoints[i] == '\r' && i + 1 < n && out.codePoints[i + 1] == '\n') ++i; // CR LF is one break
            if (i < n) out.clusterStart[i] = true;
        }
        start = i + 1;
    }
    // Empty text or text of breaks alone picks no face; the language's font is added so that
    // layout can still take a line height from it.
    if (out.faces.empty())
        if (const FontFace* face = _fonts.FontForLanguage(style.language)) out.faces.push_back(face);
    return out;
}

// Tries the narrowest choice first: the face before, the requested family, the fallback chain,
// then any font. The result is null only when nothing covers the code point and the chain is
// empty.
const FontFace* TextShaper::FaceFor(char32_t cp, std::uint32_t script, const FontFace* previous,
                                    const TextStyle& style) {
    // Marks and invisible characters stay with their base so the cluster shapes as one.
    if (previous && (IsMark(cp) || IsInvisible(cp))) return previous;
    // The family is a preference per code point: one it lacks falls through to the chain, and the
    // rest of the label keeps the family.
    if (!style.family.empty())
        if (const FontFace* chosen = _fonts.FindFamily(style.family); chosen && chosen->HasGlyph(cp)) return chosen;
    // A space between two Arabic words stays in the Arabic face if that has one, which avoids
    // splitting the run there.
    if (previous && IsNeutralScript(hb_unicode_script(Unicode(), cp)) && previous->HasGlyph(cp)) return previous;
    const auto& chain = _fonts.FallbackChain(FontLibrary::ScriptFromTag(script), style.language);
    for (const FontFace* face : chain)
        if (face->HasGlyph(cp)) return face;
    // An invisible character is not worth a search through all fonts, so the first face of the
    // chain takes it.
    if (IsInvisible(cp)) return chain.empty() ? nullptr : chain.front();
    if (const FontFace* any = _fonts.FindForCodePoint(cp, style.language)) return any;
    // This face lacks the code point too, so it shapes to glyph 0.
    return chain.empty() ? nullptr : chain.front();
}

void TextShaper::ShapeParagraph(ShapedText& out, std::uint32_t start, std::uint32_t end, const TextStyle& style) {
    ShapedParagraph paragraph;
    paragraph.start = start;
    paragraph.end = end;
    // Begin and end start equal, so a paragraph of length 0 keeps a valid empty run range.
    paragraph.runBegin = paragraph.runEnd = static_cast<std::uint32_t>(out.runs.size());
    const std::uint32_t len = end - start;
    const char32_t* cps = out.codePoints.data() + start;

    // Bidi levels of the paragraph; a right-to-left layout aligns every paragraph from the
    // right, even one that reads left to right.
    const BidiParagraph::Levels bidi = BidiParagraph::Analyse(cps, len, style.direction);
    if (!bidi.analysed)
        Log::Warning("@TextShaper->Shape bidi analysis failed; laying the paragraph out left to right");
    const std::vector<std::uint8_t>& levels = bidi.levels;
    paragraph.rightToLeft = style.direction == TextDirection::RightToLeft || bidi.rightToLeft;

    // Scripts: neutral characters take the script around them.
    std::vector<hb_script_t> scripts(len, HB_SCRIPT_COMMON);
    // The forward pass gives each neutral the script before it. Neutrals at the very start have
    // none and stay Common.
    hb_script_t current = HB_SCRIPT_COMMON;
    for (std::uint32_t i = 0; i < len; ++i) {
        const hb_script_t s = hb_unicode_script(Unicode(), cps[i]);
        if (!IsNeutralScript(s)) current = s;
        scripts[i] = current;
    }
    // The backward pass fills those leading neutrals from the right: "(a" is Common, Latin after
    // the first pass and Latin, Latin after this one.
    for (std::uint32_t i = len; i-- > 0;) {
        if (!IsNeutralScript(scripts[i])) current = scripts[i];
        else scripts[i] = current;
    }
    // After both passes a neutral first entry means the paragraph has no real script, as in "123";
    // Latin is used so that it still gets a definite font chain.
    if (len > 0 && IsNeutralScript(scripts[0])) std::fill(scripts.begin(), scripts.end(), HB_SCRIPT_LATIN);

    std::vector<const FontFace*> faces(len, nullptr);
    for (std::uint32_t i = 0; i < len; ++i)
        faces[i] = FaceFor(cps[i], scripts[i], i > 0 ? faces[i - 1] : nullptr, style);

    const hb_language_t language = hb_language_from_string(HbLanguageTag(style.language).c_str(), -1);
    const float scaleBase = style.pixelSize;
    std::uint32_t runStart = 0;
    // i reaches len to close the last run. With one level and script and faces A, A, B the runs
    // are 0..2 and 2..3.
    for (std::uint32_t i = 1; i <= len; ++i) {
        if (i < len && levels[i] == levels[runStart] && scripts[i] == scripts[runStart] && faces[i] == faces[runStart])
            continue;
        ShapedRun run;
        run.start = start + runStart;
        run.end = start + i;
        run.level = static_cast<std::uint8_t>(levels[runStart]);
        run.script = static_cast<std::uint32_t>(scripts[runStart]);
        run.face = faces[runStart];
        run.glyphBegin = run.glyphEnd = static_cast<std::uint32_t>(out.glyphs.size());
        // Without a face the run is still recorded, but with no glyphs and no advance.
        if (run.face) {
            if (std::find(out.faces.begin(), out.faces.end(), run.face) == out.faces.end()) out.faces.push_back(run.face);
            hb_buffer_clear_contents(_buffer);
            hb_buffer_add_utf32(_buffer, reinterpret_cast<const std::uint32_t*>(cps), static_cast<int>(len),
                                runStart, static_cast<int>(i - runStart));
            hb_buffer_set_direction(_buffer, run.RightToLeft() ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
            hb_buffer_set_script(_buffer, scripts[runStart]);
            hb_buffer_set_language(_buffer, language);
            hb_shape(run.face->HbFont(), _buffer, nullptr, 0);
            unsigned count = 0;
            const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(_buffer, &count);
            const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(_buffer, nullptr);
            // Converts font units to pixels: at 24 pixels and 1000 units per em, an advance of 500
            // becomes 12.
            const float scale = scaleBase / static_cast<float>(run.face->UnitsPerEm());
            for (unsigned g = 0; g < count; ++g) {
                ShapedGlyph glyph;
                glyph.glyphId = info[g].codepoint;
                glyph.face = run.face;
                // HarfBuzz numbers clusters from the start of the text passed in, here the
                // paragraph, even though only part of it is shaped; adding start makes the index
                // absolute.
                glyph.cluster = start + info[g].cluster;
                glyph.advance = pos[g].x_advance * scale;
                glyph.offsetX = pos[g].x_offset * scale;
                glyph.offsetY = pos[g].y_offset * scale;
                out.glyphs.push_back(glyph);
                // Several glyphs of one cluster add up here. When a ligature merges two code
                // points, the second keeps advance 0 and is not marked as a cluster start, so the
                // pair counts as one unit.
                out.clusterAdvance[glyph.cluster] += glyph.advance;
                out.clusterStart[glyph.cluster] = true;
                const char32_t cp = out.codePoints[glyph.cluster];
                if (glyph.glyphId == 0 && !IsInvisible(cp)) {
                    ++out.missingGlyphs;
                    // missingGlyphs counts each occurrence in this text, while the set lives as
                    // long as the shaper and limits the warning to one per code point.
                    if (_reportedMissing.insert(cp).second)
                        Log::Warning("@TextShaper->Shape no installed font has a glyph for " + CodePointName(cp) +
                                     "; drawn as the missing-glyph box");
                }
            }
        }
        run.glyphEnd = static_cast<std::uint32_t>(out.glyphs.size());
        out.runs.push_back(run);
        runStart = i;
    }
    paragraph.runEnd = static_cast<std::uint32_t>(out.runs.size());
    out.paragraphs.push_back(paragraph);
}

// Returns indices into levels, from left to right. For levels 1, 2, 2 the pass at level 2 gives 0,
// 2, 1 and the pass at level 1 gives 1, 2, 0: the two inner runs keep their own order and end up
// left of the first.
std::vector<std::uint32_t> TextShaper::VisualOrder(const std::vector<std::uint8_t>& levels) {
    std::vector<std::uint32_t> order(levels.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    if (levels.empty()) return order;
    // lowestOdd stays 255 when no level is odd, so the loop below does not run and the order is
    // unchanged.
    std::uint8_t highest = 0, lowestOdd = 255;
    for (std::uint8_t l : levels) {
        highest = std::max(highest, l);
        if (l & 1) lowestOdd = std::min(lowestOdd, l);
    }
    // From the highest level down to the lowest odd one, reverse every stretch at or above it.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (std::size_t i = 0; i < order.size();) {
            if (levels[order[i]] < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < order.size() && levels[order[j]] >= level) ++j;
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
    return order;
}

} // namespace eng
