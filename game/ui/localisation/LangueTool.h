#pragma once
// The device's language as one of the game's codes, and which codes read right to left.
#include <string>
#include <string_view>

class LangueTool {
public:
    static bool IsRTL(std::string_view code);
    // From the system locale (on the desktop LC_ALL, LC_MESSAGES, LANG) and the device's
    // country: a language the game has, else "ms" in Malaysia, else "en_US".
    static std::string GetSystemDefaultLangue();
    // The same from a system language ("zh", "zh-Hant", "pt") and a country ("MY", "TW").
    static std::string LangueOf(std::string_view systemLanguage, std::string_view country);
};
