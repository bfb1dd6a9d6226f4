/*
 * Draws a static model with the display shader, either at its owner's physics transform or at a
 * carrier's bone matrix after a pretransform.
 */
#include "graphics/display/DisplayInfo.h"

#include "graphics/GraphicsManager.h"
#include "graphics/display/InverseTranspose.h"

namespace Nimbic {

Matrix PretransformMatrix(const Vector3& yawPitchRoll, const Vector3& translation) {
  Matrix m = MatrixRotationYawPitchRoll(yawPitchRoll.x, yawPitchRoll.y, yawPitchRoll.z);
  // The translation goes into the fourth row, after the rotation.
  m.m[3][0] = translation.x;
  m.m[3][1] = translation.y;
  m.m[3][2] = translation.z;
  return m;
}

DisplayInfo::DisplayInfo(Object* parent, const char* model) : DisplayComponent(parent), mModelName(model ? model : "") {}

void DisplayInfo::SetPretransform(const Vector3& yawPitchRoll, const Vector3& translation) {
  mPretransform = PretransformMatrix(yawPitchRoll, translation);
}

void DisplayInfo::Draw(float, bool keepLast) {
  const Matrix world = OwnerWorldTransform();
  if (mVisible) DrawStatic(world, keepLast);
}

void DisplayInfo::DrawAttached(const Matrix& parent, float, bool keepLast) {
  // The pretransform comes first, so the model is placed in bone space before the bone matrix
  // carries it into the world.
  if (mVisible) DrawStatic(mPretransform * parent, keepLast);
}

void DisplayInfo::DrawStatic(const Matrix& world, bool keepLast) {
  Graphics* graphics = GetGraphics();
  if (!graphics) return;
  mWorld = world;
  if (SelectDisplayTechnique("DrawStatic")) {
    graphics->SetFloatConstant("MODEL_SCALE", mScale);
    graphics->SetMatrixConstant("WORLD_MATRIX", mWorld);
    graphics->SetMatrixConstant("LAST_WORLD_MATRIX", mLastWorld);
    graphics->SetMatrixConstant("WORLD_INVERSE_TRANSPOSE_MATRIX", InverseTranspose(mWorld));
    graphics->SetMeshWithMaterials(mModelName, "");
    graphics->Draw();
  }
  // With keepLast the previous frame's matrix stays for LAST_WORLD_MATRIX. It is updated even when
  // the technique could not be set.
  if (!keepLast) mLastWorld = mWorld;
}

}  // namespace Nimbic
