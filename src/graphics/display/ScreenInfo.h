/*
 * Declares the sprite component. Its inline setters only store the fields that Draw reads on the
 * next frame. SetZOrder goes through the base layer, which the display list sorts by and compares
 * with the particle threshold.
 */
#pragma once
// A textured 2D sprite: position and size are fractions of the screen, origin top-left.
#include <string>

#include "graphics/display/DisplayComponent.h"

namespace Nimbic {

class ScreenInfo : public DisplayComponent {
 public:
  ScreenInfo(Object* parent, const char* texture);

  void Draw(float timeStep, bool keepLast) override;
  void SetVisibility(bool visible) override { mVisible = visible; }

  void SetRotation(float rotation) { mRotation = rotation; }
  void SetPosition(float x, float y);
  void SetWidth(float width) { mWidth = width; }
  void SetHeight(float height) { mHeight = height; }
  void SetDimensions(float width, float height);
  void SetPositionAndDimensions(float x, float y, float width, float height);
  void SetTexture(const std::string& name) { mTextureName = name; }
  void SetColor(float r, float g, float b, float a) { mColor = {r, g, b, a}; }
  void SetAlpha(float alpha) { mColor.w = alpha; }
  // The new layer changes the drawing order only once the display list is sorted again.
  void SetZOrder(int layer) { SetLayer(layer); }
  void PreserveAspectRatio(bool preserve) { mPreserveAspectRatio = preserve; }

 private:
  std::string mTextureName;
  // The defaults give a sprite centred on the screen and as large as the screen.
  float mX = 0.5f, mY = 0.5f;
  float mWidth = 1.0f, mHeight = 1.0f;
  float mRotation = 0.0f;
  // An RGBA tint; w is the alpha that SetAlpha changes on its own.
  Vector4 mColor{1, 1, 1, 1};
  bool mVisible = true;
  bool mPreserveAspectRatio = false;
};

}  // namespace Nimbic
