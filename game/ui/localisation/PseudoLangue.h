#pragma once
// The pseudo-language "qps": English made about 40 % longer, its letters accented and the
// whole in brackets, so that a text nobody translated (plain English), one assembled in
// code (brackets in the wrong places) or one that overflows its field shows at a glance.
// Placeholders ("{0}") and markup tags ("[br]") pass unchanged.
#include <string>
#include <string_view>

class PseudoLangue {
public:
    static std::string Convert(std::string_view text);
};
