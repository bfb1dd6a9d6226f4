// A skinned model entered into the Graphics manager is posed through its animation controller and
// hands its skinning matrices to the shader constants.
#include <gmock/gmock.h>

#include <cstring>

#include "GraphicsAssetLoads.h"
#include "ModelFixtures.h"
#include "RecordingGraphicsFixture.h"
#include "graphics/animation/AN_AnimateAuto.h"

namespace Nimbic::testing {
namespace {

TEST_F(RecordingGraphicsTest, SkinnedMeshPosesIntoTheBoneMatrixArray) {
  Start();
  LoadGraphicsAsset(*mGraphics, "Model", "skinned", Convert::WriteModelFile(SkinnedModel()));
  LoadGraphicsAsset(*mGraphics, "Model", "static", Convert::WriteModelFile(StaticModel()));

  // "wave" moves the root from 0 to 2 along x over 1 s; the child's one key sits at its parent.
  AN_AnimateAuto wave;
  wave.SetAnimationName("wave");
  wave.SetTime(0.5f);
  mGraphics->SetMesh("skinned");
  mGraphics->SetAnimation(&wave, 0.25f);
  mGraphics->SetBoneMatrixArray("BONE_MATRIX_ARRAY");
  const Constant* constant = mGraphics->GetConstant("BONE_MATRIX_ARRAY");
  ASSERT_NE(constant, nullptr);
  EXPECT_EQ(constant->GetType(), Constant::TypePaddedRaw);
  ASSERT_EQ(constant->GetSize(), 2u * 48u);
  float rows[2][4][3];
  std::memcpy(rows, constant->GetData(), sizeof(rows));
  EXPECT_FLOAT_EQ(rows[0][3][0], 1.0f);  // root at x = 1
  EXPECT_FLOAT_EQ(rows[0][0][0], 1.0f);
  EXPECT_FLOAT_EQ(rows[1][3][0], 1.0f);  // child at its parent, less its bind offset of 1 up
  EXPECT_FLOAT_EQ(rows[1][3][1], -1.0f);
  EXPECT_FLOAT_EQ(wave.GetTime(), 0.75f);

  mGraphics->SetMesh("static");
  mGraphics->SetAnimation(&wave, 0.0f);
  mGraphics->SetBoneMatrixArray("BONE_MATRIX_ARRAY");
  EXPECT_EQ(CountLogged("Attempt to set animation for a non-skinned mesh 'static'"), 1);
  EXPECT_EQ(CountLogged("Attempt to set bone matrix array 'BONE_MATRIX_ARRAY' for a non-skinned mesh 'static'"), 1);
  EXPECT_FLOAT_EQ(wave.GetTime(), 0.75f);
}

}  // namespace
}  // namespace Nimbic::testing
