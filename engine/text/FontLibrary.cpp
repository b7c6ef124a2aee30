/*
 * Resolves family names, languages and code points to opened font faces. File lookups end in
 * OpenFile, which owns the faces in _facesByFile; the other maps hold raw pointers to them and
 * remember answers, nulls included, so a repeated question does not go back to fontconfig.
 * FallbackChain turns the names from FamiliesFor into faces through FindFamily and turns to
 * FontForLanguage when none is installed, while FindForCodePoint searches by coverage instead of
 * by name. The maps are filled without a lock, so calls must not overlap.
 */
#include "engine/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace eng {

namespace {

struct LanguageCode {
    std::string language; // "zh"
    std::string region;   // "TW"
};

// Splits at the first '_' or '-' and normalises case, so "zh_TW" and "ZH-tw" both give {"zh",
// "TW"}, and "zh-Hant" gives {"zh", "HANT"}. The callers compare against these exact spellings.
LanguageCode ParseLanguage(std::string_view code) {
    LanguageCode out;
    std::size_t i = 0;
    for (; i < code.size() && code[i] != '_' && code[i] != '-'; ++i)
        out.language += static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
    // The leading ++i steps over the separator. With no separator i already equals the size, so
    // the loop does not run and the region stays empty.
    for (++i; i < code.size(); ++i) out.region += static_cast<char>(std::toupper(static_cast<unsigned char>(code[i])));
    return out;
}

// Ignores ASCII case only. The size test comes first because std::equal reads b for the whole
// length of a.
bool SameFamily(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Languages other than ja, ko and zh also get a family here, the SC one, because FamiliesFor wants
// a CJK face at the end of any chain. Chinese without a listed region, such as "zh" or "zh_CN",
// lands there too.
std::string CjkFamilyFor(const LanguageCode& lang) {
    if (lang.language == "ja") return "Noto Sans CJK JP";
    if (lang.language == "ko") return "Noto Sans CJK KR";
    if (lang.language == "zh") {
        if (lang.region == "HK" || lang.region == "MO") return "Noto Sans CJK HK";
        if (lang.region == "TW" || lang.region == "HANT") return "Noto Sans CJK TC";
    }
    return "Noto Sans CJK SC";
}

// Fontconfig's language tag: "zh-tw", "ja", "ar".
std::string FcLanguage(const LanguageCode& lang) {
    std::string out = lang.language;
    // A bare language gets no hyphen, and an empty code stays empty, which FindForCodePoint takes
    // as "no language preference".
    if (!lang.region.empty()) {
        out += '-';
        for (char c : lang.region) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Keeps the first position of a family, since the order of the list is the order of preference.
// The linear search is fine for lists of a few names.
void AddUnique(std::vector<std::string>& list, const std::string& family) {
    if (std::find(list.begin(), list.end(), family) == list.end()) list.push_back(family);
}

} // namespace

// Neither failure throws. A null _freeType makes OpenFile return null for files not yet known, and
// a null _config makes the lookups skip fontconfig, so callers see missing fonts and no crash.
FontLibrary::FontLibrary() {
    if (FT_Init_FreeType(&_freeType) != 0) {
        Log::Error("@FontLibrary->FontLibrary FreeType failed to start; text will not render");
        _freeType = nullptr;
    }
    _config = FcInitLoadConfigAndFonts();
    if (!_config) Log::Error("@FontLibrary->FontLibrary fontconfig failed to load its configuration");
}

FontLibrary::~FontLibrary() {
    _chains.clear();
    _facesByFile.clear(); // faces before the FreeType library that made them
    if (_config) FcConfigDestroy(_config);
    if (_freeType) FT_Done_FreeType(_freeType);
}

// The key joins path and face index because one collection file (.ttc) holds several faces: index
// 2 of a.ttc is "a.ttc#2". The family is not part of the key, so a face reached again under
// another name keeps the family it was first opened with.
const FontFace* FontLibrary::OpenFile(const std::string& path, int index, const std::string& family) {
    const std::string key = path + "#" + std::to_string(index);
    if (auto it = _facesByFile.find(key); it != _facesByFile.end()) return it->second.get();
    if (!_freeType) return nullptr;
    auto face = FontFace::Open(_freeType, path, index, family);
    // Taken before the move below, which leaves the unique_ptr empty.
    const FontFace* raw = face.get();
    _facesByFile.emplace(key, std::move(face)); // a failed file is remembered as null too
    return raw;
}

// Asks fontconfig for the regular, upright face nearest to the name, then accepts it only if one
// of its own family names equals the request. The result is stored even when null, which is what
// limits the warning to one per name.
const FontFace* FontLibrary::FindFamily(std::string_view family) {
    const std::string name(family);
    if (auto it = _facesByFamily.find(name); it != _facesByFamily.end()) return it->second;
    const FontFace* found = nullptr;
    if (_config) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        // Matching expects both substitutions first: the configuration's rules, then defaults for
        // properties the pattern leaves unset.
        FcConfigSubstitute(_config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(_config, pattern, &result);
        if (match) {
            // Fontconfig always answers with something; only an exact family counts.
            bool same = false;
            FcChar8* value = nullptr;
            // A font can list several family names, for example localised ones, so they are
            // checked until fontconfig reports no more.
            for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i)
                if (SameFamily(reinterpret_cast<const char*>(value), name)) same = true;
            FcChar8* file = nullptr;
            int index = 0;
            // The index stays 0 when the pattern has none, which is the first face of the file.
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            if (same && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
                found = OpenFile(reinterpret_cast<const char*>(file), index, name);
            // The file and family strings belong to the match, so it can be destroyed only after
            // OpenFile has used them.
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    if (!found) Log::Warning("@FontLibrary->FindFamily font family not installed: \"" + name + "\"");
    _facesByFamily.emplace(name, found);
    return found;
}

// Region matters for Chinese only: "zh_HK" and "zh_TW" give different families, while "ar_SA" and
// "ar_EG" give the same one. Codes not listed, and an empty one, get Noto Sans.
std::string FontLibrary::PrimaryFamilyFor(std::string_view language) {
    const LanguageCode lang = ParseLanguage(language);
    if (lang.language == "ar" || lang.language == "fa" || lang.language == "ur") return "Noto Sans Arabic";
    if (lang.language == "th") return "Noto Sans Thai";
    if (lang.language == "zh" || lang.language == "ja" || lang.language == "ko") return CjkFamilyFor(lang);
    return "Noto Sans";
}

const FontFace* FontLibrary::FontForLanguage(std::string_view language) {
    const std::string key(language);
    if (auto it = _facesByLanguage.find(key); it != _facesByLanguage.end()) return it->second;
    const FontFace* face = FindFamily(PrimaryFamilyFor(language));
    if (!face) face = FindFamily("Noto Sans");
    // Last resort: unlike FindFamily, this takes whatever fontconfig offers for the generic name,
    // without comparing families.
    if (!face && _config) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
        FcConfigSubstitute(_config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(_config, pattern, &result)) {
            FcChar8* file = nullptr;
            FcChar8* family = nullptr;
            int index = 0;
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            FcPatternGetString(match, FC_FAMILY, 0, &family);
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
                face = OpenFile(reinterpret_cast<const char*>(file), index,
                                family ? reinterpret_cast<const char*>(family) : "sans-serif");
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
        if (face) Log::Warning("@FontLibrary->FontForLanguage using system font " + face->Family() + " for " + key);
    }
    if (!face) Log::Error("@FontLibrary->FontForLanguage no font at all for language " + key);
    // A null is stored as well, so the error is logged once per language code.
    _facesByLanguage.emplace(key, face);
    return face;
}

// Script-specific families come first, then the shared tail, with duplicates dropped. Kana in
// "zh_TW" gives CJK JP, CJK TC, Noto Sans; Latin in "ar" gives Noto Sans, Noto Sans Arabic, CJK
// SC. Names are listed whether installed or not; FallbackChain filters them.
std::vector<std::string> FontLibrary::FamiliesFor(FontScript script, std::string_view language) {
    const LanguageCode lang = ParseLanguage(language);
    const std::string cjk = CjkFamilyFor(lang);
    std::vector<std::string> out;
    switch (script) {
    case FontScript::Arabic:
        out = {"Noto Sans Arabic", "Noto Naskh Arabic"};
        break;
    case FontScript::Thai:
        out = {"Noto Sans Thai", "Noto Looped Thai"};
        break;
    case FontScript::Han:
        out = {cjk};
        break;
    case FontScript::Kana:
        out = {"Noto Sans CJK JP", cjk};
        break;
    case FontScript::Hangul:
        out = {"Noto Sans CJK KR", cjk};
        break;
    case FontScript::Latin:
    case FontScript::Cyrillic:
    case FontScript::Greek:
    case FontScript::Other:
        out = {"Noto Sans"};
        break;
    }
    // Punctuation and digits inside any script: the language's own face, then wide coverage.
    AddUnique(out, PrimaryFamilyFor(language));
    AddUnique(out, "Noto Sans");
    AddUnique(out, cjk);
    return out;
}

// The chain is built once per script and language string. Returning a reference works because
// std::map does not move its nodes when others are added, so it holds until the library is
// destroyed.
const std::vector<const FontFace*>& FontLibrary::FallbackChain(FontScript script, std::string_view language) {
    auto key = std::make_pair(script, std::string(language));
    if (auto it = _chains.find(key); it != _chains.end()) return it->second;
    std::vector<const FontFace*> chain;
    for (const std::string& family : FamiliesFor(script, language))
        if (const FontFace* face = FindFamily(family); face && std::find(chain.begin(), chain.end(), face) == chain.end())
            chain.push_back(face);
    // Reached when no listed family is installed. The chain can still end up empty if
    // FontForLanguage finds nothing, so callers must handle that.
    if (chain.empty())
        if (const FontFace* face = FontForLanguage(language)) chain.push_back(face);
    return _chains.emplace(std::move(key), std::move(chain)).first->second;
}

// Has fontconfig sort the installed fonts by closeness to a pattern holding the character and the
// language, then takes the first that really has the glyph.
const FontFace* FontLibrary::FindForCodePoint(char32_t cp, std::string_view language) {
    if (auto it = _facesByCodePoint.find(cp); it != _facesByCodePoint.end()) return it->second;
    const FontFace* found = nullptr;
    if (_config) {
        FcPattern* pattern = FcPatternCreate();
        FcCharSet* charset = FcCharSetCreate();
        FcCharSetAddChar(charset, cp);
        FcPatternAddCharSet(pattern, FC_CHARSET, charset);
        const std::string fcLang = FcLanguage(ParseLanguage(language));
        if (!fcLang.empty()) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(fcLang.c_str()));
        FcConfigSubstitute(_config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // FcFalse keeps fonts that add no new coverage in the list. The sort ranks fonts and does
        // not filter them, hence the charset test in the loop.
        if (FcFontSet* set = FcFontSort(_config, pattern, FcFalse, nullptr, &result)) {
            for (int i = 0; i < set->nfont && !found; ++i) {
                FcCharSet* has = nullptr;
                FcChar8* file = nullptr;
                FcChar8* family = nullptr;
                int index = 0;
                if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch ||
                    !FcCharSetHasChar(has, cp))
                    continue;
                if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
                FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
                FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family);
                const FontFace* face = OpenFile(reinterpret_cast<const char*>(file), index,
                                                family ? reinterpret_cast<const char*>(family) : "");
                // Fontconfig's charset is only a first filter that avoids opening files
                // needlessly; the opened face has the final say, and on a miss the search goes on.
                if (face && face->HasGlyph(cp)) found = face;
            }
            FcFontSetDestroy(set);
        }
        // The pattern holds its own reference to the charset, so both are released here.
        FcCharSetDestroy(charset);
        FcPatternDestroy(pattern);
    }
    _facesByCodePoint.emplace(cp, found);
    return found;
}

// Hiragana and katakana share one chain. Tags without a case, such as the one for common
// punctuation, become Other, which FamiliesFor treats like Latin.
FontScript FontLibrary::ScriptFromTag(std::uint32_t hbScript) {
    switch (static_cast<hb_script_t>(hbScript)) {
    case HB_SCRIPT_LATIN: return FontScript::Latin;
    case HB_SCRIPT_CYRILLIC: return FontScript::Cyrillic;
    case HB_SCRIPT_GREEK: return FontScript::Greek;
    case HB_SCRIPT_ARABIC: return FontScript::Arabic;
    case HB_SCRIPT_THAI: return FontScript::Thai;
    case HB_SCRIPT_HAN: return FontScript::Han;
    case HB_SCRIPT_HIRAGANA:
    case HB_SCRIPT_KATAKANA: return FontScript::Kana;
    case HB_SCRIPT_HANGUL: return FontScript::Hangul;
    default: return FontScript::Other;
    }
}

} // namespace eng
