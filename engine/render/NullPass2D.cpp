/*
 * Stands in for a drawing pass without a GPU: it counts the batches that are not empty and reads
 * image sizes from file headers.
 */
#include "engine/render/NullPass2D.h"

#include <stb_image.h>

#include "engine/text/GlyphAtlas.h"

namespace eng {

void NullPass2D::Draw(Canvas2D& canvas, glm::ivec2 screen) {
    _drawCalls = 0;
    if (screen.x <= 0 || screen.y <= 0) return;
    for (const Batch2D& batch : canvas.batches) _drawCalls += batch.count > 0 ? 1 : 0;
    if (canvas.glyphs)
        for (int page = 0; page < canvas.glyphs->PageCount(); ++page) canvas.glyphs->ClearDirty(page);
}

glm::ivec2 NullPass2D::Load(uint32_t /*texture*/, const std::filesystem::path& file) {
    glm::ivec2 size(0);
    int channels = 0;
    // stbi_info decodes no pixels; a zero size makes Texture fall back to id 0.
    if (!stbi_info(file.string().c_str(), &size.x, &size.y, &channels)) return glm::ivec2(0);
    return size;
}

} // namespace eng
