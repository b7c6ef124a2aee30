/*
 * Draws a list of UI items with OpenGL in one pass over the current framebuffer. A frame goes from
 * the draw list through the mesh builder, which yields vertices, indices and batches; then changed
 * glyph pages go to the GPU, the buffers are filled, and each non-empty batch becomes one indexed
 * draw. The texture cache serves both the builder, which needs sizes, and the draw loop, which
 * needs ids. If the shader fails to build, the GL objects stay 0 and rendering returns early.
 */
#include "uikit/render/GlUiRenderer.h"

#include <cstddef>

#include <epoxy/gl.h>
#include <fmt/format.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "uikit/DrawList.h"

namespace uikit {

namespace {

// Bodies without #version: the program adds the header of the GL it runs on.
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aLine;
layout(location = 6) in float aMode;
uniform vec2 uScreen;
out vec2 vUv; out vec2 vLocal; out vec4 vShape; out vec4 vColor; out vec4 vLine; out float vMode;
void main() {
    vUv = aUv; vLocal = aLocal; vShape = aShape; vColor = aColor; vLine = aLine; vMode = aMode;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The mode picks the source of colour: 0 sprite, 1 glyph coverage, 2 shape by distance, 3 flat
// colour, and 10 more turns the result gray, so 12 is a gray shape. Tests sit at halves so that
// interpolation error can't change the branch. For shapes the distance is negative inside and
// vShape.w is the line width: with a 4 pixel line at scale 1, distance -2 gives inside 1 and fill
// 0, the line colour, while -6 gives fill 1, the fill colour.
const char* kFragment = R"(
in vec2 vUv; in vec2 vLocal; in vec4 vShape; in vec4 vColor; in vec4 vLine; in float vMode;
uniform sampler2D uSprite;
uniform sampler2D uGlyphs;
out vec4 outColor;
float shapeDistance() {
    vec2 h = vShape.xy;
    if (vShape.z < 0.0) {
        // Ellipse: distance scaled by the gradient, good enough for one-pixel edges.
        vec2 p = vLocal / max(h, vec2(1e-3));
        float k = length(p);
        return (k - 1.0) * min(h.x, h.y);
    }
    vec2 q = abs(vLocal) - h + vec2(vShape.z);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
}
void main() {
    float mode = vMode;
    bool gray = mode >= 9.5;
    if (gray) mode -= 10.0;
    vec4 c;
    if (mode < 0.5) {
        c = texture(uSprite, vUv) * vColor;
    } else if (mode < 1.5) {
        c = vec4(vColor.rgb, vColor.a * texture(uGlyphs, vUv).r);
    } else if (mode < 2.5) {
        float d = shapeDistance();
        float aa = max(fwidth(d), 1e-3);
        float inside = clamp(0.5 - d / aa, 0.0, 1.0);
        float fill = clamp(0.5 - (d + vShape.w) / aa, 0.0, 1.0);
        vec4 line = vShape.w > 0.0 ? vLine : vColor;
        c = mix(line, vColor, fill);
        c.a *= inside;
    } else {
        c = vColor;
    }
    if (gray) c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
    outColor = c;
}
)";

} // namespace

GlUiRenderer::GlUiRenderer(std::shared_ptr<ShapedTextMeasurer> text) {
    _builder = std::make_unique<UiMeshBuilder>(std::move(text), [this](uint32_t material) {
        const Texture& t = TextureOf(material);
        return Vec2{static_cast<float>(t.width), static_cast<float>(t.height)};
    });
    // On failure no GL object is made; the ids keep their 0, which the destructor skips.
    if (!_program.Build("ui", kVertex, kFragment)) {
        eng::Log::Error("@GlUiRenderer the UI shader did not build; the UI is not drawn");
        return;
    }
    _uScreen = _program.Uniform("uScreen");
    // The program must be current before the sampler units are set, since glUniform writes to the
    // program in use.
    _program.Use();
    glUniform1i(_program.Uniform("uSprite"), 0);
    glUniform1i(_program.Uniform("uGlyphs"), 1);
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // The index buffer binding is stored in the bound vertex array, and each attribute pointer
    // below captures the array buffer bound at its call, so both binds come first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, lx)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, hw)));
    glEnableVertexAttribArray(4);
    // Colours are four bytes, normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UiVertex, r)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UiVertex, lr)));
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, mode)));
    glBindVertexArray(0);
    // One white texel stands in on a texture unit a batch doesn't use, so both samplers have a
    // complete texture.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter wants mipmaps; without this the single-level texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlUiRenderer::~GlUiRenderer() {
    for (auto& [m, t] : _textures)
        if (t.id) glDeleteTextures(1, &t.id);
    if (!_glyphTextures.empty()) glDeleteTextures(static_cast<GLsizei>(_glyphTextures.size()), _glyphTextures.data());
    if (_white) glDeleteTextures(1, &_white);
    if (_ibo) glDeleteBuffers(1, &_ibo);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

// Loads a material's texture on first use and answers from the map afterwards. References into an
// unordered_map survive later inserts, so a returned entry stays good while others load.
const GlUiRenderer::Texture& GlUiRenderer::TextureOf(uint32_t material) {
    auto it = _textures.find(material);
    if (it != _textures.end()) return it->second;
    // The entry goes in before loading, so a failed load is remembered as id 0 and size 0 x 0, and
    // is neither retried nor logged again.
    Texture& t = _textures[material];
    const std::string& name = DrawList::MaterialName(material);
    if (!name.starts_with("tex:")) return t;
    const std::string path = name.substr(4);
    auto file = eng::Resources::Resolve(path, {".png"});
    int w = 0, h = 0, n = 0;
    // Asks for four channels whatever the file holds, to match the GL_RGBA upload below.
    unsigned char* pixels = file ? stbi_load(file->string().c_str(), &w, &h, &n, 4) : nullptr;
    if (!pixels) {
        eng::Log::Warning(fmt::format("@GlUiRenderer texture \"{}\" is missing or not a PNG; not drawn", path));
        return t;
    }
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The minifying filter set next reads mipmaps, so they have to exist.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps linear filtering at one edge from blending in texels of the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    stbi_image_free(pixels);
    t.width = w, t.height = h;
    return t;
}

// Brings the GL copies of the atlas pages up to date, one single-channel texture a page, with the
// page number as index into _glyphTextures. It has to run after the builder has rasterised the
// frame's glyphs and before the draws that sample them.
void GlUiRenderer::UploadGlyphPages() {
    eng::GlyphAtlas& atlas = _builder->Glyphs();
    const int size = atlas.PageSize();
    // Page rows are one byte a pixel with no padding; the default alignment of 4 would misplace
    // rows when the page width isn't a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    while (static_cast<int>(_glyphTextures.size()) < atlas.PageCount()) {
        unsigned id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        _glyphTextures.push_back(id);
        // A new page is uploaded whole.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size, size, GL_RED, GL_UNSIGNED_BYTE, atlas.Pixels(atlas.PageCount() - 1));
    }
    for (int p = 0; p < atlas.PageCount(); ++p) {
        eng::AtlasRect d = atlas.DirtyRect(p);
        if (d.Empty()) continue;
        glBindTexture(GL_TEXTURE_2D, _glyphTextures[static_cast<size_t>(p)]);
        // The dirty rectangle is a window in a wider page, so GL must step a full page row between
        // its lines. With a 1024 wide page, a rectangle at x 10, y 3 starts at byte 3 * 1024 + 10
        // = 3082.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, size);
        glTexSubImage2D(GL_TEXTURE_2D, 0, d.x, d.y, d.width, d.height, GL_RED, GL_UNSIGNED_BYTE,
                        atlas.Pixels(p) + static_cast<size_t>(d.y) * size + d.x);
        // Back to tightly packed rows, which the other texture uploads rely on.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        atlas.ClearDirty(p);
    }
}

// Leaves blending on and depth test and culling off, so whatever draws next must set its own
// state. The draw count is reset first, so a frame that returns early reports 0.
void GlUiRenderer::Render(const DrawList& list, int width, int height) {
    _drawCalls = 0;
    if (!_program.Valid() || width <= 0 || height <= 0) return;
    // Building comes before any upload: it fills the vertex data, may load sprite textures to
    // learn their sizes, and adds new glyphs to the atlas.
    _builder->Build(list);
    if (_builder->Commands().empty()) return;
    UploadGlyphPages();
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one so that coverage adds up properly: source alpha 0.5
    // over 1 gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _program.Use();
    glUniform2f(_uScreen, static_cast<float>(width), static_cast<float>(height));
    glBindVertexArray(_vao);
    const auto& v = _builder->Vertices();
    const auto& i = _builder->Indices();
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // The whole buffer is respecified each frame, so its size follows the mesh and no data carries
    // over.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(UiVertex)), v.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(i.size() * sizeof(uint32_t)), i.data(), GL_STREAM_DRAW);
    for (const UiCommand& c : _builder->Commands()) {
        if (!c.count) continue;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, c.texture ? TextureOf(c.texture).id : _white);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, c.glyphPage >= 0 ? _glyphTextures[static_cast<size_t>(c.glyphPage)] : _white);
        if (c.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // Clip rectangles count y down from the top, the scissor counts up from the bottom. At
            // height 720, a clip from y 100 to 150 gets a scissor origin of 720 - 150 = 570.
            glScissor(static_cast<int>(c.clip.x), height - static_cast<int>(c.clip.Bottom()),
                      static_cast<int>(c.clip.width), static_cast<int>(c.clip.height));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // With an index buffer bound the last argument is a byte offset: first index 12 becomes
        // 48.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(c.first * sizeof(uint32_t)));
        ++_drawCalls;
    }
    // A scissor left on would also cut later clears and draws.
    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
}

} // namespace uikit
