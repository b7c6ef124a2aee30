#pragma once
// An offscreen picture: a colour texture with a depth buffer, for object previews such as
// the shape buttons. The texture id can be drawn by the UI.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

class GlRenderTarget {
public:
    // A size below 1 × 1 is taken as 1 × 1. Needs a current GL context.
    GlRenderTarget(int width, int height);
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    bool Valid() const { return _complete; }
    glm::ivec2 Size() const { return _size; }
    unsigned Texture() const { return _texture; }
    // Makes this the draw target with a viewport of its size.
    void Bind() const;
    // RGBA rows, top row first.
    std::vector<uint8_t> ReadPixels() const;

private:
    glm::ivec2 _size;
    unsigned _framebuffer = 0;
    unsigned _texture = 0;
    unsigned _depth = 0;
    bool _complete = false;
};

} // namespace eng
