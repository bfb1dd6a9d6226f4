/*
 * Draws a ScreenInfo sprite. The setters only store fractions, and Draw turns them into shader
 * constants each frame before drawing the "screen_quad" mesh with the "DrawSprite" technique.
 * SetPositionAndDimensions simply combines the other two setters.
 */
#include "graphics/display/ScreenInfo.h"

#include "graphics/GraphicsManager.h"

namespace Nimbic {

ScreenInfo::ScreenInfo(Object* parent, const char* texture)
    : DisplayComponent(parent, 1), mTextureName(texture ? texture : "") {}

void ScreenInfo::SetPosition(float x, float y) {
  mX = x;
  mY = y;
}

void ScreenInfo::SetDimensions(float width, float height) {
  mWidth = width;
  mHeight = height;
}

void ScreenInfo::SetPositionAndDimensions(float x, float y, float width, float height) {
  SetPosition(x, y);
  SetDimensions(width, height);
}

void ScreenInfo::Draw(float, bool) {
  Graphics* graphics = GetGraphics();
  if (!mVisible || !graphics) return;
  const float width = static_cast<float>(graphics->GetWidth());
  const float height = static_cast<float>(graphics->GetHeight());
  // Gives one texel's size as a screen fraction; a zero screen size yields 0 instead of a division
  // by zero.
  graphics->SetVector2Constant("SCREEN_TEXELS", {width > 0 ? 1.0f / width : 0.0f, height > 0 ? 1.0f / height : 0.0f});
  float spriteWidth = mWidth;
  // With an aspect ratio of 16/9, about 1.78, a width of 0.2 becomes about 0.1125. Equal width and
  // height fractions then come out square.
  if (mPreserveAspectRatio && graphics->GetAspectRatio() > 0.0f) spriteWidth /= graphics->GetAspectRatio();
  // Third the height, fourth the width.
  graphics->SetVector4Constant("SPRITE_DATA", {2.0f * mX - 1.0f, 1.0f - 2.0f * mY, mHeight, spriteWidth});
  // Nothing is drawn when the technique cannot be selected. The two constants above have already
  // been set by then.
  if (!SelectDisplayTechnique("DrawSprite")) return;
  graphics->SetFloatConstant("SPRITE_ROTATION", mRotation);
  graphics->SetVector4Constant("SPRITE_COLOR", mColor);
  graphics->SetTextureConstant("DIFFUSE_TEXTURE", mTextureName);
  graphics->SetMesh("screen_quad");
  graphics->Draw();
}

}  // namespace Nimbic
