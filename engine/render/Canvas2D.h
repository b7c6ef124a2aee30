#pragma once
// What a 2D layer (the UI) hands the renderer each frame to draw over the scene: vertices in
// screen pixels, triangles, and batches that each draw with one texture, one glyph page and
// one clip. One shader draws every vertex; its mode says how.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

class GlyphAtlas;

struct Vertex2D {
    float x, y;             // screen pixels, origin top left
    float u, v;             // texture coordinates
    float lx, ly;           // shapes: local position from the centre
    float hw, hh;           // shapes: half size
    float radius, line;     // shapes: corner radius (ellipse: -1), outline width
    uint8_t r, g, b, a;     // fill colour
    uint8_t lr, lg, lb, la; // outline colour
    float mode;             // 0 sprite, 1 glyph, 2 shape, 3 flat; +10 grayed
};

struct Batch2D {
    uint32_t texture = 0; // from Pass2D::Texture; 0: none
    int glyphPage = -1;   // a page of the canvas's glyph atlas; -1: none
    bool clipped = false;
    glm::vec4 clip{0.0f}; // x, y, width, height in screen pixels
    size_t first = 0;     // into the indices
    size_t count = 0;
};

struct Canvas2D {
    std::vector<Vertex2D> vertices;
    std::vector<uint32_t> indices;
    std::vector<Batch2D> batches;
    // The pages the glyph batches draw from; the pass uploads what changed and marks it clean.
    GlyphAtlas* glyphs = nullptr;

    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
};

} // namespace eng
