/*
 * Constants only, each holding a name as UTF-8 text for display, not a code to compare or store.
 * Being inline and constexpr, they can be included from many sources and still be one object each,
 * with no source file of their own. The non-Latin names need a font that has their glyphs.
 */
#pragma once
// Each language's name in itself, as the language list and the settings window show it.
namespace LangueName {
inline constexpr const char* en_US = "English";
inline constexpr const char* zh_CN = "简体中文";
inline constexpr const char* zh_TW = "繁體中文";
inline constexpr const char* pt = "Português";
inline constexpr const char* ru = "русский язык";
inline constexpr const char* ja = "日本語";
inline constexpr const char* es = "Español";
inline constexpr const char* ko = "한국어";
inline constexpr const char* id = "Indonesia";
inline constexpr const char* de = "Deutsche";
inline constexpr const char* ms = "Melayu";
inline constexpr const char* th = "ไทย";
inline constexpr const char* vi = "Tiếng việt";
inline constexpr const char* ar = "العربية";
inline constexpr const char* it = "Italiano";
inline constexpr const char* fr = "Le français";
inline constexpr const char* tr = "Türk dili";
inline constexpr const char* uk = "Українська";
inline constexpr const char* pl = "Polski";
inline constexpr const char* nl = "Nederlands";
} // namespace LangueName
