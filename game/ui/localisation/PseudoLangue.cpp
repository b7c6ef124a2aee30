#include "game/ui/localisation/PseudoLangue.h"

#include <cmath>
#include <cstddef>

namespace {

// Letters with an accent that Noto Sans has, so the text stays readable.
const char* Accented(char c) {
    switch (c) {
    case 'a': return "á"; case 'c': return "ç"; case 'd': return "ď"; case 'e': return "é";
    case 'g': return "ğ"; case 'i': return "í"; case 'l': return "ĺ"; case 'n': return "ñ";
    case 'o': return "ö"; case 'r': return "ř"; case 's': return "š"; case 't': return "ţ";
    case 'u': return "ü"; case 'y': return "ý"; case 'z': return "ž";
    case 'A': return "Å"; case 'C': return "Ç"; case 'D': return "Ď"; case 'E': return "É";
    case 'G': return "Ğ"; case 'I': return "Î"; case 'L': return "Ĺ"; case 'N': return "Ñ";
    case 'O': return "Ö"; case 'R': return "Ř"; case 'S': return "Š"; case 'T': return "Ţ";
    case 'U': return "Û"; case 'Y': return "Ý"; case 'Z': return "Ž";
    default: return nullptr;
    }
}

} // namespace

std::string PseudoLangue::Convert(std::string_view text) {
    if (text.empty()) return {};
    std::string out = "[";
    std::size_t letters = 0; // what a reader sees: placeholders and tags do not count
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        // "{0}" and "[br]" are read by the code and the toolkit, not by the player.
        if (c == '{' || c == '[') {
            const std::size_t end = text.find(c == '{' ? '}' : ']', i);
            if (end != std::string_view::npos) {
                out.append(text.substr(i, end + 1 - i));
                i = end + 1;
                continue;
            }
        }
        if (const char* accented = Accented(c)) out += accented;
        else out += c;
        // A UTF-8 sequence counts once.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++letters;
        ++i;
    }
    const auto padding = static_cast<std::size_t>(std::ceil(static_cast<double>(letters) * 0.4));
    // The brackets are part of the 40 %.
    for (std::size_t n = 2; n < padding; ++n) out += '~';
    return out + "]";
}
