#pragma once
// RGBA pictures to PNG files (screenshots, render-target dumps).
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class PngFile {
public:
    // Rows top first; false (logged, naming the path) when the size does not match or the
    // file cannot be written.
    static bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
    // GL reads rows bottom first; pictures go top first.
    static void FlipRows(std::vector<uint8_t>& rgba, int width, int height);
};

} // namespace eng
