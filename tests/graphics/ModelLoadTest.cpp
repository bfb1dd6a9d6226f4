// Model files loaded into the Graphics manager on the recording device: what becomes of each
// chunk, the device buffers, the triangles handed to physics, texture requests and drawing
// with materials.
#include <gmock/gmock.h>

#include <array>
#include <cstring>

#include "GraphicsAssetLoads.h"
#include "ModelFixtures.h"
#include "RecordingGraphicsFixture.h"
#include "graphics/models/ModelFormat.h"

namespace Nimbic::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The texture's semantic is the material key DIFFUSE_TEXTURE under the "M_" prefix the drawing
// tests pass, so those tests can read the bound texture back through the constant
// M_DIFFUSE_TEXTURE.
const char* const kShader = R"(
float4x4 g_World : WORLD_MATRIX;
texture g_Tex : M_DIFFUSE_TEXTURE;
sampler2D g_Sampler = sampler_state { Texture = <g_Tex>; };
vertex_shader VS { layout(location = 0) in vec3 p; void main() { gl_Position = g_World * vec4(p, 1.0); } }
pixel_shader PS { out vec4 c; void main() { c = texture(g_Sampler, vec2(0.0)); } }
technique Plain { pass P0 { VertexShader = VS; PixelShader = PS; } }
)";

// A 1x1 white picture (uncompressed TGA): any texture a test needs loaded.
const std::vector<uint8_t> kPicture = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 32, 0x28, 0xFF, 0xFF, 0xFF, 0xFF};

// Copies a constant's bytes out as floats. The size is divided by sizeof(float), rounding down, so
// trailing bytes short of a whole float are dropped. It lets MATERIAL_DIFFUSE be compared with
// four-float colours.
std::vector<float> Floats(const Constant& constant) {
  std::vector<float> values(constant.GetSize() / sizeof(float));
  std::memcpy(values.data(), constant.GetData(), values.size() * sizeof(float));
  return values;
}

class ModelLoadTest : public RecordingGraphicsTest {
 protected:
  void LoadModel(const std::string& name, const std::vector<uint8_t>& bytes) {
    LoadGraphicsAsset(*mGraphics, "Model", name, bytes);
  }
  // Calls the Graphics manager's function registered as GetVertexIndexBuffers by name. Both
  // vectors go by reference, so results are appended to whatever the caller already holds.
  void GetTriangles(const std::string& name, std::vector<float>& positions, std::vector<uint32_t>& indices) {
    CallNamed<void(const std::string&, std::vector<float>&, std::vector<uint32_t>&)>(
        mEngine->GetManager("Graphics"), "GetVertexIndexBuffers", name, positions, indices);
  }
};

TEST_F(ModelLoadTest, StaticModelGetsBuffersPerSubsetAndKeepsItsData) {
  Start();
  // Clearing after Start leaves only the calls the load itself makes in the record.
  Device().ClearCalls();
  LoadModel("crate", Convert::WriteModelFile(StaticModel()));
  Mesh* mesh = mGraphics->FindMesh("crate");
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->mSubsets.size(), 2u);
  EXPECT_EQ(mesh->mSubsets[0].mNumVertices, 4);
  // 4 vertices × stride 20 = 80 bytes.
  EXPECT_EQ(mesh->mSubsets[0].mVertexArray.size(), 80u);
  EXPECT_THAT(mesh->mSubsets[1].mIndexArray, ElementsAre(0, 1, 2));
  EXPECT_FALSE(mesh->IsSkinned());
  // The one declaration is created once for both subsets. Buffers then come subset by subset: 80 =
  // 4 × 20 and 12 = 6 indices × 2 bytes for the quad, 60 = 3 × 20 and 6 = 3 × 2 for the triangle.
  // The texture request comes after every buffer. In the declaration the texture coordinate sits
  // at offset 12, right after the three position floats.
  EXPECT_THAT(Calls({"CreateVertexDeclaration", "CreateVertexBuffer", "CreateIndexBuffer", "AssetManager.Load"}),
              ElementsAre("CreateVertexDeclaration({0, 0, 2, 0, 0}, {0, 12, 1, 5, 0}) = VertexDeclaration",
                          "CreateVertexBuffer(80, 0x8, 1) = VertexBuffer",
                          "CreateIndexBuffer(12, 0x8, 101, 1) = IndexBuffer",
                          "CreateVertexBuffer(60, 0x8, 1) = VertexBuffer",
                          "CreateIndexBuffer(6, 0x8, 101, 1) = IndexBuffer",
                          "AssetManager.Load(Texture2D, crate.png, null, queued)"));
  EXPECT_EQ(CountLogged("rejected"), 0);
}

TEST_F(ModelLoadTest, TrianglesForPhysicsOffsetEachSubsetByThePositionsBeforeIt) {
  Start();
  LoadModel("crate", Convert::WriteModelFile(StaticModel()));
  std::vector<float> positions = {9, 9, 9};  // the caller's own data stays first
  std::vector<uint32_t> indices = {0};
  GetTriangles("crate", positions, indices);
  // Indices are offset by the vertices already in positions, counting the caller's one vertex. The
  // quad's 0,1,2,2,1,3 becomes 1,2,3,3,2,4, and the triangle's 0,1,2 becomes 5,6,7 (1 + 4 quad
  // vertices). The caller's leading 0 is kept.
  EXPECT_THAT(indices, ElementsAre(0, 1, 2, 3, 3, 2, 4, 5, 6, 7));
  // Only x, y, z of each vertex are appended and texture coordinates are dropped. The quad's
  // vertices come in the fixture's loop order: (0,0,2), (0,1,2), (1,0,2), (1,1,2).
  EXPECT_THAT(positions, ElementsAreArray<float>({9, 9, 9, 0, 0, 2, 0, 1, 2, 1, 0, 2, 1, 1, 2, 5, 0, 0, 6, 0, 0, 7,
                                                  1, 0}));
  // An unknown name appends nothing, to either vector.
  std::vector<float> none;
  std::vector<uint32_t> noIndices;
  GetTriangles("unknown", none, noIndices);
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(noIndices.empty());
}

TEST_F(ModelLoadTest, DeclarationsNumberUsagesPerChunkAndRecordThePosition) {
  Start();
  Convert::ModelFile model = StaticModel();
  // Usages are numbered within each declaration, so the two texture coordinates get indices 0 and
  // 1. Offsets add up element sizes: FLOAT2 8 and FLOAT3 12 give 0, 8, 20. The second declaration
  // gives 0, 16, 22, 30, so element type 13 takes 6 bytes.
  model.declarations = {{{kFloat2, kTexCoord}, {kFloat3, kPosition}, {kFloat2, kTexCoord}},
                        {{kFloat4, kTexCoord}, {13, kNormal}, {kFloat2, kTexCoord}, {kFloat3, kPosition}}};
  // Strides cover each layout: 8 + 12 + 8 = 28, and 44 is at least 16 + 6 + 8 + 12 = 42. Vertex
  // data is resized to count × stride so the size rule holds.
  model.subsets[0].stride = 28;
  model.subsets[0].vertices.resize(4 * 28);
  model.subsets[1].declaration = 1;
  model.subsets[1].stride = 44;
  model.subsets[1].vertices.resize(3 * 44);
  Device().ClearCalls();
  LoadModel("layouts", Convert::WriteModelFile(model));
  EXPECT_THAT(Calls({"CreateVertexDeclaration"}),
              ElementsAre("CreateVertexDeclaration({0, 0, 1, 5, 0}, {0, 8, 2, 0, 0}, {0, 20, 1, 5, 1}) = "
                          "VertexDeclaration",
                          "CreateVertexDeclaration({0, 0, 3, 5, 0}, {0, 16, 13, 3, 0}, {0, 22, 1, 5, 1}, "
                          "{0, 30, 2, 0, 0}) = VertexDeclaration"));
  // Each declaration's POSITION offset is recorded: 8 for the first layout and 30 for the second.
  EXPECT_THAT(mGraphics->FindMesh("layouts")->mPositionOffsets, ElementsAre(8, 30));
}

TEST_F(ModelLoadTest, UnknownChunksAreSkippedAndZeroChunksGiveAnEmptyMesh) {
  Start();
  std::vector<uint8_t> file = Convert::WriteModelFile(StaticModel());
  // The first chunk (the material) becomes one nobody reads: the subsets then name a missing
  // material, so add a second material first.
  Convert::ModelFile model = StaticModel();
  model.materials.insert(model.materials.begin(), Convert::ModelMaterial{{{"X", "ignored.png"}}, {}});
  file = Convert::WriteModelFile(model);
  // The first chunk header after the 52-byte file header gets an unknown type, so that chunk is
  // skipped. The mesh's first material is then the one naming crate.png.
  Poke<uint32_t>(file, 52, 0x12345678u);
  LoadModel("skipped", file);
  ASSERT_EQ(mGraphics->FindMesh("skipped")->mSubsets.size(), 2u);
  EXPECT_EQ(mGraphics->FindMesh("skipped")->mMaterials[0].textures[0].textureName, "crate.png");

  // A bare 52-byte header carrying only the magic has no chunks. It loads as an empty mesh rather
  // than being rejected.
  std::vector<uint8_t> empty(52, 0);
  Poke<uint32_t>(empty, 0, ModelFormat::kMagic);
  LoadModel("empty", empty);
  ASSERT_NE(mGraphics->FindMesh("empty"), nullptr);
  EXPECT_TRUE(mGraphics->FindMesh("empty")->mSubsets.empty());
  EXPECT_EQ(CountLogged("rejected"), 0);
}

TEST_F(ModelLoadTest, SkinnedModelBuildsItsSkeletonAndAnimations) {
  Start();
  Convert::ModelFile model = SkinnedModel();
  model.bones.push_back(model.bones[1]);  // a repeated name maps to its last bone
  // The copy hangs under bone 1, making the chain 0 → 1 → 2.
  model.bones[2].parent = 1;
  // A third track keeps the track count equal to the three bones, which the loader checks.
  model.animations[0].tracks.push_back({});
  model.animations.push_back(model.animations[0]);
  model.animations[1].duration = 5;  // a repeated animation name keeps the first
  LoadModel("skinned", Convert::WriteModelFile(model));
  const Mesh& mesh = *mGraphics->FindMesh("skinned");
  ASSERT_NE(mesh.mSkeleton, nullptr);
  EXPECT_TRUE(mesh.IsSkinned());
  const Skeleton& skeleton = *mesh.mSkeleton;
  ASSERT_EQ(skeleton.GetBoneCount(), 3u);
  EXPECT_THAT(skeleton.GetRootBones(), ElementsAre(0));
  EXPECT_THAT(skeleton.GetBone(0).children, ElementsAre(1));
  EXPECT_THAT(skeleton.GetBone(1).children, ElementsAre(2));
  EXPECT_EQ(skeleton.GetBone(2).index, 2u);
  // Bone 2 has the same name as bone 1, and the lookup returns 2.
  EXPECT_EQ(skeleton.FindBone("child"), 2);
  EXPECT_EQ(skeleton.FindBone("nobody"), -1);
  EXPECT_EQ(skeleton.GetBone(1).bindTranslation.y, 1.0f);
  // The inverse bind translation sits in row 3, so y is moved by −1 in the row-vector convention
  // the script operators also use.
  EXPECT_EQ(skeleton.GetBone(1).inverseBindMatrix.m[3][1], -1.0f);
  EXPECT_EQ(skeleton.GetBone(1).inverseBindMatrix.m[1][1], 1.0f);
  ASSERT_EQ(mesh.mAnimations.size(), 1u);
  const Animation* wave = mesh.FindAnimation("wave");
  ASSERT_NE(wave, nullptr);
  EXPECT_EQ(wave->duration, 1.0f);
  ASSERT_EQ(wave->tracks.size(), 3u);
  ASSERT_EQ(wave->tracks[0].size(), 2u);
  EXPECT_EQ(wave->tracks[0][1].time, 1.0f);
  EXPECT_EQ(wave->tracks[0][1].translation.x, 2.0f);
  // A key that sets no rotation loads with w = 1.
  EXPECT_EQ(wave->tracks[0][1].rotation.w, 1.0f);
  EXPECT_EQ(mesh.FindAnimation("run"), nullptr);
}

TEST_F(ModelLoadTest, DrawingWithMaterialsBindsEachTextureUnderThePrefix) {
  Start();
  LoadGraphicsShader(*mGraphics, "plain", kShader);
  mGraphics->SetShader("plain");
  LoadModel("crate", Convert::WriteModelFile(StaticModel()));
  LoadGraphicsAsset(*mGraphics, "Texture2D", "crate.png", kPicture);
  LoadGraphicsAsset(*mGraphics, "Texture2D", "metal.png", kPicture);
  mGraphics->SetMeshWithMaterials("crate", "M_");
  // A replacement for a texture the mesh does not use changes nothing in this draw.
  mGraphics->SetReplacementTexture("other.png", "x.png");
  Device().ClearCalls();
  mGraphics->Draw();
  const Constant* texture = mGraphics->GetConstant("M_DIFFUSE_TEXTURE");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetTextureName(), "crate.png");
  // Both subsets share stride 20. The quad draws 4 vertices as 2 triangles and the triangle 3
  // vertices as 1.
  EXPECT_THAT(Calls({"SetStreamSource", "DrawIndexed"}),
              ElementsAre("SetStreamSource(0, VertexBuffer, 0, 20)", "DrawIndexedPrimitive(4, 0, 0, 4, 0, 2)",
                          "SetStreamSource(0, VertexBuffer, 0, 20)", "DrawIndexedPrimitive(4, 0, 0, 3, 0, 1)"));
  // Once crate.png is replaced, the next subset draw binds metal.png in its place.
  mGraphics->SetReplacementTexture("crate.png", "metal.png");
  mGraphics->DrawSubset(1);
  EXPECT_EQ(mGraphics->GetConstant("M_DIFFUSE_TEXTURE")->GetTextureName(), "metal.png");
}

// A subset binds its own diffuse texture or a white one, never one left from an earlier draw,
// and its material's colour (white for a file without colours).
TEST_F(ModelLoadTest, ADiffuseTextureAbsentOrMissingBindsWhiteAndTheMaterialColour) {
  Start();
  LoadGraphicsShader(*mGraphics, "plain", kShader);
  mGraphics->SetShader("plain");
  Convert::ModelFile model = StaticModel();
  // gone.png is never loaded, so this material's texture is missing.
  model.materials[0].textures[0].second = "gone.png";
  model.materials[0].diffuse = std::array<float, 4>{0.5f, 0.25f, 1.0f, 0.75f};
  // The second material has only a normal texture, so no diffuse texture at all.
  model.materials.push_back({{{"NORMAL_TEXTURE", "bumps.png"}}, std::array<float, 4>{0, 1, 0, 1}});
  model.subsets[1].material = 1;
  LoadModel("colours", Convert::WriteModelFile(model));
  LoadModel("crate", Convert::WriteModelFile(StaticModel()));
  LoadGraphicsAsset(*mGraphics, "Texture2D", "crate.png", kPicture);
  const Mesh& mesh = *mGraphics->FindMesh("colours");
  EXPECT_THAT(mesh.mMaterials[0].diffuse, ElementsAre(0.5f, 0.25f, 1.0f, 0.75f));
  // A file without colours gives white.
  EXPECT_THAT(mGraphics->FindMesh("crate")->mMaterials[0].diffuse, ElementsAre(1, 1, 1, 1));

  struct Case {
    const char* mesh;
    int subset;
    const char* texture;
    std::vector<float> colour;
  };
  // The cases alternate between meshes, so a texture or colour left from the previous draw would
  // show up in the next case.
  const Case cases[] = {
      {"crate", 0, "crate.png", {1, 1, 1, 1}},
      {"colours", 0, "$white$", {0.5f, 0.25f, 1.0f, 0.75f}},  // its texture was never loaded
      {"crate", 1, "crate.png", {1, 1, 1, 1}},
      {"colours", 1, "$white$", {0, 1, 0, 1}},  // no diffuse texture at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mesh) + " subset " + std::to_string(c.subset));
    mGraphics->SetMeshWithMaterials(c.mesh, "M_");
    mGraphics->DrawSubset(c.subset);
    EXPECT_EQ(mGraphics->GetConstant("M_DIFFUSE_TEXTURE")->GetTextureName(), c.texture);
    EXPECT_EQ(Floats(*mGraphics->GetConstant("MATERIAL_DIFFUSE")), c.colour);
  }
  // The normal texture is still bound from the last case, the colours mesh's subset 1.
  EXPECT_EQ(mGraphics->GetConstant("M_NORMAL_TEXTURE")->GetTextureName(), "bumps.png");
  // Without materials a draw is not tinted by the last material drawn.
  mGraphics->SetMesh("colours");
  mGraphics->DrawSubset(0);
  EXPECT_EQ(Floats(*mGraphics->GetConstant("MATERIAL_DIFFUSE")), (std::vector<float>{1, 1, 1, 1}));
  // Only one "unknown texture" message is logged for gone.png in all of this.
  EXPECT_EQ(CountLogged("Unknown texture 'gone.png'"), 1);
}

TEST_F(ModelLoadTest, TheFirstModelOfANameStays) {
  Start();
  LoadModel("crate", Convert::WriteModelFile(StaticModel()));
  LoadModel("crate", Convert::WriteModelFile(SkinnedModel()));
  EXPECT_FALSE(mGraphics->FindMesh("crate")->IsSkinned());
}

}  // namespace
}  // namespace Nimbic::testing
