// Real models made by others (Debian's assimp-testmodels), converted by nimbic-convert and
// loaded back by the engine's model loader: the triangles and their extent must be what
// Assimp itself reads from the source, mirrored into the engine's handedness, and a skinned
// model in its bind pose must be its rest mesh.
#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>

#include "../../convert/SceneImport.h"
#include "ConverterRun.h"
#include "graphics/models/ModelLoader.h"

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

// source is a full path.
std::unique_ptr<Mesh> ConvertAndLoad(const std::string& source, const std::string& name) {
  const std::string out = FreshFolder(name) + "/" + name + ".model";
  const ConverterRun run = RunConverter({"--quiet", source, out});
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
    // Skeletons under an exporter's scaled root (bones 100 times their own units), and a cube
    // placed by a mirroring node.
    {"fbx_scaled_skeleton", "FBX/animation_with_skeleton.fbx", true, true},
    {"fbx_scaled_skeleton_bones", "FBX/huesitos.fbx", true, true},
    {"x_mirrored_cube", "X/test_cube_text.x", true, false},
    // 54 bones in three meshes, each skinned to fewer than 50.
    {"x_bcn_epileptic", "X/BCN_Epileptic.X", true, true},
};


// The converted mesh holds the source's triangles (counted as Assimp reads them) over the
// source's extent, placed by its nodes (scales and mirrors included) and z mirrored.
void ExpectSourceTrianglesAndExtent(const Mesh& mesh, const std::string& source) {
  const Extent expected = SourceExtent(source);
  const Extent loaded = LoadedExtent(mesh);
  EXPECT_EQ(loaded.vertices, expected.vertices);
  EXPECT_EQ(loaded.indices, expected.indices);
  for (int i = 0; i < 3; ++i) {
    const float tolerance = 1e-4f * std::max(1.0f, expected.max[i] - expected.min[i]);
    EXPECT_NEAR(loaded.min[i], expected.min[i], tolerance) << "axis " << i;
    EXPECT_NEAR(loaded.max[i], expected.max[i], tolerance) << "axis " << i;
  }
}

Vector3 VertexVector(const MeshSubset& subset, std::size_t vertex, std::size_t offset) {
  Vector3 v;
  std::memcpy(&v, subset.mVertexArray.data() + vertex * subset.mVertexStride + offset, 12);
  return v;
}

// Front faces are clockwise in the engine's left-handed space: a triangle (a, b, c) faces along
// (b - a) x (c - a). That side must be the side its vertex normals point to, or the triangle is
// culled when seen from outside. Counts the triangles that face the other way.
std::size_t TrianglesFacingAwayFromTheirNormals(const Mesh& mesh) {
  std::size_t away = 0;
  for (const MeshSubset& subset : mesh.mSubsets) {
    std::size_t normalOffset = 0;
    for (const gfx::VertexElement& element : mesh.mDeclarationElements[subset.mVertexDecl]) {
      if (element.usage == 3) normalOffset = element.offset;  // NORMAL
    }
    for (std::size_t i = 0; i + 2 < subset.mIndexArray.size(); i += 3) {
      const uint16_t* t = &subset.mIndexArray[i];
      const Vector3 a = VertexVector(subset, t[0], 0), b = VertexVector(subset, t[1], 0), c = VertexVector(subset, t[2], 0);
      const Vector3 facing = Vec3Cross(b - a, c - a);
      const Vector3 normals = VertexVector(subset, t[0], normalOffset) + VertexVector(subset, t[1], normalOffset) +
                              VertexVector(subset, t[2], normalOffset);
      if (Vec3Dot(facing, normals) < 0) ++away;
    }
  }
  return away;
}

// What each file gives beyond its triangles: the material colour its meshes are drawn with,
// whether its vertices carry colours, and normals (computed where the file has none).
struct SurfaceSource {
  const char* path;
  std::array<float, 4> diffuse;  // of one of its materials
  bool vertexColours;
};

const SurfaceSource kSurfaces[] = {
    {"glTF2/ClearCoat-glTF/ClearCoatTest.gltf", {0.5f, 0.02f, 0.01f, 1}, false},  // a base colour factor
    {"OBJ/box_mat_with_spaces.obj", {0.2f, 0.2f, 0.2f, 1}, false},               // Kd, and no normals
    {"X/kwxport_test_cubewithvcolors.x", {0.588f, 0.588f, 0.588f, 1}, true},  // its material "bottom"
};

TEST(ConvertedSurfaceTest, MaterialColoursVertexColoursAndNormalsComeThrough) {
  for (const SurfaceSource& source : kSurfaces) {
    SCOPED_TRACE(source.path);
    const std::unique_ptr<Mesh> mesh = ConvertAndLoad(kTestModels + source.path, "surface");
    ASSERT_FALSE(mesh->mSubsets.empty());
    EXPECT_TRUE(std::any_of(mesh->mMaterials.begin(), mesh->mMaterials.end(), [&](const Material& material) {
      return std::equal(source.diffuse.begin(), source.diffuse.end(), material.diffuse,
                        [](float a, float b) { return std::fabs(a - b) < 1e-6f; });
    }));
    std::set<uint32_t> colours;
    for (const MeshSubset& subset : mesh->mSubsets) {
      EXPECT_EQ(mesh->HasVertexColours(subset), source.vertexColours);
      std::size_t normalOffset = 0, colourOffset = 0;
      for (const gfx::VertexElement& element : mesh->mDeclarationElements[subset.mVertexDecl]) {
        if (element.usage == 3) normalOffset = element.offset;   // NORMAL
        if (element.usage == 10) colourOffset = element.offset;  // COLOR
      }
      for (std::size_t v = 0; v < subset.mNumVertices; ++v) {
        EXPECT_NEAR(Vec3Length(VertexVector(subset, v, normalOffset)), 1.0f, 1e-4f) << "vertex " << v;
        uint32_t colour = 0;
        if (colourOffset) std::memcpy(&colour, subset.mVertexArray.data() + v * subset.mVertexStride + colourOffset, 4);
        colours.insert(colour);
      }
    }
    if (source.vertexColours) EXPECT_GT(colours.size(), 1u) << "the cube's corners differ in colour";
    EXPECT_EQ(TrianglesFacingAwayFromTheirNormals(*mesh), 0u);
  }
}

class ConvertedModelTest : public ::testing::TestWithParam<SourceModel> {};

TEST_P(ConvertedModelTest, LoadsBackWithTheSourcesTrianglesAndExtent) {
  const SourceModel& source = GetParam();
  const std::unique_ptr<Mesh> mesh = ConvertAndLoad(kTestModels + source.path, source.name);
  ASSERT_FALSE(mesh->mSubsets.empty());
  ExpectSourceTrianglesAndExtent(*mesh, kTestModels + source.path);
  EXPECT_EQ(mesh->IsSkinned(), source.skinned);
  EXPECT_EQ(mesh->mSkeleton != nullptr, source.skinned);
  EXPECT_EQ(!mesh->mAnimations.empty(), source.animated);
  for (const MeshSubset& subset : mesh->mSubsets) EXPECT_LE(subset.mNumVertices, 65535);
}

// The same count in the source as Assimp reads it, where front faces are counter-clockwise:
// (a, b, c) faces along (b - a) x (c - a) in its right-handed space too. Some files have a few
// normals that disagree with their triangles; conversion must keep exactly those.
std::size_t SourceTrianglesFacingAwayFromTheirNormals(const std::string& path) {
  Assimp::Importer importer;
  Convert::ConfigureImporter(importer);
  const aiScene* scene = importer.ReadFile(path, Convert::ImportFlags());
  if (!scene) {
    ADD_FAILURE() << importer.GetErrorString();
    return 0;
  }
  std::size_t away = 0;
  std::vector<const aiNode*> nodes = {scene->mRootNode};
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    for (unsigned c = 0; c < nodes[n]->mNumChildren; ++c) nodes.push_back(nodes[n]->mChildren[c]);
    for (unsigned i = 0; i < nodes[n]->mNumMeshes; ++i) {
      const aiMesh& mesh = *scene->mMeshes[nodes[n]->mMeshes[i]];
      for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        if (face.mNumIndices != 3) continue;
        const aiVector3D* v = mesh.mVertices;
        const unsigned* t = face.mIndices;
        const aiVector3D facing = (v[t[1]] - v[t[0]]) ^ (v[t[2]] - v[t[0]]);
        if (facing * (mesh.mNormals[t[0]] + mesh.mNormals[t[1]] + mesh.mNormals[t[2]]) < 0) ++away;
      }
    }
  }
  return away;
}

// Models whose normals come with the file, so their facing is the artist's, not derived from
// the winding being checked; the .x cubes are drawn by a mirroring node.
TEST(ConvertedModelFacingTest, TrianglesFaceTheSideTheSourceFacesThem) {
  for (const char* source : {"X/test_cube_text.x", "X/test_cube_binary.x", "X/kwxport_test_cubewithvcolors.x",
                             "FBX/box.fbx", "OBJ/box.obj"}) {
    SCOPED_TRACE(source);
    const std::unique_ptr<Mesh> mesh = ConvertAndLoad(kTestModels + source, "facing");
    ASSERT_FALSE(mesh->mSubsets.empty());
    std::size_t triangles = 0;
    for (const MeshSubset& subset : mesh->mSubsets) triangles += subset.mIndexArray.size() / 3;
    const std::size_t expected = SourceTrianglesFacingAwayFromTheirNormals(kTestModels + source);
    EXPECT_LT(2 * expected, triangles) << "most of the source's triangles agree with their normals";
    EXPECT_EQ(TrianglesFacingAwayFromTheirNormals(*mesh), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(AssimpTestModels, ConvertedModelTest, ::testing::ValuesIn(kSources),
                         [](const auto& info) { return std::string(info.param.name); });

Vector3 Transformed(const Vector3& v, const Matrix& m) { return Vec3TransformCoord(v, m); }

// Skinning each vertex with its bones in their bind pose must leave it where it is: the bind
// pose and the inverse binds are mirrored alike (a rotation mirrored wrongly moves vertices),
// and a scale taken out of one is taken out of the other.
void ExpectBindPoseIsRestMesh(const Mesh& mesh) {
  ASSERT_NE(mesh.mSkeleton, nullptr);
  const Skeleton& skeleton = *mesh.mSkeleton;
  std::vector<Matrix> skinning;
  for (const Bone& bone : skeleton.GetBones()) {
    Matrix bind = MatrixRotationQuaternion(bone.bindRotation);
    bind.m[3][0] = bone.bindTranslation.x, bind.m[3][1] = bone.bindTranslation.y, bind.m[3][2] = bone.bindTranslation.z;
    skinning.push_back(bone.inverseBindMatrix * bind);
  }
  ASSERT_EQ(mesh.mSubsets[0].mSkinned, 1);
  for (const MeshSubset& subset : mesh.mSubsets) {
    if (subset.mSkinned != 1) continue;
    ASSERT_EQ(subset.mVertexStride, 52);  // position, weights, indices, normal, texture coordinate
    for (std::size_t v = 0; v < subset.mNumVertices; ++v) {
      const uint8_t* vertex = subset.mVertexArray.data() + v * subset.mVertexStride;
      Vector3 rest;
      float weights[4];
      std::memcpy(&rest, vertex, 12);
      std::memcpy(weights, vertex + 12, 16);
      const uint8_t* blend = vertex + 28;
      Vector3 skinned;
      float sum = 0;
      for (int i = 0; i < 4; ++i) {
        // A palette, where the subset has one, names the skeleton bone of each blend index.
        const std::size_t bone = subset.mBonePalette.empty() ? blend[i] : subset.mBonePalette.at(blend[i]);
        ASSERT_LT(bone, skinning.size());
        skinned = skinned + Transformed(rest, skinning[bone]) * weights[i];
        sum += weights[i];
      }
      EXPECT_NEAR(sum, 1.0f, 1e-5f);
      const float tolerance = 1e-4f * std::max(1.0f, Vec3Length(rest));
      ASSERT_NEAR(skinned.x, rest.x, tolerance) << "vertex " << v;
      ASSERT_NEAR(skinned.y, rest.y, tolerance) << "vertex " << v;
      ASSERT_NEAR(skinned.z, rest.z, tolerance) << "vertex " << v;
    }
  }
  // One track per bone, each sorted by time and spanning the animation.
  for (const Animation& animation : mesh.mAnimations) {
    ASSERT_EQ(animation.tracks.size(), skeleton.GetBoneCount());
    for (const auto& track : animation.tracks) {
      ASSERT_FALSE(track.empty());
      EXPECT_TRUE(std::is_sorted(track.begin(), track.end(),
                                 [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; }));
      EXPECT_EQ(track.back().time, animation.duration);
    }
  }
}

// A node's transform at the first keys of its channel (its rest transform where it has none).
aiMatrix4x4 FirstKeyTransform(const aiNode* node, const aiAnimation& animation) {
  for (unsigned c = 0; c < animation.mNumChannels; ++c) {
    const aiNodeAnim& channel = *animation.mChannels[c];
    if (channel.mNodeName != node->mName) continue;
    aiVector3D scale, position;
    aiQuaternion rotation;
    node->mTransformation.Decompose(scale, rotation, position);
    if (channel.mNumScalingKeys) scale = channel.mScalingKeys[0].mValue;
    if (channel.mNumRotationKeys) rotation = channel.mRotationKeys[0].mValue;
    if (channel.mNumPositionKeys) position = channel.mPositionKeys[0].mValue;
    return aiMatrix4x4(scale, rotation, position);
  }
  return node->mTransformation;
}

// Where the first animation's first keys put each bone's origin in the model, as Assimp reads
// the source (z mirrored), against the pose the engine builds from the converted keys: each
// bone's key composed onto its parent's. Translations between bones must carry the scale the
// skeleton sits under.
void ExpectFirstKeysPlaceBonesAsTheSourceDoes(const Mesh& mesh, const std::string& source) {
  ASSERT_NE(mesh.mSkeleton, nullptr);
  ASSERT_FALSE(mesh.mAnimations.empty());
  Assimp::Importer importer;
  Convert::ConfigureImporter(importer);
  const aiScene* scene = importer.ReadFile(source, Convert::ImportFlags());
  ASSERT_NE(scene, nullptr);
  ASSERT_GT(scene->mNumAnimations, 0u);
  const Extent extent = LoadedExtent(mesh);
  float size = 0;
  for (int i = 0; i < 3; ++i) size = std::max(size, extent.max[i] - extent.min[i]);
  const Skeleton& skeleton = *mesh.mSkeleton;
  const Animation& animation = mesh.mAnimations[0];
  std::vector<Matrix> pose(skeleton.GetBoneCount());
  for (const Bone& bone : skeleton.GetBones()) {
    const AnimationKey& key = animation.tracks[bone.index][0];
    Matrix local = MatrixRotationQuaternion(key.rotation);
    local.m[3][0] = key.translation.x, local.m[3][1] = key.translation.y, local.m[3][2] = key.translation.z;
    pose[bone.index] = bone.parent == Skeleton::kNoParent ? local : local * pose[bone.parent];

    const aiNode* node = scene->mRootNode->FindNode(bone.name.c_str());
    ASSERT_NE(node, nullptr) << bone.name;
    aiMatrix4x4 global;
    for (const aiNode* up = node; up; up = up->mParent) global = FirstKeyTransform(up, *scene->mAnimations[0]) * global;
    const float tolerance = 1e-4f * std::max(1.0f, size);
    EXPECT_NEAR(pose[bone.index].m[3][0], global.a4, tolerance) << bone.name;
    EXPECT_NEAR(pose[bone.index].m[3][1], global.b4, tolerance) << bone.name;
    EXPECT_NEAR(pose[bone.index].m[3][2], -global.c4, tolerance) << bone.name;
  }
}

class ConvertedSkinnedModelTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ConvertedSkinnedModelTest, TheBindPoseIsTheRestMesh) {
  const std::unique_ptr<Mesh> mesh = ConvertAndLoad(kTestModels + GetParam(), "bind_pose");
  ExpectBindPoseIsRestMesh(*mesh);
}

INSTANTIATE_TEST_SUITE_P(AssimpTestModels, ConvertedSkinnedModelTest,
                         ::testing::Values("glTF2/simple_skin/simple_skin.gltf", "X/Testwuson.X",
                                           "FBX/animation_with_skeleton.fbx", "FBX/huesitos.fbx",
                                           "X/test_cube_text.x", "X/BCN_Epileptic.X"));

TEST(ConvertedAnimationTest, FirstKeysPlaceBonesAsTheSourceDoes) {
  for (const char* source : {"glTF2/simple_skin/simple_skin.gltf", "X/Testwuson.X", "FBX/animation_with_skeleton.fbx",
                             "FBX/huesitos.fbx"}) {
    SCOPED_TRACE(source);
    const std::unique_ptr<Mesh> mesh = ConvertAndLoad(kTestModels + source, "first_keys");
    ExpectFirstKeysPlaceBonesAsTheSourceDoes(*mesh, kTestModels + source);
  }
}

// The small skinned glTF from assimp-testmodels with its mesh node (the parent of the whole
// skeleton) given a scale: a uniform one an exporter writes, or a mirror.
std::string SimpleSkinUnder(const std::string& scale, const std::string& name) {
  const std::vector<unsigned char> bytes = ReadBytes(kTestModels + "glTF2/simple_skin/simple_skin.gltf");
  std::string text(bytes.begin(), bytes.end());
  const std::string anchor = "\"mesh\" : 0,";
  const std::size_t at = text.find(anchor);
  EXPECT_NE(at, std::string::npos);
  text.insert(at + anchor.size(), " \"scale\" : [ " + scale + " ],");
  const std::string path = FreshFolder(name + "_source") + "/" + name + ".gltf";
  FILE* file = std::fopen(path.c_str(), "wb");
  EXPECT_NE(file, nullptr);
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
  return path;
}

TEST(ConvertedAnimationTest, ASkeletonUnderAUniformScaleOrMirrorConverts) {
  const struct {
    const char* name;
    const char* scale;
  } cases[] = {{"hundredth", "0.01, 0.01, 0.01"}, {"mirror_z", "1.0, 1.0, -1.0"}, {"mirror_all", "-2.0, -2.0, -2.0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string source = SimpleSkinUnder(c.scale, c.name);
    const std::unique_ptr<Mesh> mesh = ConvertAndLoad(source, c.name);
    ASSERT_FALSE(mesh->mSubsets.empty());
    ExpectSourceTrianglesAndExtent(*mesh, source);
    ExpectBindPoseIsRestMesh(*mesh);
    ExpectFirstKeysPlaceBonesAsTheSourceDoes(*mesh, source);
  }
}

// Only translation and rotation are stored: a scale that differs between axes cannot be taken
// out, and the converter says so instead of writing a skeleton that tears the mesh.
TEST(ConvertedAnimationTest, ASkeletonScaledUnevenlyIsRefused) {
  const std::string source = SimpleSkinUnder("1.0, 2.0, 1.0", "uneven");
  const std::string folder = FreshFolder("uneven");
  const ConverterRun run = RunConverter({source, folder + "/uneven.model"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errorText.find(source + ": bone 'nodes[1]' has a scaled bind pose (scale 1, 2, 1)"), std::string::npos)
      << run.errorText;
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

}  // namespace
}  // namespace Nimbic::testing
