// Real models made by others (Debian's assimp-testmodels), converted by nimbic-convert and
// loaded back by the engine's model loader: the triangles and their extent must be what
// Assimp itself reads from the source, mirrored into the engine's handedness, and a skinned
// model in its bind pose must be its rest mesh.
#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <filesystem>

#include "../../convert/SceneImport.h"
#include "ConverterRun.h"
#include "graphics/ModelLoader.h"

namespace Nimbic::testing {
namespace {

struct Extent {
  std::size_t vertices = 0;
  std::size_t indices = 0;
  float min[3] = {FLT_MAX, FLT_MAX, FLT_MAX};
  float max[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
  void Add(float x, float y, float z) {
    const float p[3] = {x, y, z};
    for (int i = 0; i < 3; ++i) {
      min[i] = std::min(min[i], p[i]);
      max[i] = std::max(max[i], p[i]);
    }
  }
};

// What Assimp reads from the source: each mesh as often as nodes draw it, placed by the
// node, z mirrored.
Extent SourceExtent(const std::string& path) {
  Assimp::Importer importer;
  Convert::ConfigureImporter(importer);
  const aiScene* scene = importer.ReadFile(path, Convert::ImportFlags());
  Extent extent;
  if (!scene) {
    ADD_FAILURE() << importer.GetErrorString();
    return extent;
  }
  std::vector<const aiNode*> nodes = {scene->mRootNode};
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    const aiNode* node = nodes[n];
    for (unsigned c = 0; c < node->mNumChildren; ++c) nodes.push_back(node->mChildren[c]);
    aiMatrix4x4 placement;
    for (const aiNode* up = node; up; up = up->mParent) placement = up->mTransformation * placement;
    for (unsigned i = 0; i < node->mNumMeshes; ++i) {
      const aiMesh& mesh = *scene->mMeshes[node->mMeshes[i]];
      if (!(mesh.mPrimitiveTypes & aiPrimitiveType_TRIANGLE)) continue;
      extent.vertices += mesh.mNumVertices;
      for (unsigned f = 0; f < mesh.mNumFaces; ++f) extent.indices += mesh.mFaces[f].mNumIndices == 3 ? 3 : 0;
      for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
        const aiVector3D p = placement * mesh.mVertices[v];
        extent.Add(p.x, p.y, -p.z);
      }
    }
  }
  return extent;
}

Extent LoadedExtent(const Mesh& mesh) {
  std::vector<float> positions;
  std::vector<uint32_t> indices;
  mesh.AppendTriangles(positions, indices);
  Extent extent;
  extent.vertices = positions.size() / 3;
  extent.indices = indices.size();
  for (std::size_t i = 0; i + 2 < positions.size(); i += 3) extent.Add(positions[i], positions[i + 1], positions[i + 2]);
  return extent;
}

std::unique_ptr<Mesh> ConvertAndLoad(const std::string& source, const std::string& name) {
  const std::string out = FreshFolder(name) + "/" + name + ".model";
  const ConverterRun run = RunConverter({"--quiet", kTestModels + source, out});
  EXPECT_EQ(run.status, 0) << run.errorText;
  EXPECT_EQ(run.errorText, "");
  const std::vector<unsigned char> bytes = ReadBytes(out);
  return LoadModel(name, bytes.data(), bytes.size(), nullptr);
}

struct SourceModel {
  const char* name;
  const char* path;
  bool skinned;
  bool animated;
};

const SourceModel kSources[] = {
    {"gltf_textured_box", "glTF2/BoxTextured-glTF/BoxTextured.gltf", false, false},
    {"glb_textured_box", "glTF2/BoxTextured-glTF-Binary/BoxTextured.glb", false, false},
    {"gltf_engine", "glTF2/2CylinderEngine-glTF-Binary/2CylinderEngine.glb", false, false},
    {"gltf_skin", "glTF2/simple_skin/simple_skin.gltf", true, true},
    {"fbx_box", "FBX/box.fbx", false, false},
    {"fbx_spider", "FBX/spider.fbx", false, false},
    {"collada_duck", "Collada/duck.dae", false, false},
    {"collada_teapots", "Collada/teapots.DAE", false, false},
    {"obj_spider", "OBJ/spider.obj", false, false},
    {"obj_box", "OBJ/box.obj", false, false},
    {"x_wuson_skinned", "X/Testwuson.X", true, true},
    {"x_cube", "X/kwxport_test_cubewithvcolors.x", false, false},
};

class ConvertedModelTest : public ::testing::TestWithParam<SourceModel> {};

TEST_P(ConvertedModelTest, LoadsBackWithTheSourcesTrianglesAndExtent) {
  const SourceModel& source = GetParam();
  const std::unique_ptr<Mesh> mesh = ConvertAndLoad(source.path, source.name);
  ASSERT_FALSE(mesh->mSubsets.empty());
  const Extent expected = SourceExtent(kTestModels + source.path);
  const Extent loaded = LoadedExtent(*mesh);
  EXPECT_EQ(loaded.vertices, expected.vertices);
  EXPECT_EQ(loaded.indices, expected.indices);
  for (int i = 0; i < 3; ++i) {
    const float tolerance = 1e-4f * std::max(1.0f, expected.max[i] - expected.min[i]);
    EXPECT_NEAR(loaded.min[i], expected.min[i], tolerance) << "axis " << i;
    EXPECT_NEAR(loaded.max[i], expected.max[i], tolerance) << "axis " << i;
  }
  EXPECT_EQ(mesh->IsSkinned(), source.skinned);
  EXPECT_EQ(mesh->mSkeleton != nullptr, source.skinned);
  EXPECT_EQ(!mesh->mAnimations.empty(), source.animated);
  for (const MeshSubset& subset : mesh->mSubsets) EXPECT_LE(subset.mNumVertices, 65535);
}

INSTANTIATE_TEST_SUITE_P(AssimpTestModels, ConvertedModelTest, ::testing::ValuesIn(kSources),
                         [](const auto& info) { return std::string(info.param.name); });

Vector3 Transformed(const Vector3& v, const Matrix& m) { return Vec3TransformCoord(v, m); }

class ConvertedSkinnedModelTest : public ::testing::TestWithParam<const char*> {};

// Skinning each vertex with its bones in their bind pose must leave it where it is: the bind
// pose and the inverse binds are mirrored alike (a rotation mirrored wrongly moves vertices).
TEST_P(ConvertedSkinnedModelTest, TheBindPoseIsTheRestMesh) {
  const std::unique_ptr<Mesh> mesh = ConvertAndLoad(GetParam(), "bind_pose");
  ASSERT_NE(mesh->mSkeleton, nullptr);
  const Skeleton& skeleton = *mesh->mSkeleton;
  std::vector<Matrix> skinning;
  for (const Bone& bone : skeleton.GetBones()) {
    Matrix bind = MatrixRotationQuaternion(bone.bindRotation);
    bind.m[3][0] = bone.bindTranslation.x, bind.m[3][1] = bone.bindTranslation.y, bind.m[3][2] = bone.bindTranslation.z;
    skinning.push_back(bone.inverseBindMatrix * bind);
  }
  const MeshSubset& subset = mesh->mSubsets[0];
  ASSERT_EQ(subset.mSkinned, 1);
  ASSERT_EQ(subset.mVertexStride, 52);  // position, weights, indices, normal, texture coordinate
  for (std::size_t v = 0; v < subset.mNumVertices; ++v) {
    const uint8_t* vertex = subset.mVertexArray.data() + v * subset.mVertexStride;
    Vector3 rest;
    float weights[4];
    std::memcpy(&rest, vertex, 12);
    std::memcpy(weights, vertex + 12, 16);
    const uint8_t* bones = vertex + 28;
    Vector3 skinned;
    float sum = 0;
    for (int i = 0; i < 4; ++i) {
      ASSERT_LT(bones[i], skinning.size());
      skinned = skinned + Transformed(rest, skinning[bones[i]]) * weights[i];
      sum += weights[i];
    }
    EXPECT_NEAR(sum, 1.0f, 1e-5f);
    const float tolerance = 1e-4f * std::max(1.0f, Vec3Length(rest));
    ASSERT_NEAR(skinned.x, rest.x, tolerance) << "vertex " << v;
    ASSERT_NEAR(skinned.y, rest.y, tolerance) << "vertex " << v;
    ASSERT_NEAR(skinned.z, rest.z, tolerance) << "vertex " << v;
  }
  // One track per bone, each sorted by time and spanning the animation.
  for (const Animation& animation : mesh->mAnimations) {
    ASSERT_EQ(animation.tracks.size(), skeleton.GetBoneCount());
    for (const auto& track : animation.tracks) {
      ASSERT_FALSE(track.empty());
      EXPECT_TRUE(std::is_sorted(track.begin(), track.end(),
                                 [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; }));
      EXPECT_EQ(track.back().time, animation.duration);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AssimpTestModels, ConvertedSkinnedModelTest,
                         ::testing::Values("glTF2/simple_skin/simple_skin.gltf", "X/Testwuson.X"));

}  // namespace
}  // namespace Nimbic::testing
