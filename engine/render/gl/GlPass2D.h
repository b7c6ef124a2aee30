#pragma once
// The 2D pass through OpenGL 3.3 core: one program for sprites, glyphs and anti-aliased
// shapes, one vertex buffer, one draw call per batch, blended over the frame with no depth
// test. Needs a current GL context for its whole life.
#include <vector>

#include "engine/render/Pass2D.h"
#include "engine/render/gl/GlProgram.h"

namespace eng {

class GlPass2D final : public Pass2D {
public:
    GlPass2D();
    ~GlPass2D() override;
    GlPass2D(const GlPass2D&) = delete;
    GlPass2D& operator=(const GlPass2D&) = delete;

    // False when its program did not build (logged); it then draws nothing.
    bool Ready() const { return _program.Usable(); }
    void Draw(Canvas2D& canvas, glm::ivec2 screen) override;

protected:
    glm::ivec2 Load(uint32_t texture, const std::filesystem::path& file) override;

private:
    void UploadGlyphPages(GlyphAtlas& atlas);

    GlProgram _program;
    std::vector<unsigned> _textures{0}; // by texture id
    std::vector<unsigned> _glyphPages;
    unsigned _vao = 0, _vbo = 0, _ibo = 0, _white = 0;
    int _uScreen = -1;
    bool _linked = false; // its uniforms are looked up on the first draw
};

} // namespace eng
