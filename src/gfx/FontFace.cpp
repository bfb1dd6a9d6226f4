/*
 * Resolves a description to a font file through fontconfig, opens it with FreeType at a clamped
 * pixel height, and turns one glyph at a time into an 8-bit coverage grid. Open must succeed
 * before Render. The FreeType library and face live in Library and are released together with the
 * FontFace.
 */
#include "gfx/FontFace.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>

namespace Nimbic::gfx {
namespace {

// Heights beyond this are clamped: a glyph must still fit a texture of the glyph atlas.
constexpr int32_t kLargestHeight = 512;

// Asks fontconfig for the file that best matches the description.
bool FindFontFile(const FontDescription& description, std::string& file, int& index) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return false;
  // The weight is added only when set, so 0 leaves fontconfig's default weight; FC_WEIGHT uses
  // fontconfig's own scale, hence the conversion from the OpenType scale where 700 is bold.
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(description.faceName));
  if (description.weight > 0) {
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(static_cast<int>(description.weight)));
  }
  if (description.italic) FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ITALIC);
  // Both substitution passes must run before FcFontMatch, so the pattern carries the configured
  // aliases and default values when the nearest installed font is chosen.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  FcChar8* path = nullptr;
  const bool found = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path;
  if (found) file = reinterpret_cast<const char*>(path);
  // FC_INDEX picks a face inside a collection file; a match without it uses face 0.
  if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  FcPatternDestroy(match);
  return found;
}

// Rounds a 26.6 fixed-point value to the nearest whole pixel: 1000 (15.625 px) becomes 1032 >> 6 =
// 16.
int32_t Pixels(FT_Pos value) { return static_cast<int32_t>((value + 32) >> 6); }

}  // namespace

struct FontFace::Library {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The face is released before the library it was opened from; a Library left half-made by a
  // failed Open is released the same way.
  ~Library() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

FontFace::FontFace(std::unique_ptr<Library> library, std::string file)
    : mLibrary(std::move(library)), mFile(std::move(file)) {}

FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Open(const FontDescription& description, std::string& error) {
  std::string file;
  int index = 0;
  if (!FcInit() || !FindFontFile(description, file, index)) {
    error = std::string("no font file matches the face '") + description.faceName + "'";
    return nullptr;
  }
  auto library = std::make_unique<Library>();
  if (FT_Init_FreeType(&library->library) != 0 ||
      FT_New_Face(library->library, file.c_str(), index, &library->face) != 0) {
    error = "FreeType cannot open '" + file + "'";
    return nullptr;
  }
  FT_Face face = library->face;
  // A height of 0 asks for 16 pixels, and 600 or -600 becomes 512; the sign only chooses the
  // request type below.
  const int32_t height = std::min(std::abs(description.height == 0 ? 16 : description.height), kLargestHeight);
  // A positive height is the cell (ascent plus descent), a negative one the em, as the
  // platform's font records mean them.
  FT_Size_RequestRec request{};
  // A face with only bitmap strikes gets a nominal request whatever the sign.
  request.type = description.height > 0 && FT_IS_SCALABLE(face) ? FT_SIZE_REQUEST_TYPE_REAL_DIM
                                                                 : FT_SIZE_REQUEST_TYPE_NOMINAL;
  // FreeType sizes are 26.6 fixed point, so 20 pixels is requested as 1280.
  request.height = static_cast<FT_Long>(height) << 6;
  if (FT_Request_Size(face, &request) != 0) {
    error = "FreeType cannot size '" + file + "'";
    return nullptr;
  }
  std::unique_ptr<FontFace> opened(new FontFace(std::move(library), std::move(file)));
  opened->mAscent = Pixels(face->size->metrics.ascender);
  // The descender is negative, so subtracting it adds its depth: ascent 16 and descender -5 give
  // 21; the floor of 1 keeps the line height positive.
  opened->mLineHeight = std::max<int32_t>(1, opened->mAscent - Pixels(face->size->metrics.descender));
  return opened;
}

bool FontFace::Render(char32_t character, GlyphBitmap& glyph) {
  FT_Face face = mLibrary->face;
  // FT_LOAD_RENDER leaves the glyph's bitmap in the face's glyph slot, which the next Render
  // overwrites.
  if (FT_Load_Char(face, character, FT_LOAD_RENDER) != 0) return false;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  glyph.advance = Pixels(slot->advance.x);
  glyph.bearingX = slot->bitmap_left;
  glyph.bearingY = slot->bitmap_top;
  glyph.width = bitmap.width;
  glyph.height = bitmap.rows;
  glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * glyph.height, 0);
  for (uint32_t row = 0; row < glyph.height; ++row) {
    // Rows lie pitch bytes apart, which can be wider than the glyph; the copy drops that padding.
    const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    // In a monochrome bitmap, column 10 reads bit 5 of byte 1, and a set bit becomes full coverage
    // 255.
    for (uint32_t column = 0; column < glyph.width; ++column) {
      // Monochrome bitmaps (faces with only bitmap strikes) hold one bit per pixel.
      const uint8_t value = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                ? ((source[column / 8] >> (7 - column % 8)) & 1 ? 255 : 0)
                                : source[column];
      glyph.coverage[static_cast<std::size_t>(row) * glyph.width + column] = value;
    }
  }
  return true;
}

}  // namespace Nimbic::gfx
