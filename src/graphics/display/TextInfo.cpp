/*
 * Draws a text component. The rectangle and size are kept as screen fractions, and the alignment
 * and mode setters only set or clear gfx text flags in mFormat through SetFormatBits. Draw
 * converts the rectangle and the font height to pixels of the current screen, asks Graphics for a
 * font of that face and pixel height, and draws the text with the stored flags and colour.
 */
#include "graphics/display/TextInfo.h"

#include <algorithm>
#include <cmath>

#include "gfx/Font.h"
#include "graphics/GraphicsManager.h"

namespace Nimbic {
namespace {

// A screen fraction times a size, truncated to whole pixels. Scripts may pass any number, so
// values beyond what a target could have (and NaN) are held to a range an int can carry.
int32_t ToPixels(float fraction, float size) {
  // Every integer up to 2^24 is exact as a float, and 2^24 lies well inside int32, so the cast
  // below cannot overflow.
  constexpr float kLimit = 1 << 24;
  const float pixels = fraction * size;
  // A fraction of 0.5 on 1080 pixels gives 540. A value of 1e9 is held to 16777216, and NaN gives
  // 0.
  return std::isnan(pixels) ? 0 : static_cast<int32_t>(std::clamp(pixels, -kLimit, kLimit));
}

}  // namespace

TextInfo::TextInfo(Object* parent) : DisplayComponent(parent) {}

void TextInfo::SetRectangle(float left, float right, float top, float bottom) {
  mLeft = left;
  mRight = right;
  mTop = top;
  mBottom = bottom;
}

void TextInfo::SetPositionAndDimensions(float x, float y, float width, float height) {
  // The centre and size become edges: x 0.5 with width 0.2 gives left 0.4 and right 0.6.
  SetRectangle(x - width / 2, x + width / 2, y - height / 2, y + height / 2);
}

// Keeps the current width and height, which are taken from the stored edges.
void TextInfo::SetCenter(float x, float y) { SetPositionAndDimensions(x, y, mRight - mLeft, mBottom - mTop); }

void TextInfo::SetFormatBits(uint32_t bits, bool set) { mFormat = set ? mFormat | bits : mFormat & ~bits; }

void TextInfo::WordWrap(bool wrap) { SetFormatBits(gfx::TextWordBreak, wrap); }

void TextInfo::SingleLineMode(bool single) { SetFormatBits(gfx::TextSingleLine, single); }

// The flag is inverted, so allowing clipping means clearing TextNoClip.
void TextInfo::AllowClipping(bool clip) { SetFormatBits(gfx::TextNoClip, !clip); }

void TextInfo::AlignHorizontal(int code) {
  if (code == AlignLeft || code == AlignRight || code == AlignCentre) {
    // Left alignment is both TextRight and TextCenter cleared, so each accepted code sets at most
    // one of the two.
    SetFormatBits(gfx::TextRight, code == AlignRight);
    SetFormatBits(gfx::TextCenter, code == AlignCentre);
  }
}

void TextInfo::AlignVertical(int code) {
  if (code == AlignTop || code == AlignBottom || code == AlignCentre) {
    // Top alignment is both flags cleared, which mirrors the horizontal case.
    SetFormatBits(gfx::TextBottom, code == AlignBottom);
    SetFormatBits(gfx::TextVCenter, code == AlignCentre);
  }
}

void TextInfo::Draw(float, bool) {
  Graphics* graphics = GetGraphics();
  if (!graphics) return;
  const auto width = static_cast<float>(graphics->GetWidth());
  const auto height = static_cast<float>(graphics->GetHeight());
  float halfWidth = (mRight - mLeft) / 2;
  const float centre = (mLeft + mRight) / 2;
  // Narrows the box around its centre, so the centre stays in place.
  if (mPreserveAspectRatio && graphics->GetAspectRatio() > 0.0f) halfWidth /= graphics->GetAspectRatio();
  const gfx::TextRect rectangle{ToPixels(centre - halfWidth, width), ToPixels(mTop, height),
                                ToPixels(centre + halfWidth, width), ToPixels(mBottom, height)};
  // A size of 0.05 on a 720-pixel screen asks for a 36-pixel font. If no font is returned, nothing
  // is drawn.
  gfx::Font* font = graphics->GetFont(mFace, ToPixels(mSize, height));
  if (font) font->DrawText(mText, rectangle, mFormat, mColor);
}

}  // namespace Nimbic
