#pragma once
// Turns a frame's DrawList into the engine's 2D canvas (vertices, triangles, batches) without
// touching GL, so a UI frame builds the same headless as in a window. Text is shaped through
// the measurer's cache and its glyphs rasterised once into the glyph atlas.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Canvas2D.h"
#include "engine/text/GlyphAtlas.h"
#include "uikit/DrawList.h"

namespace uikit {

class ShapedTextMeasurer;

struct UiTexture {
    uint32_t id = 0; // the 2D pass's texture; 0: none
    Vec2 size;       // pixels; 0 x 0 when unknown
};

class UiMeshBuilder {
public:
    // The texture a sprite material draws with.
    using TextureOf = std::function<UiTexture(uint32_t material)>;

    UiMeshBuilder(std::shared_ptr<ShapedTextMeasurer> text, TextureOf textureOf);
    ~UiMeshBuilder();

    void Build(const DrawList& list);
    eng::Canvas2D& Canvas() { return _canvas; }
    const std::vector<eng::Vertex2D>& Vertices() const { return _canvas.vertices; }
    const std::vector<uint32_t>& Indices() const { return _canvas.indices; }
    const std::vector<eng::Batch2D>& Batches() const { return _canvas.batches; }
    eng::GlyphAtlas& Glyphs() { return _atlas; }

private:
    eng::Batch2D& Batch(uint32_t texture, int page, const DrawItem& item);
    void Quad(const Affine& m, Rect local, Rect uv, const Color& c, float mode, const DrawItem* shape = nullptr);
    void Sprite(const DrawItem& item);
    void Shape(const DrawItem& item);
    void Text(const DrawItem& item);

    std::shared_ptr<ShapedTextMeasurer> _text;
    TextureOf _textureOf;
    eng::GlyphAtlas _atlas;
    eng::Canvas2D _canvas;
};

} // namespace uikit
