#pragma once
// A font on the OpenGL device: a FreeType face with its own glyph atlas (one per face and
// height), drawn as textured quads by the device's text program.
#include <memory>

#include "gfx/Font.h"
#include "gfx/FontFace.h"
#include "gfx/GLTextProgram.h"
#include "gfx/GlyphAtlas.h"
#include "gfx/TextLayout.h"

namespace Nimbic::gfx {

class GLDevice;

class GLFont final : public Font, private GlyphMetrics {
 public:
  GLFont(GLDevice& device, const FontDescription& description, std::unique_ptr<FontFace> face);

  const FontDescription& GetDescription() const override { return mDescription; }
  int DrawText(std::string_view text, const TextRect& rect, uint32_t format, uint32_t color) override;
  TextRect MeasureText(std::string_view text, const TextRect& rect, uint32_t format) override;
  Result OnLostDevice() override { return kOk; }
  Result OnResetDevice() override { return kOk; }

 private:
  int GetLineHeight() override { return mFace->GetLineHeight(); }
  int GetAscent() override { return mFace->GetAscent(); }
  int GetAdvance(char32_t character) override { return mAtlas.Find(character).advance; }
  void BuildQuads(const TextBlock& block, std::vector<TextVertex>& vertices);

  GLDevice& mDevice;
  FontDescription mDescription;
  std::unique_ptr<FontFace> mFace;
  GlyphAtlas mAtlas;
};

}  // namespace Nimbic::gfx
