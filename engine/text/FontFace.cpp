/*
 * Opens one face of a font file with FreeType, puts a HarfBuzz font on top of it and keeps the
 * vertical metrics in font units, scaled to pixels on request.
 */
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb-ot.h>
#include <hb.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace eng {

std::unique_ptr<FontFace> FontFace::Open(FT_LibraryRec_* library, const std::string& path, int index,
                                         const std::string& family) {
    FT_Face ft = nullptr;
    if (FT_Error err = FT_New_Face(library, path.c_str(), index, &ft); err != 0) {
        Log::Warning("@FontFace->Open cannot open font file " + path + " (FreeType error " + std::to_string(err) +
                     ")");
        return nullptr;
    }
    std::unique_ptr<FontFace> face(new FontFace());
    face->_family = family;
    face->_path = path;
    face->_index = index;
    face->_ftFace = ft;
    // The metrics divide by this value, so it must not be 0.
    face->_unitsPerEm = ft->units_per_EM > 0 ? ft->units_per_EM : 1000;
    face->_ascender = ft->ascender;
    face->_descender = std::abs(ft->descender);
    // An ascender of 800, a descender of -200 and a height of 1200 leave a gap of 200.
    face->_lineGap = ft->height - (ft->ascender - ft->descender);
    if (face->_lineGap < 0) face->_lineGap = 0;

    // HarfBuzz reads the tables through the FreeType face, so the file is opened once.
    hb_face_t* hbFace = hb_ft_face_create_referenced(ft);
    face->_hbFont = hb_font_create(hbFace);
    // The font holds its own reference to the face, so the local one can go.
    hb_face_destroy(hbFace);
    hb_ot_font_set_funcs(face->_hbFont);
    // With the em size as scale, HarfBuzz reports positions in font units, like the metrics above.
    hb_font_set_scale(face->_hbFont, face->_unitsPerEm, face->_unitsPerEm);
    return face;
}

FontFace::~FontFace() {
    if (_hbFont) hb_font_destroy(_hbFont);
    if (_ftFace) FT_Done_Face(_ftFace);
}

// Index 0 is FreeType's answer for a character the font lacks.
bool FontFace::HasGlyph(char32_t cp) const { return FT_Get_Char_Index(_ftFace, cp) != 0; }

// With 1000 units per em, an ascender of 800 at 20 pixels gives 16.
float FontFace::Ascender(float pixelSize) const { return _ascender * pixelSize / _unitsPerEm; }
float FontFace::Descender(float pixelSize) const { return _descender * pixelSize / _unitsPerEm; }
float FontFace::LineGap(float pixelSize) const { return _lineGap * pixelSize / _unitsPerEm; }

} // namespace eng
