#pragma once
// Draws the UI over the scene through OpenGL 3.3 core: one shader for sprites, glyphs and
// anti-aliased shapes, one vertex buffer, one draw call per batch of UiMeshBuilder. Needs a
// current GL context for its whole life.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/GlProgram.h"
#include "uikit/render/UiMeshBuilder.h"

namespace uikit {

class DrawList;
class ShapedTextMeasurer;

class GlUiRenderer {
public:
    explicit GlUiRenderer(std::shared_ptr<ShapedTextMeasurer> text);
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    bool Ready() const { return _program.Valid(); }
    // Over whatever the framebuffer of width x height holds.
    void Render(const DrawList& list, int width, int height);
    int DrawCalls() const { return _drawCalls; }

private:
    struct Texture {
        unsigned id = 0;
        int width = 0, height = 0;
    };
    const Texture& TextureOf(uint32_t material);
    void UploadGlyphPages();

    std::unique_ptr<UiMeshBuilder> _builder;
    std::unordered_map<uint32_t, Texture> _textures;
    std::vector<unsigned> _glyphTextures;
    eng::GlProgram _program;
    unsigned _vao = 0, _vbo = 0, _ibo = 0, _white = 0;
    int _uScreen = -1;
    int _drawCalls = 0;
};

} // namespace uikit
