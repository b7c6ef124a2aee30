#pragma once
// Finds installed fonts through fontconfig and keeps every face it opened for its
// lifetime (faces are handed out as stable pointers). Per-script fallback chains pick
// the Noto family that fits the script and the language (Han differs per language).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/FontFace.h"

struct FT_LibraryRec_;
struct _FcConfig;

namespace eng {

enum class FontScript { Latin, Cyrillic, Greek, Arabic, Thai, Han, Kana, Hangul, Other };

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face of an installed family; null with one warning per family when fontconfig
    // would only substitute another one.
    const FontFace* FindFamily(std::string_view family);
    // The main face for a language code ("en_US", "zh_TW", "ar_SA", "th"); falls back to
    // Noto Sans, then to fontconfig's default sans face; null only with no fonts at all.
    const FontFace* FontForLanguage(std::string_view language);
    // Faces to try, in order, for a code point of `script` written in `language`.
    const std::vector<const FontFace*>& FallbackChain(FontScript script, std::string_view language);
    // Any installed face that covers `cp` (fontconfig charset query); null when none does.
    const FontFace* FindForCodePoint(char32_t cp, std::string_view language);

    // The families a chain is built from; a table, so it can be read in one place.
    static std::vector<std::string> FamiliesFor(FontScript script, std::string_view language);
    static std::string PrimaryFamilyFor(std::string_view language);
    // From HarfBuzz's script tag (hb_script_t).
    static FontScript ScriptFromTag(std::uint32_t hbScript);

    FT_LibraryRec_* FreeType() const { return _freeType; }

private:
    const FontFace* OpenFile(const std::string& path, int index, const std::string& family);

    FT_LibraryRec_* _freeType = nullptr;
    _FcConfig* _config = nullptr;
    std::map<std::string, std::unique_ptr<FontFace>> _facesByFile;
    std::unordered_map<std::string, const FontFace*> _facesByFamily; // null = not installed
    std::unordered_map<std::string, const FontFace*> _facesByLanguage;
    std::map<std::pair<FontScript, std::string>, std::vector<const FontFace*>> _chains;
    std::unordered_map<char32_t, const FontFace*> _facesByCodePoint;
};

} // namespace eng
