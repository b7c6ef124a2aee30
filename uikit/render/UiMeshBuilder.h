#pragma once
// Turns a frame's DrawList into vertices and draw commands without touching GL, so the
// cost of building a UI frame can be measured headless. Text is shaped through the
// measurer's cache and its glyphs rasterised once into the glyph atlas.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/text/GlyphAtlas.h"
#include "uikit/DrawList.h"

namespace uikit {

class ShapedTextMeasurer;

struct UiVertex {
    float x, y;          // screen pixels
    float u, v;          // texture coordinates
    float lx, ly;        // shapes: local position from the centre
    float hw, hh;        // shapes: half size
    float radius, line;  // shapes: corner radius (ellipse: -1), outline width
    uint8_t r, g, b, a;  // fill colour
    uint8_t lr, lg, lb, la; // outline colour
    float mode;          // 0 sprite, 1 glyph, 2 shape, 3 flat; +10 grayed
};

struct UiCommand {
    uint32_t texture = 0;  // sprite material, 0: none
    int glyphPage = -1;    // glyph atlas page, -1: none
    bool clipped = false;
    Rect clip;
    size_t first = 0;      // into the index list
    size_t count = 0;
};

class UiMeshBuilder {
public:
    // Pixel size of a sprite material's texture (0 x 0 when unknown).
    using TextureSize = std::function<Vec2(uint32_t material)>;

    UiMeshBuilder(std::shared_ptr<ShapedTextMeasurer> text, TextureSize textureSize);
    ~UiMeshBuilder();

    void Build(const DrawList& list);
    const std::vector<UiVertex>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return _indices; }
    const std::vector<UiCommand>& Commands() const { return _commands; }
    eng::GlyphAtlas& Glyphs() { return _atlas; }

private:
    UiCommand& Command(uint32_t texture, int page, const DrawItem& item);
    void Quad(const Affine& m, Rect local, Rect uv, const Color& c, float mode, const DrawItem* shape = nullptr);
    void Sprite(const DrawItem& item);
    void Shape(const DrawItem& item);
    void Text(const DrawItem& item);

    std::shared_ptr<ShapedTextMeasurer> _text;
    TextureSize _textureSize;
    eng::GlyphAtlas _atlas;
    std::vector<UiVertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<UiCommand> _commands;
};

} // namespace uikit
