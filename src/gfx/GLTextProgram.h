#pragma once
// Draws glyph quads from an 8-bit atlas in one colour, blended over the bound target. Text
// is drawn between effect passes, so every OpenGL state it changes is put back afterwards,
// as the platform's fonts keep the device's states.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "gfx/Font.h"
#include "gfx/GlyphAtlas.h"

namespace Nimbic::gfx {

// One corner of a glyph quad: target pixel (top-left origin) and atlas texel.
struct TextVertex {
  float x, y, u, v;
};

class GLTextProgram {
 public:
  GLTextProgram();
  ~GLTextProgram();
  GLTextProgram(const GLTextProgram&) = delete;
  GLTextProgram& operator=(const GLTextProgram&) = delete;

  bool IsValid() const { return mProgram != 0; }
  // Triangles of vertices textured from atlas (uploaded first if it changed) over a target of
  // targetWidth x targetHeight pixels; clip, when given, keeps the pixels inside it.
  void Draw(GlyphAtlas& atlas, const std::vector<TextVertex>& vertices, uint32_t color, const TextRect* clip,
            int32_t targetWidth, int32_t targetHeight);

 private:
  GLuint mProgram = 0;
  GLuint mVertexArray = 0;
  GLuint mBuffer = 0;
  GLint mTargetSizeLocation = -1;
  GLint mAtlasSizeLocation = -1;
  GLint mColorLocation = -1;
  GLint mAtlasLocation = -1;
};

}  // namespace Nimbic::gfx
