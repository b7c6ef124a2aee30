#pragma once
// What the toolkit hands the renderer each frame: a flat list of items in drawing order,
// in screen pixels, plus the batches that consecutive items of one material make. The
// items point into the objects that made them: a list is valid until the tree changes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "uikit/Geometry.h"

namespace uikit {

enum class DrawKind { Rect, Sprite, Text, Graph };
enum class GraphShape { Rect, Ellipse, Polygon };
enum class FillMethod { None, Horizontal, Vertical, Radial };

struct DrawItem {
    DrawKind kind = DrawKind::Rect;
    uint32_t material = 0;  // DrawList::MaterialName gives the texture or font it names
    Affine world;           // screen pixels from the item's local space
    Vec2 size;              // local rectangle (0, 0, size)
    Color color;            // alpha already includes the parents' alpha
    Rect clip;              // screen pixels; meaningful when clipped
    bool clipped = false;
    bool grayed = false;
    // Sprite
    Rect uv;                // pixel rectangle in the texture; empty = whole texture
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::None;
    // Text (one item per laid-out line or styled run)
    std::string_view text;
    float fontSize = 0;
    bool bold = false, italic = false, underline = false;
    Color outlineColor;
    float outlineSize = 0;
    Color shadowColor;
    Vec2 shadowOffset;
    // Graph
    GraphShape shape = GraphShape::Rect;
    float cornerRadius = 0;
    float lineSize = 0;
    Color lineColor;
    const std::vector<Vec2>* points = nullptr; // Polygon, local space
};

struct DrawBatch {
    uint32_t material = 0;
    size_t first = 0;
    size_t count = 0;
};

class DrawList {
public:
    // Materials are interned once: "shape" (untextured), "tex:<path>", "font:<name>".
    static uint32_t Material(std::string_view name);
    static const std::string& MaterialName(uint32_t id);
    static uint32_t ShapeMaterial();

    void Clear();
    DrawItem& Add(DrawKind kind, uint32_t material);
    const std::vector<DrawItem>& Items() const { return _items; }
    // Consecutive items of one material and one clip make one batch.
    const std::vector<DrawBatch>& Batches() const;
    size_t BatchCount() const { return Batches().size(); }

private:
    std::vector<DrawItem> _items;
    mutable std::vector<DrawBatch> _batches;
    mutable bool _batchesDirty = true;
};

// Passed down the tree while drawing.
struct DrawContext {
    DrawList& list;
    Affine world;
    float alpha = 1.0f;
    bool grayed = false;
    bool clipped = false;
    Rect clip;
    // Items wholly outside the clip are not drawn (scrolled-away list items).
    bool Culled(const Rect& screenBounds) const { return clipped && !clip.Overlaps(screenBounds); }
    DrawItem& Add(DrawKind kind, uint32_t material, Vec2 size, const Color& color);
};

} // namespace uikit
