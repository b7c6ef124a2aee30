#pragma once
#include <string>
#include <string_view>

class LangueDef {
public:
    // The native name of a language code; an unknown code is logged and has no name.
    static std::string GetLangueName(std::string_view code);
};
