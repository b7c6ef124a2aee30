#pragma once
// Stand-in for the game's Android locale plug-in: the country and the language of the
// environment's locale (LC_ALL, then LC_MESSAGES, then LANG; "en_US.UTF-8", "pt_BR",
// "zh-Hant-TW"). The environment is outside input: a country that is not two letters reads
// as none.
#include <string>

class LocaleHelper {
public:
    // "US"; empty when the locale names no country.
    static std::string countryCode();
    // "pt", "zh", "zh-Hant"; empty for the C locale.
    static std::string systemLanguage();

    // The same from one locale text.
    static std::string CountryOf(const std::string& locale);
    static std::string LanguageOf(const std::string& locale);

private:
    static std::string EnvironmentLocale();
};
