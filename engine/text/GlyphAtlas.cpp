/*
 * Turns a face, glyph id, size and variant into a rectangle of coverage pixels on an atlas page.
 * Get looks the request up by a rounded Key and on a miss calls Rasterise, which loads, optionally
 * strokes and renders the glyph, has Place find room, copies the pixels and widens the page's
 * dirty rectangle. Failed and blank glyphs are cached too, with ok false, so they are not tried
 * again before Clear.
 */
#include "engine/text/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/text/FontFace.h"

namespace eng {

std::size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.face);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(k.glyphId);
    mix(static_cast<std::size_t>(k.size64));
    mix(static_cast<std::size_t>(k.outline64));
    // The casts to uint8_t stop a negative offset from sign-extending over the other byte: (1, -1)
    // packs to 0x01FF.
    mix(static_cast<std::size_t>(static_cast<std::uint8_t>(k.shadowX)) << 8 | static_cast<std::uint8_t>(k.shadowY));
    return h;
}

GlyphAtlas::GlyphAtlas() : GlyphAtlas(Options{}) {}

// Clamps the options so that a page has a usable size and at least one page may exist.
GlyphAtlas::GlyphAtlas(const Options& options) : _options(options) {
    _options.pageSize = std::max(_options.pageSize, 16);
    _options.padding = std::max(_options.padding, 0);
    _options.maxPages = std::max(_options.maxPages, 1);
}

// The stroker was made from the faces' FreeType library, so the atlas must be destroyed before
// that library.
GlyphAtlas::~GlyphAtlas() {
    if (_stroker) FT_Stroker_Done(_stroker);
}

void GlyphAtlas::Clear() {
    _glyphs.clear();
    _pages.clear();
    _reportedFull = false;
}

// Sizes are rounded to 1/64 pixel, so 12.5 becomes 800 and nearly equal floats share one entry. A
// negative outline counts as none. The key holds the face's address, so the face must outlive its
// entries.
const AtlasGlyph& GlyphAtlas::Get(const FontFace& face, std::uint32_t glyphId, float pixelSize, GlyphVariant variant) {
    const Key key{&face, glyphId, static_cast<std::int32_t>(std::lround(pixelSize * 64.0f)),
                  static_cast<std::int32_t>(std::lround(std::max(variant.outline, 0.0f) * 64.0f)), variant.shadowX,
                  variant.shadowY};
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
    return _glyphs.emplace(key, Rasterise(face, key)).first->second;
}

// Tries existing pages from the oldest, so small glyphs can still fill gaps there, and opens a new
// page only when none has room.
bool GlyphAtlas::Place(int width, int height, int& page, ShelfPacker::Position& at) {
    for (int p = 0; p < PageCount(); ++p) {
        if (auto pos = _pages[p].packer.Insert(width, height)) {
            page = p;
            at = *pos;
            return true;
        }
    }
    if (PageCount() >= _options.maxPages) return false;
    const int size = _options.pageSize;
    _pages.push_back({std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size, 0), {},
                      ShelfPacker(size, size, _options.padding)});
    page = PageCount() - 1;
    auto pos = _pages.back().packer.Insert(width, height);
    if (!pos) return false; // larger than a whole page
    at = *pos;
    return true;
}

AtlasGlyph GlyphAtlas::Rasterise(const FontFace& face, const Key& key) {
    AtlasGlyph out;
    FT_Face ft = face.FtFace();
    // At 72 dpi a point equals a pixel, so size64 passes straight through as 26.6 pixels. The size
    // is set on each call because the face is shared between sizes.
    if (FT_Set_Char_Size(ft, 0, key.size64, 72, 72) != 0 ||
        FT_Load_Glyph(ft, key.glyphId, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) {
        Log::Warning("@GlyphAtlas->Get cannot load glyph " + std::to_string(key.glyphId) + " of " + face.Family());
        return out;
    }
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(ft->glyph, &glyph) != 0) return out;
    if (key.outline64 > 0 && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (!_stroker) FT_Stroker_New(ft->glyph->library, &_stroker);
        if (_stroker) {
            // The radius is in 26.6 units as well: an outline of 2 pixels is 128 and grows the
            // glyph by 2 pixels on each side.
            FT_Stroker_Set(_stroker, key.outline64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
            FT_Glyph_StrokeBorder(&glyph, _stroker, 0, 1); // the outer border: the glyph grown by the stroke
        }
    }
    // On success the final 1 frees the source glyph and `glyph` becomes the bitmap; on failure the
    // source is still ours to free.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        FT_Done_Glyph(glyph);
        Log::Warning("@GlyphAtlas->Get cannot render glyph " + std::to_string(key.glyphId) + " of " + face.Family());
        return out;
    }
    const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    out.bearingX = static_cast<float>(bitmapGlyph->left + key.shadowX);
    // bearingY points up but shadowY points down, hence the minus: top 10 with shadowY 2 gives 8,
    // two pixels lower.
    out.bearingY = static_cast<float>(bitmapGlyph->top - key.shadowY);
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    if (w == 0 || h == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        FT_Done_Glyph(glyph);
        return out; // blank (a space) or not a coverage bitmap
    }
    int page = 0;
    ShelfPacker::Position at;
    if (!Place(w, h, page, at)) {
        FT_Done_Glyph(glyph);
        if (!_reportedFull)
            Log::Warning("@GlyphAtlas->Get atlas is full (" + std::to_string(_options.maxPages) + " pages of " +
                         std::to_string(_options.pageSize) + " px); further glyphs are not drawn until Clear()");
        _reportedFull = true;
        return out;
    }
    // Taken after Place, which may grow _pages and move its elements.
    Page& target = _pages[page];
    const int size = _options.pageSize;
    for (int row = 0; row < h; ++row) {
        // Rows are pitch bytes apart, which can be more than w.
        const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::copy(src, src + w, target.pixels.begin() + static_cast<std::ptrdiff_t>(at.y + row) * size + at.x);
    }
    FT_Done_Glyph(glyph);

    AtlasRect& dirty = target.dirty;
    if (dirty.Empty()) {
        dirty = {at.x, at.y, w, h};
    } else {
        // The far edges are computed before x and y change. {0,0,10,10} joined with an 8x8 glyph
        // at (20,5) gives {0,0,28,13}.
        const int x1 = std::max(dirty.x + dirty.width, at.x + w), y1 = std::max(dirty.y + dirty.height, at.y + h);
        dirty.x = std::min(dirty.x, at.x);
        dirty.y = std::min(dirty.y, at.y);
        dirty.width = x1 - dirty.x;
        dirty.height = y1 - dirty.y;
    }
    out.ok = true;
    out.page = page;
    out.rect = {at.x, at.y, w, h};
    const float inv = 1.0f / static_cast<float>(size);
    out.u0 = at.x * inv;
    out.v0 = at.y * inv;
    out.u1 = (at.x + w) * inv;
    out.v1 = (at.y + h) * inv;
    return out;
}

} // namespace eng
