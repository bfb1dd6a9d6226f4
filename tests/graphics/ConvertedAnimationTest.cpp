// Skinned models made by others (Debian's assimp-testmodels), converted by nimbic-convert and
// posed through the animation tree: at a time of the animation every bone's model-space matrix
// must place points where Assimp's own node transforms at that time place them (mirrored into
// the engine's handedness).
#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "../../convert/SceneImport.h"
#include "../convert/ConverterRun.h"
#include "graphics/animation/AN_AnimateAuto.h"
#include "graphics/animation/AnimationController.h"
#include "graphics/animation/AnimationNodeSet.h"
#include "graphics/models/ModelLoader.h"

namespace Nimbic::testing {
namespace {

// Sets k to the last key at or before tick (key 0 when tick is earlier) and returns the fraction
// towards key k+1, clamped to [0,1]. For example, keys at 0 and 10 with tick 4 give k = 0 and 0.4.
// It returns -1 when there is no later key, or when the next key is not later in time, telling
// callers to hold key k. Needs count of at least 1, which callers ensure by checking the key
// counts first.
template <class Key>
double BlendBetween(const Key* keys, unsigned count, double tick, unsigned& k) {
  k = 0;
  while (k + 1 < count && keys[k + 1].mTime <= tick) ++k;
  if (k + 1 >= count || keys[k + 1].mTime <= keys[k].mTime) return -1;
  return std::clamp((tick - keys[k].mTime) / (keys[k + 1].mTime - keys[k].mTime), 0.0, 1.0);
}

aiVector3D VectorAt(const aiVectorKey* keys, unsigned count, double tick) {
  unsigned k = 0;
  const double s = BlendBetween(keys, count, tick, k);
  // At or past the last key the value holds.
  if (s < 0) return keys[k].mValue;
  return keys[k].mValue * static_cast<float>(1 - s) + keys[k + 1].mValue * static_cast<float>(s);
}

aiQuaternion RotationAt(const aiQuatKey* keys, unsigned count, double tick) {
  unsigned k = 0;
  const double s = BlendBetween(keys, count, tick, k);
  if (s < 0) return keys[k].mValue;
  aiQuaternion out;
  // Rotations use Assimp's quaternion interpolation and are renormalised, unlike positions and
  // scales, which are mixed linearly.
  aiQuaternion::Interpolate(out, keys[k].mValue, keys[k + 1].mValue, static_cast<float>(s));
  return out.Normalize();
}

// A node's transform at a tick: its channel's keys where it has them, else its rest transform.
aiMatrix4x4 LocalAt(const aiNode& node, const aiAnimation& animation, double tick) {
  for (unsigned c = 0; c < animation.mNumChannels; ++c) {
    const aiNodeAnim& channel = *animation.mChannels[c];
    if (channel.mNodeName != node.mName) continue;
    aiVector3D scale(1, 1, 1), position;
    aiQuaternion rotation;
    // Starting from the decomposed rest transform means a channel without position, rotation or
    // scaling keys keeps that part of the rest pose.
    node.mTransformation.Decompose(scale, rotation, position);
    if (channel.mNumPositionKeys) position = VectorAt(channel.mPositionKeys, channel.mNumPositionKeys, tick);
    if (channel.mNumRotationKeys) rotation = RotationAt(channel.mRotationKeys, channel.mNumRotationKeys, tick);
    if (channel.mNumScalingKeys) scale = VectorAt(channel.mScalingKeys, channel.mNumScalingKeys, tick);
    return aiMatrix4x4(scale, rotation, position);
  }
  return node.mTransformation;
}

// Walks up to the root, multiplying each ancestor's local transform on the left, so the result is
// root times each descendant down to the node, all at that tick.
aiMatrix4x4 GlobalAt(const aiNode* node, const aiAnimation& animation, double tick) {
  aiMatrix4x4 global;
  for (; node; node = node->mParent) global = LocalAt(*node, animation, tick) * global;
  return global;
}

// Negates z to switch handedness. Applied to both the input point and the output, it carries
// Assimp's transform into the engine's space.
Vector3 Mirrored(const aiVector3D& v) { return {v.x, v.y, -v.z}; }

struct AnimatedSource {
  const char* name;
  const char* path;
};

class ConvertedAnimationTest : public ::testing::TestWithParam<AnimatedSource> {};

TEST_P(ConvertedAnimationTest, PosedBonesMatchAssimpsNodesAtTimesOfTheAnimation) {
  const std::string out = FreshFolder(GetParam().name) + "/animated.model";
  // Each parameter converts into its own fresh folder, so the cases do not share output files.
  const ConverterRun run = RunConverter({"--quiet", kTestModels + GetParam().path, out});
  ASSERT_EQ(run.status, 0) << run.errorText;
  const std::vector<unsigned char> bytes = ReadBytes(out);
  const std::unique_ptr<Mesh> mesh = LoadModel("animated", bytes.data(), bytes.size(), nullptr);
  ASSERT_NE(mesh, nullptr);
  ASSERT_NE(mesh->mSkeleton, nullptr);
  ASSERT_FALSE(mesh->mAnimations.empty());

  Assimp::Importer importer;
  Convert::ConfigureImporter(importer);
  const aiScene* scene = importer.ReadFile(kTestModels + GetParam().path, Convert::ImportFlags());
  ASSERT_NE(scene, nullptr) << importer.GetErrorString();
  ASSERT_GT(scene->mNumAnimations, 0u);
  const aiAnimation& source = *scene->mAnimations[0];
  // Falls back to 25 ticks per second when the file gives none, so that seconds can be turned into
  // Assimp ticks.
  const double ticksPerSecond = source.mTicksPerSecond > 0 ? source.mTicksPerSecond : 25.0;

  const Animation& animation = mesh->mAnimations[0];
  AnimationController controller(*mesh->mSkeleton);
  controller.AddAnimation(animation.name, animation);
  AnimationNodeSet nodes;
  auto* play = nodes.Create<AN_AnimateAuto>();
  play->SetAnimationName(animation.name);
  ASSERT_TRUE(nodes.GetRoot().SetChild(play));
  // A single auto-play node under the root drives the controller, so the bone matrices come from
  // the first animation alone.
  controller.SetRoot(&nodes.GetRoot());

  const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const auto& bones = mesh->mSkeleton->GetBones();
  float largestMove = 0;
  std::vector<std::array<Vector3, 4>> firstPose(bones.size());
  // Times on the converter's sampling grid, spread over the animation.
  for (const float fraction : {0.0f, 0.3f, 0.6f, 0.9f}) {
    // A 2 s animation at fraction 0.3 gives round(18) / 30 = 0.6 s.
    const float seconds = std::round(fraction * animation.duration * 30.0f) / 30.0f;
    play->SetTime(seconds);
    // Advancing by zero evaluates the pose at the time just set without moving that time on.
    controller.Advance(0.0f);
    for (std::size_t b = 0; b < bones.size(); ++b) {
      // Bones are matched to Assimp nodes by name, so every bone name must exist in the imported
      // scene.
      const aiNode* node = scene->mRootNode->FindNode(bones[b].name.c_str());
      ASSERT_NE(node, nullptr) << bones[b].name;
      const aiMatrix4x4 global = GlobalAt(node, source, seconds * ticksPerSecond);
      const Matrix posed = controller.GetBoneMatrix(b);
      for (int p = 0; p < 4; ++p) {
        const Vector3& point = points[p];
        // The point is mirrored into Assimp's space, transformed by the node's global matrix, and
        // mirrored back.
        const Vector3 expected = Mirrored(global * aiVector3D(point.x, point.y, -point.z));
        const Vector3 actual = Vec3TransformCoord(point, posed);
        // Relative tolerance: once the expected point is more than one unit from the origin, the
        // allowance grows to 1e-3 times that distance.
        const float tolerance = 1e-3f * std::max(1.0f, Vec3Length(expected));
        EXPECT_NEAR(actual.x, expected.x, tolerance) << bones[b].name << " at " << seconds << " s, point " << p;
        EXPECT_NEAR(actual.y, expected.y, tolerance) << bones[b].name << " at " << seconds << " s, point " << p;
        EXPECT_NEAR(actual.z, expected.z, tolerance) << bones[b].name << " at " << seconds << " s, point " << p;
        // The first pass (fraction 0) records the reference pose. Its own movement is therefore
        // zero, and later passes measure how far each point travelled from it.
        if (fraction == 0.0f) firstPose[b][p] = expected;
        largestMove = std::max(largestMove, Vec3Length(expected - firstPose[b][p]));
      }
    }
  }
  // The animation moves bones, so the comparison is not of two rest poses.
  EXPECT_GT(largestMove, 0.01f);
}

// Each instance is named after its source, so a failure shows which model broke.
INSTANTIATE_TEST_SUITE_P(AssimpTestModels, ConvertedAnimationTest,
                         ::testing::Values(AnimatedSource{"gltf_skin", "glTF2/simple_skin/simple_skin.gltf"},
                                           AnimatedSource{"x_wuson", "X/Testwuson.X"},
                                           // 54 bones over three meshes: more than one draw holds.
                                           AnimatedSource{"x_bcn_epileptic", "X/BCN_Epileptic.X"},
                                           AnimatedSource{"collada_nested", "Collada/box_nested_animation.dae"},
                                           AnimatedSource{"bvh_walk", "BVH/01_01.bvh"},
                                           AnimatedSource{"bvh_boxing", "BVH/Boxing_Toes.bvh"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Nimbic::testing
