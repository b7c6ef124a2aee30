#pragma once
// The 2D pass without a GPU: textures are only their sizes, read from the PNG headers, and
// drawing counts the draw calls a GL pass would make and marks the glyph pages as sent, so
// a UI frame builds headless exactly as it does in a window.
#include "engine/render/Pass2D.h"

namespace eng {

class NullPass2D final : public Pass2D {
public:
    void Draw(Canvas2D& canvas, glm::ivec2 screen) override;

protected:
    glm::ivec2 Load(uint32_t texture, const std::filesystem::path& file) override;
};

} // namespace eng
