/*
 * Checks RGBA pixels against their stated size before stb_image_write encodes them, and reverses
 * row order in place.
 */
#include "engine/render/gl/PngFile.h"

#include <algorithm>

#include <fmt/format.h>
#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace eng {

bool PngFile::Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // Widened before multiplying, so that a large picture cannot overflow int.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        Log::Error(fmt::format("@PngFile->Write {}: {} bytes do not make a {}x{} RGBA picture", path, rgba.size(),
                               width, height));
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Error(fmt::format("@PngFile->Write {}: cannot write the file", path));
        return false;
    }
    return true;
}

void PngFile::FlipRows(std::vector<uint8_t>& rgba, int width, int height) {
    const size_t row = static_cast<size_t>(width) * 4;
    // A buffer too short for its size is left as it is.
    if (rgba.size() < row * height) return;
    // Half the rows are enough: of 5, rows 0 and 4 swap, then 1 and 3, and row 2 stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rgba.begin() + y * row, rgba.begin() + (y + 1) * row, rgba.begin() + (height - 1 - y) * row);
}

} // namespace eng
