#pragma once
// The 2D pass through OpenGL 3.3 core: one vertex buffer, blended over the frame with no
// depth test, one draw call per run of triangles of one batch and one mode (sprite, glyph,
// shape, flat), each mode with its own program. A software driver runs every branch of a
// shader that switches on a per-vertex mode, so one program for all four made every UI
// pixel pay for two texture reads and a rounded-rectangle distance. Needs a current GL
// context for its whole life.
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

    // False when its programs did not build (logged); it then draws nothing.
    bool Ready() const;
    void Draw(Canvas2D& canvas, glm::ivec2 screen) override;

protected:
    glm::ivec2 Load(uint32_t texture, const std::filesystem::path& file) override;

private:
    void UploadGlyphPages(GlyphAtlas& atlas);

    static constexpr int kModes = 4;
    struct ModeProgram {
        GlProgram program;
        int screen = -1;
        bool linked = false; // its uniforms are looked up on the first draw
    };
    // Uses the program of `mode`, its uniforms set for this frame.
    void UseMode(int mode, glm::ivec2 screen);

    ModeProgram _modes[kModes];
    int _current = -1;
    bool _screenSet[kModes] = {};
    std::vector<unsigned> _textures{0}; // by texture id
    std::vector<unsigned> _glyphPages;
    unsigned _vao = 0, _vbo = 0, _ibo = 0, _white = 0;
};

} // namespace eng
