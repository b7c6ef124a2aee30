/*
 * Turns hex colour text into float channels from 0 to 1.
 */
#include "uikit/Geometry.h"

namespace uikit {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

// The output is written only once every digit has passed. In the nine-character form alpha comes
// first, so "#80ff0000" gives red 1, green 0, blue 0 and alpha 128/255.
bool Color::Parse(std::string_view text, Color& out) {
    if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9)) return false;
    float v[4];
    int n = static_cast<int>(text.size() - 1) / 2;
    for (int i = 0; i < n; ++i) {
        int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    if (n == 3) out = {v[0], v[1], v[2], 1.0f};
    else out = {v[1], v[2], v[3], v[0]};
    return true;
}

} // namespace uikit
