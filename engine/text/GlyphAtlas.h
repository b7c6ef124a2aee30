#pragma once
// Glyph bitmaps rasterised with FreeType into single-channel (coverage) pages. The atlas
// makes no GL calls: the renderer reads a page's pixels and its dirty rectangle, uploads
// that part and clears it. Pages are fixed-size; a full page opens the next one, so UV
// rectangles never move once handed out.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/text/ShelfPacker.h"

struct FT_StrokerRec_;

namespace eng {

class FontFace;

// A glyph variant is rasterised and packed on its own. Renderers draw the shadow, then
// the outline, then the plain glyph, each with its own colour.
struct GlyphVariant {
    float outline = 0.0f;     // pixels of stroke around the glyph (FT_Stroker); 0: plain
    std::int8_t shadowX = 0;  // a shadow copy displaced by this many pixels, y down
    std::int8_t shadowY = 0;
};

struct AtlasRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
};

struct AtlasGlyph {
    int page = 0;
    AtlasRect rect;                           // pixels in the page
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;     // the same in 0..1 texture space
    float bearingX = 0, bearingY = 0;         // quad top-left = (pen.x + bearingX, pen.y - bearingY)
    bool ok = false;                          // false: nothing to draw (space, failure)
};

class GlyphAtlas {
public:
    struct Options {
        int pageSize = 1024;
        int padding = 1;
        int maxPages = 8;
    };

    GlyphAtlas();
    explicit GlyphAtlas(const Options& options);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Rasterises on first use; the reference stays valid until Clear().
    const AtlasGlyph& Get(const FontFace& face, std::uint32_t glyphId, float pixelSize, GlyphVariant variant = {});

    int PageCount() const { return static_cast<int>(_pages.size()); }
    int PageSize() const { return _options.pageSize; }
    const std::uint8_t* Pixels(int page) const { return _pages[page].pixels.data(); }
    AtlasRect DirtyRect(int page) const { return _pages[page].dirty; }
    void ClearDirty(int page) { _pages[page].dirty = {}; }
    std::size_t GlyphCount() const { return _glyphs.size(); }
    // Drops every glyph and page (the renderer then re-uploads what it draws).
    void Clear();

private:
    struct Key {
        const FontFace* face;
        std::uint32_t glyphId;
        std::int32_t size64;    // 26.6 pixels
        std::int32_t outline64;
        std::int8_t shadowX, shadowY;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Page {
        std::vector<std::uint8_t> pixels;
        AtlasRect dirty;
        ShelfPacker packer;
    };

    AtlasGlyph Rasterise(const FontFace& face, const Key& key);
    bool Place(int width, int height, int& page, ShelfPacker::Position& at);

    Options _options;
    std::vector<Page> _pages;
    std::unordered_map<Key, AtlasGlyph, KeyHash> _glyphs;
    FT_StrokerRec_* _stroker = nullptr;
    bool _reportedFull = false;
};

} // namespace eng
