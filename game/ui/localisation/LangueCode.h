#pragma once
// The language codes: the suffix of the translation files "Langue/<code>_code" and "_ui",
// and what the preference "langue_code" stores.
namespace LangueCode {
inline constexpr const char* default_ = "default"; // not used by the language model
inline constexpr const char* en_US = "en_US";
inline constexpr const char* zh_CN = "zh_CN";
inline constexpr const char* zh_TW = "zh_TW";
inline constexpr const char* pt = "pt";
inline constexpr const char* ru = "ru";
inline constexpr const char* ja = "ja";
inline constexpr const char* es = "es";
inline constexpr const char* ko = "ko";
inline constexpr const char* id = "id";
inline constexpr const char* de = "de";
inline constexpr const char* ms = "ms";
inline constexpr const char* th = "th";
inline constexpr const char* vi = "vi";
inline constexpr const char* ar = "ar";
inline constexpr const char* it = "it";
inline constexpr const char* fr = "fr";
inline constexpr const char* tr = "tr";
inline constexpr const char* uk = "uk";
inline constexpr const char* pl = "pl";
inline constexpr const char* nl = "nl";
// The pseudo-language for translators and designers: English made longer and accented,
// never offered to players.
inline constexpr const char* qps = "qps";
} // namespace LangueCode
