/*
 * Owns a colour texture and a depth renderbuffer joined in one framebuffer, made once at a fixed
 * size and freed together. A caller checks Valid, calls Bind, draws, and can then use the texture
 * or copy the picture out with ReadPixels. Bind leaves the target bound, so the caller has to bind
 * the window's framebuffer again. A current GL context is needed from construction to destruction.
 */
#include "engine/render/gl/GlRenderTarget.h"

#include <algorithm>

#include <epoxy/gl.h>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/gl/PngFile.h"

namespace eng {

GlRenderTarget::GlRenderTarget(int width, int height) : _size(std::max(width, 1), std::max(height, 1)) {
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _size.x, _size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has one level and GL's default minifying filter expects mipmaps, without which
    // it would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, _size.x, _size.y);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    _complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!_complete) Log::Error(fmt::format("@GlRenderTarget {}x{} is not complete on this driver", _size.x, _size.y));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlRenderTarget::~GlRenderTarget() {
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    if (_texture) glDeleteTextures(1, &_texture);
}

void GlRenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _size.x, _size.y);
}

std::vector<uint8_t> GlRenderTarget::ReadPixels() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    std::vector<uint8_t> pixels(static_cast<size_t>(_size.x) * _size.y * 4);
    // Rows are packed without gaps; at an alignment of 8, a row of 3 pixels (12 bytes) would take
    // 16 and overrun the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL hands over the bottom row first.
    PngFile::FlipRows(pixels, _size.x, _size.y);
    return pixels;
}

} // namespace eng
