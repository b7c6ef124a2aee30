/*
 * Reads a country and a language out of a locale text by cutting it into parts and recognising
 * each part by its length and letters rather than its position. The first part is the language;
 * the later ones may be script or region in any order.
 */
#include "game/services/plugins/LocaleHelper.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace {

// Empty text fails, although all_of alone would accept it.
bool AllOf(const std::string& s, int (*test)(int)) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [&](unsigned char c) { return test(c) != 0; });
}

// "zh-Hant-TW.UTF-8@x" → {"zh", "Hant", "TW"}: language, then script and region where given.
std::vector<std::string> Parts(const std::string& locale) {
    const std::string tag = locale.substr(0, locale.find_first_of(".@"));
    std::vector<std::string> parts;
    size_t begin = 0;
    // The "<=" gives even an empty tag one empty part, so parts.front() is valid for the callers.
    while (begin <= tag.size()) {
        const size_t end = std::min(tag.find_first_of("_-", begin), tag.size());
        parts.push_back(tag.substr(begin, end - begin));
        begin = end + 1;
    }
    return parts;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

} // namespace

// A variable that is set but empty is passed over like an unset one.
std::string LocaleHelper::EnvironmentLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

std::string LocaleHelper::countryCode() {
    return CountryOf(EnvironmentLocale());
}

std::string LocaleHelper::systemLanguage() {
    return LanguageOf(EnvironmentLocale());
}

// Starts after the language, so "pt" alone gives no country. In "zh-Hant-TW" the four letters of
// "Hant" are skipped and "TW" is taken; "es-419" gives nothing.
std::string LocaleHelper::CountryOf(const std::string& locale) {
    const auto parts = Parts(locale);
    for (size_t i = 1; i < parts.size(); ++i)
        if (parts[i].size() == 2 && AllOf(parts[i], std::isalpha)) {
            std::string code = parts[i];
            std::transform(code.begin(), code.end(), code.begin(),
                           [](unsigned char c) { return std::toupper(c); });
            return code;
        }
    return {};
}

std::string LocaleHelper::LanguageOf(const std::string& locale) {
    const auto parts = Parts(locale);
    const std::string language = Lower(parts.front());
    // This is what turns "C" and "POSIX" into no language.
    if (language.size() < 2 || language.size() > 3 || !AllOf(language, std::isalpha)) return {};
    // Four letters mark a script, written with one capital: "zh_HANT_TW" gives "zh-Hant". The
    // region is left out.
    for (size_t i = 1; i < parts.size(); ++i)
        if (parts[i].size() == 4 && AllOf(parts[i], std::isalpha)) {
            std::string script = Lower(parts[i]);
            script[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(script[0])));
            return language + "-" + script;
        }
    return language;
}
