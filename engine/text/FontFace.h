#pragma once
// One font file face, opened once with FreeType and shared with HarfBuzz. Shaping runs at
// the face's design units (size-independent); FreeType's size is set only to rasterise.
#include <cstdint>
#include <memory>
#include <string>

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct hb_font_t;

namespace eng {

class FontFace {
public:
    // Null (logged) when FreeType cannot open the file.
    static std::unique_ptr<FontFace> Open(FT_LibraryRec_* library, const std::string& path, int index,
                                          const std::string& family);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& Family() const { return _family; }
    const std::string& Path() const { return _path; }
    int Index() const { return _index; }

    bool HasGlyph(char32_t cp) const;
    int UnitsPerEm() const { return _unitsPerEm; }
    // Vertical metrics in pixels at `pixelSize`; descender is positive below the baseline.
    float Ascender(float pixelSize) const;
    float Descender(float pixelSize) const;
    float LineGap(float pixelSize) const;

    FT_FaceRec_* FtFace() const { return _ftFace; }
    hb_font_t* HbFont() const { return _hbFont; }

private:
    FontFace() = default;

    std::string _family;
    std::string _path;
    int _index = 0;
    int _unitsPerEm = 1000;
    int _ascender = 0;
    int _descender = 0;
    int _lineGap = 0;
    FT_FaceRec_* _ftFace = nullptr;
    hb_font_t* _hbFont = nullptr;
};

} // namespace eng
