/*
 * Draws the batches of a Canvas2D over the frame with OpenGL. The constructor prepares one program
 * per mode, the vertex layout and a white texture of one pixel for batches without a sprite or
 * glyph page. Load fills the texture ids that Pass2D hands out. Draw sends changed glyph pages,
 * then the vertices and indices, and splits each batch into runs of one mode. _current and
 * _screenSet track what is already set within one Draw and are cleared near its start.
 */
#include "engine/render/gl/GlPass2D.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/render/gl/ShaderLibrary.h"
#include "engine/text/GlyphAtlas.h"

namespace eng {

GlPass2D::GlPass2D() {
    // A frame with nothing over the scene never needs them.
    static constexpr const char* kNames[kModes] = {"2d sprite", "2d glyph", "2d shape", "2d flat"};
    // The programs share one fragment source and differ only in the mode number defined ahead of
    // it, 0 to 3 in the order of kNames.
    for (int m = 0; m < kModes; ++m) {
        const std::string fragment =
            "#define KORVEL_2D_MODE " + std::to_string(m) + "\n" + std::string(shaders::k2DFragment);
        if (!_modes[m].program.BuildOnFirstUse(kNames[m], shaders::k2DVertex, fragment)) {
            Log::Error(fmt::format("@GlPass2D the {} shader did not build; nothing is drawn over the scene", kNames[m]));
            // The GL names stay 0, which the destructor skips, and Draw gives up at Ready.
            return;
        }
    }
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
    // Bytes are normalised, so 255 reaches the shader as 1.0; floats arrive unchanged.
    auto attribute = [](GLuint location, GLint size, GLenum type, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, type, type == GL_UNSIGNED_BYTE ? GL_TRUE : GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, GL_FLOAT, offsetof(Vertex2D, x));
    attribute(1, 2, GL_FLOAT, offsetof(Vertex2D, u));
    attribute(2, 2, GL_FLOAT, offsetof(Vertex2D, lx));
    attribute(3, 4, GL_FLOAT, offsetof(Vertex2D, hw));
    attribute(4, 4, GL_UNSIGNED_BYTE, offsetof(Vertex2D, r));
    attribute(5, 4, GL_UNSIGNED_BYTE, offsetof(Vertex2D, lr));
    attribute(6, 1, GL_FLOAT, offsetof(Vertex2D, mode));
    glBindVertexArray(0);
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

bool GlPass2D::Ready() const {
    return std::all_of(std::begin(_modes), std::end(_modes), [](const ModeProgram& m) { return m.program.Usable(); });
}

GlPass2D::~GlPass2D() {
    for (unsigned id : _textures)
        if (id) glDeleteTextures(1, &id);
    if (!_glyphPages.empty()) glDeleteTextures(static_cast<GLsizei>(_glyphPages.size()), _glyphPages.data());
    if (_white) glDeleteTextures(1, &_white);
    if (_ibo) glDeleteBuffers(1, &_ibo);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

glm::ivec2 GlPass2D::Load(uint32_t texture, const std::filesystem::path& file) {
    glm::ivec2 size(0);
    int channels = 0;
    // The last argument asks for four channels whatever the file holds, to match GL_RGBA below.
    unsigned char* pixels = stbi_load(file.string().c_str(), &size.x, &size.y, &channels, 4);
    if (!pixels) return glm::ivec2(0);
    // The first load, id 1, grows the vector from one entry to two; slot 0 stays 0 and draws as
    // white.
    if (_textures.size() <= texture) _textures.resize(texture + 1, 0);
    unsigned& id = _textures[texture];
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The screens draw their sprites at about their own size: mipmaps would cost a third more
    // memory, and generating them makes llvmpipe page in more of libLLVM (12 MB all told).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    stbi_image_free(pixels);
    return size;
}

// Brings the GL pages level with the atlas: pages it has gained are created and sent whole, then
// the changed rectangles of the others follow.
void GlPass2D::UploadGlyphPages(GlyphAtlas& atlas) {
    const int size = atlas.PageSize();
    // Pixels here are one byte each, and GL's default alignment of 4 would misread rows whose
    // length is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    while (static_cast<int>(_glyphPages.size()) < atlas.PageCount()) {
        const int page = static_cast<int>(_glyphPages.size());
        unsigned id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.Pixels(page));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        _glyphPages.push_back(id);
        // A new page goes up whole.
        atlas.ClearDirty(page);
    }
    for (int p = 0; p < atlas.PageCount(); ++p) {
        const AtlasRect d = atlas.DirtyRect(p);
        if (d.Empty()) continue;
        glBindTexture(GL_TEXTURE_2D, _glyphPages[static_cast<size_t>(p)]);
        // The rectangle is cut out of a page-wide image, so GL must step a whole page per row. On
        // a page of 512, a rectangle at x 10, y 2 starts at byte 2 * 512 + 10 = 1034.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, size);
        glTexSubImage2D(GL_TEXTURE_2D, 0, d.x, d.y, d.width, d.height, GL_RED, GL_UNSIGNED_BYTE,
                        atlas.Pixels(p) + static_cast<size_t>(d.y) * size + d.x);
        // Back to the default, tightly packed rows, or later uploads such as those in Load would
        // be read with the wrong step.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        atlas.ClearDirty(p);
    }
}

// The program changes only with the mode, the uniforms are looked up once per program, and the
// screen size is set once per mode and Draw. Use comes first because glUniform writes to the
// program in use.
void GlPass2D::UseMode(int mode, glm::ivec2 screen) {
    ModeProgram& m = _modes[mode];
    if (_current != mode) {
        m.program.Use();
        _current = mode;
    }
    if (!m.linked) {
        m.linked = true;
        m.screen = m.program.Uniform("uScreen");
        // Samplers hold texture unit numbers; Draw binds the sprite to unit 0 and the glyph page
        // to unit 1.
        glUniform1i(m.program.Uniform("uSprite"), 0);
        glUniform1i(m.program.Uniform("uGlyphs"), 1);
    }
    if (!_screenSet[mode]) {
        _screenSet[mode] = true;
        GlProgram::Set(m.screen, glm::vec2(screen));
    }
}

void GlPass2D::Draw(Canvas2D& canvas, glm::ivec2 screen) {
    _drawCalls = 0;
    if (screen.x <= 0 || screen.y <= 0 || canvas.batches.empty() || !Ready()) return;
    // Valid links a program whose build was put off, so a failure shows here, before the blend and
    // viewport state is touched.
    for (ModeProgram& m : _modes)
        if (!m.program.Valid()) return;
    if (canvas.glyphs) UploadGlyphPages(*canvas.glyphs);
    glViewport(0, 0, screen.x, screen.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Another pass may have used a program since the last frame.
    _current = -1;
    std::fill(std::begin(_screenSet), std::end(_screenSet), false);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(canvas.vertices.size() * sizeof(Vertex2D)),
                 canvas.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(canvas.indices.size() * sizeof(uint32_t)),
                 canvas.indices.data(), GL_STREAM_DRAW);
    // Looks only at the vertex it is given, the first of a triangle, so a triangle's corners must
    // share a mode. Adding 0.5 rounds the float: 12.0 gives 12, and 12 % 10 is 2, the shape
    // program.
    auto modeOf = [&](size_t index) {
        const uint32_t vertex = canvas.indices[index];
        if (vertex >= canvas.vertices.size()) return 3;
        // A grayed mode is 10 more; the programs gray by the vertex's own mode.
        return std::clamp(static_cast<int>(canvas.vertices[vertex].mode + 0.5f) % 10, 0, kModes - 1);
    };
    for (const Batch2D& b : canvas.batches) {
        if (!b.count) continue;
        const unsigned sprite = b.texture < _textures.size() && _textures[b.texture] ? _textures[b.texture] : _white;
        const bool glyphs = b.glyphPage >= 0 && b.glyphPage < static_cast<int>(_glyphPages.size());
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sprite);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, glyphs ? _glyphPages[static_cast<size_t>(b.glyphPage)] : _white);
        // The clip is x, y, width, height from the top left. On a screen 600 high, y 100 and
        // height 50 give a lower edge of 600 - 150 = 450.
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // GL counts rows from the bottom.
            glScissor(static_cast<int>(b.clip.x), screen.y - static_cast<int>(b.clip.y + b.clip.w),
                      static_cast<int>(b.clip.z), static_cast<int>(b.clip.w));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // Runs of whole triangles of one mode, in their order, so that blending is unchanged.
        const size_t end = b.first + b.count;
        size_t run = b.first;
        // A batch with first 30 and count 12 whose triangles have modes 0, 0, 1, 1 makes two draws
        // of six indices, from 30 and from 36.
        while (run < end) {
            const int mode = modeOf(run);
            size_t next = run + 3;
            while (next < end && modeOf(next) == mode) next += 3;
            // Keeps a count that is not a multiple of three from reaching into the next batch.
            next = std::min(next, end);
            UseMode(mode, screen);
            // The pointer is a byte offset into the index buffer: index 36 is byte 144.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(next - run), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(run * sizeof(uint32_t)));
            ++_drawCalls;
            run = next;
        }
    }
    // A scissor test left on would clip later draws and clears.
    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
}

} // namespace eng
