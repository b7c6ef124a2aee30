/*
 * Turns draw items into one vertex array, one index array and a run of batches, in list order so
 * that later items cover earlier ones. Each kind of item opens or joins a batch first and then
 * appends its geometry, which is counted on the last batch; that order must hold. Positions are
 * transformed here on the CPU, while the mode number in each vertex tells the shader how to colour
 * it. The canvas is refilled on each build, but the glyph atlas is kept between builds.
 */
#include "uikit/render/UiMeshBuilder.h"

#include <cmath>

#include "engine/text/TextLayout.h"
#include "uikit/ShapedTextMeasurer.h"

namespace uikit {

namespace {
// Clamps before the cast, so out-of-range colours saturate instead of wrapping; 0.5 becomes 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
glm::vec4 Clip(const Rect& r) { return {r.x, r.y, r.width, r.height}; }
} // namespace

UiMeshBuilder::UiMeshBuilder(std::shared_ptr<ShapedTextMeasurer> text, TextureOf textureOf)
    : _text(std::move(text)), _textureOf(std::move(textureOf)) {
    // The canvas points at a member of this builder, so it is only usable while the builder lives
    // and stays in place.
    _canvas.glyphs = &_atlas;
}

UiMeshBuilder::~UiMeshBuilder() = default;

void UiMeshBuilder::Build(const DrawList& list) {
    _canvas.Clear();
    for (const DrawItem& item : list.Items()) {
        switch (item.kind) {
        case DrawKind::Sprite: Sprite(item); break;
        case DrawKind::Text: Text(item); break;
        case DrawKind::Rect:
        case DrawKind::Graph: Shape(item); break;
        }
    }
}

// Gives the batch the next geometry belongs to, joining the open one when clip, texture and glyph
// page agree. Only the last batch is considered, since joining an earlier one would change the
// draw order. Texture 0 and page -1 mean "none needed" and match anything: a shape, then a sprite
// with texture 5, then glyphs on page 0 share one batch, while a sprite with texture 6 after them
// starts another.
eng::Batch2D& UiMeshBuilder::Batch(uint32_t texture, int page, const DrawItem& item) {
    auto& batches = _canvas.batches;
    if (!batches.empty()) {
        eng::Batch2D& last = batches.back();
        bool sameClip = last.clipped == item.clipped && (!item.clipped || last.clip == Clip(item.clip));
        // Shapes and flat fills use no texture, so they join whatever batch is open.
        bool texOk = texture == 0 || last.texture == 0 || last.texture == texture;
        bool pageOk = page < 0 || last.glyphPage < 0 || last.glyphPage == page;
        if (sameClip && texOk && pageOk) {
            // A batch opened without a texture or page takes the first one it's asked for, and
            // from then on accepts no other.
            if (texture) last.texture = texture;
            if (page >= 0) last.glyphPage = page;
            return last;
        }
    }
    eng::Batch2D b;
    b.texture = texture;
    b.glyphPage = page;
    b.clipped = item.clipped;
    b.clip = Clip(item.clip);
    // Indices are only appended, so a batch is the range from here on for its count.
    b.first = _canvas.indices.size();
    batches.push_back(b);
    return batches.back();
}

// Appends a rectangle as four corners and two triangles, clockwise from the top left in local
// space. The caller must have called Batch just before, as the count goes to the last batch. With
// a shape given, the vertices also carry what the shader needs to measure distance to its edge.
void UiMeshBuilder::Quad(const Affine& m, Rect r, Rect uv, const Color& c, float mode, const DrawItem* shape) {
    const uint32_t base = static_cast<uint32_t>(_canvas.vertices.size());
    const float xs[4] = {r.x, r.Right(), r.Right(), r.x};
    const float ys[4] = {r.y, r.y, r.Bottom(), r.Bottom()};
    const float us[4] = {uv.x, uv.Right(), uv.Right(), uv.x};
    const float vs[4] = {uv.y, uv.y, uv.Bottom(), uv.Bottom()};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = m.Apply({xs[i], ys[i]});
        eng::Vertex2D v{};
        v.x = p.x, v.y = p.y, v.u = us[i], v.v = vs[i];
        v.r = Byte(c.r), v.g = Byte(c.g), v.b = Byte(c.b), v.a = Byte(c.a);
        v.mode = mode;
        if (shape) {
            v.hw = shape->size.x * 0.5f, v.hh = shape->size.y * 0.5f;
            // Measured from the centre of the shape, not of the padded rectangle: for width 100
            // the corners at -1 and 101 become -51 and 51, against a half width of 50.
            v.lx = xs[i] - v.hw, v.ly = ys[i] - v.hh;
            // A negative radius marks an ellipse for the shader. Otherwise it is held to the
            // shorter half side: 30 on a 100 x 40 box becomes 20.
            v.radius = shape->shape == GraphShape::Ellipse ? -1.0f : std::min(shape->cornerRadius, std::min(v.hw, v.hh));
            v.line = shape->lineSize;
            const Color& l = shape->lineColor;
            v.lr = Byte(l.r), v.lg = Byte(l.g), v.lb = Byte(l.b), v.la = Byte(l.a * c.a / std::max(shape->color.a, 1e-3f));
        }
        _canvas.vertices.push_back(v);
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) _canvas.indices.push_back(base + i);
    _canvas.batches.back().count += 6;
}

void UiMeshBuilder::Sprite(const DrawItem& item) {
    const UiTexture texture = _textureOf ? _textureOf(item.material) : UiTexture{};
    const Vec2 ts = texture.size;
    // An unknown texture has no size to divide by, so the sprite is left out.
    if (ts.x <= 0 || ts.y <= 0) return;
    // The source rectangle is in texture pixels; a zero width stands for the whole texture.
    Rect uvPx = item.uv.width > 0 ? item.uv : Rect{0, 0, ts.x, ts.y};
    Rect local{0, 0, item.size.x, item.size.y};
    float f = std::clamp(item.fillAmount, 0.0f, 1.0f);
    // Fills show the part from the bottom (vertical) or the left (horizontal).
    if (item.fillMethod == FillMethod::Horizontal) {
        local.width *= f;
        uvPx.width *= f;
    } else if (item.fillMethod == FillMethod::Vertical || item.fillMethod == FillMethod::Radial) {
        // Position and source are cut alike so the picture isn't squeezed. At fill 0.25 and height
        // 100, cut is 0.75, and the strip starts at y 75 and is 25 high.
        float cut = 1 - f;
        local.y += local.height * cut, local.height *= f;
        uvPx.y += uvPx.height * cut, uvPx.height *= f;
    }
    Batch(texture.id, -1, item);
    Rect uv{uvPx.x / ts.x, uvPx.y / ts.y, uvPx.width / ts.x, uvPx.height / ts.y};
    Quad(item.world, local, uv, item.color, item.grayed ? 10.0f : 0.0f);
}

void UiMeshBuilder::Shape(const DrawItem& item) {
    // Skipped when neither the fill nor the line would show.
    if (item.color.a <= 0 && (item.lineSize <= 0 || item.lineColor.a <= 0)) return;
    Batch(0, -1, item);
    float mode = item.grayed ? 12.0f : 2.0f;
    if (item.kind == DrawKind::Graph && item.shape == GraphShape::Polygon && item.points && item.points->size() >= 3) {
        // A fan from the first point: the polygons of the packages are convex.
        const auto& pts = *item.points;
        // Five points give three triangles: 0 1 2, 0 2 3 and 0 3 4. They use the flat mode, so
        // their edges get no smoothing from the shader.
        for (size_t i = 1; i + 1 < pts.size(); ++i) {
            const uint32_t base = static_cast<uint32_t>(_canvas.vertices.size());
            for (Vec2 q : {pts[0], pts[i], pts[i + 1]}) {
                Vec2 p = item.world.Apply(q);
                eng::Vertex2D v{};
                v.x = p.x, v.y = p.y;
                v.r = Byte(item.color.r), v.g = Byte(item.color.g), v.b = Byte(item.color.b), v.a = Byte(item.color.a);
                v.mode = item.grayed ? 13.0f : 3.0f;
                _canvas.vertices.push_back(v);
            }
            for (uint32_t k = 0; k < 3; ++k) _canvas.indices.push_back(base + k);
            _canvas.batches.back().count += 3;
        }
        return;
    }
    // One pixel of room on each side for the anti-aliased edge.
    Rect r{-1, -1, item.size.x + 2, item.size.y + 2};
    Quad(item.world, r, {}, item.color, mode, &item);
}

// Shapes and rasterises text at its size on screen, so that scaled text stays sharp, then draws it
// through a transform that undoes the scale.
void UiMeshBuilder::Text(const DrawItem& item) {
    if (!_text || item.text.empty()) return;
    const Affine& w = item.world;
    // The root of the determinant is the mean scale of the transform, whatever its rotation:
    // doubling both axes gives 4, hence 2, and font size 20 is laid out at 40.
    float scale = std::sqrt(std::fabs(w.a * w.d - w.b * w.c));
    // A transform that flattens the text to no area shows nothing, and would make the inverse
    // below a division by zero.
    if (scale <= 0) return;
    TextStyleKey key{"", item.fontSize * scale, item.bold};
    auto layout = _text->Layout(item.text, key);
    if (layout->Lines().empty()) return;
    const float inv = 1.0f / scale;
    Affine m = w * Affine{inv, 0, 0, inv, 0, 0};
    struct Pass {
        eng::GlyphVariant variant;
        Color color;
    };
    // At most shadow, outline and face, back to front. Each pass covers the whole text before the
    // next, so one glyph's outline can't lie over its neighbour's face.
    Pass passes[3];
    int n = 0;
    if (item.shadowOffset.x != 0 || item.shadowOffset.y != 0) {
        eng::GlyphVariant v;
        v.outline = item.outlineSize * scale;
        v.shadowX = static_cast<int8_t>(std::lround(item.shadowOffset.x * scale));
        v.shadowY = static_cast<int8_t>(std::lround(item.shadowOffset.y * scale));
        passes[n++] = {v, item.shadowColor};
    }
    if (item.outlineSize > 0) {
        eng::GlyphVariant v;
        v.outline = item.outlineSize * scale;
        passes[n++] = {v, item.outlineColor};
    }
    passes[n++] = {{}, Color{1, 1, 1, 1}};
    for (int p = 0; p < n; ++p) {
        Color c = p == n - 1 ? item.color : passes[p].color;
        // Shadow and outline fade with the text: an outline alpha of 0.8 under text alpha 0.5
        // draws at 0.4.
        if (p < n - 1) c.a *= item.color.a;
        for (const eng::LaidOutGlyph& g : layout->Glyphs()) {
            if (!g.face) continue;
            const eng::AtlasGlyph& a = _atlas.Get(*g.face, g.glyphId, key.size, passes[p].variant);
            if (!a.ok || a.rect.Empty()) continue;
            // Asked again for each glyph, because neighbouring glyphs may lie on different atlas
            // pages.
            Batch(0, a.page, item);
            // y grows downwards and bearingY is measured up from the baseline: baseline 30 and
            // bearing 22 put the top at 8.
            Rect local{g.x + a.bearingX, g.y - a.bearingY, static_cast<float>(a.rect.width),
                       static_cast<float>(a.rect.height)};
            Quad(m, local, {a.u0, a.v0, a.u1 - a.u0, a.v1 - a.v0}, c, item.grayed ? 11.0f : 1.0f);
        }
    }
}

} // namespace uikit
