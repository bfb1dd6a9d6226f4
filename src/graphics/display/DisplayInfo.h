#pragma once
// Draws a static model at its object's world transform, or at a bone of the object carrying it.
#include <string>

#include "graphics/display/DisplayComponent.h"

namespace Nimbic {

class DisplayInfo : public DisplayComponent {
 public:
  DisplayInfo(Object* parent, const char* model);

  void Draw(float timeStep, bool keepLast) override;
  void DrawAttached(const Matrix& parent, float timeStep, bool keepLast) override;
  void SetScale(float scale) override { mScale = scale; }
  void SetVisibility(bool visible) override { mVisible = visible; }
  void SetModel(const std::string& name) { mModelName = name; }
  void SetPretransform(const Vector3& yawPitchRoll, const Vector3& translation);

 private:
  void DrawStatic(const Matrix& world, bool keepLast);

  std::string mModelName;
  Matrix mWorld;
  Matrix mLastWorld;
  Matrix mPretransform;
  float mScale = 1.0f;
  bool mVisible = true;
};

// Yaw, pitch and roll as a rotation with the translation in the fourth row.
Matrix PretransformMatrix(const Vector3& yawPitchRoll, const Vector3& translation);

}  // namespace Nimbic
