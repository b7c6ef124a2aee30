#pragma once
// The 2D pass: draws a Canvas2D over whatever the frame holds. Its textures are PNG files
// of the package, named by resource path and loaded on first ask. GlPass2D draws through
// GL; NullPass2D, for headless runs, tests and benchmarks, reads only the sizes and counts
// the draw calls it would make.
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Canvas2D.h"

namespace eng {

class Pass2D {
public:
    virtual ~Pass2D() = default;

    // 0 when the file is missing or not a PNG (logged once per path).
    uint32_t Texture(const std::string& path);
    // Pixels; 0 x 0 for texture 0.
    glm::ivec2 TextureSize(uint32_t texture) const;

    // For a screen of this size in pixels.
    virtual void Draw(Canvas2D& canvas, glm::ivec2 screen) = 0;
    // Of the last Draw: one per batch that holds triangles.
    int DrawCalls() const { return _drawCalls; }

protected:
    // Makes the texture of this id from the file; its size, or 0 x 0 when it cannot.
    virtual glm::ivec2 Load(uint32_t texture, const std::filesystem::path& file) = 0;
    int _drawCalls = 0;

private:
    std::unordered_map<std::string, uint32_t> _ids;
    std::vector<glm::ivec2> _sizes{glm::ivec2(0)};
};

} // namespace eng
