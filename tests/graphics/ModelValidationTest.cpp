// A model file is outside input. Each rule the loader enforces is one row: a well-formed
// model broken in one way must be rejected with one message and leave an empty mesh under its
// name, with nothing made on the device and no triangles for physics.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "GraphicsAssetLoads.h"
#include "ModelFixtures.h"
#include "RecordingGraphicsFixture.h"
#include "graphics/models/ModelFormat.h"

namespace Nimbic::testing {
namespace {

using Convert::ModelFile;
using Bytes = std::vector<uint8_t>;

// One row of the table. The rule labels the trace. The file builder makes fresh bytes on each
// call. The problem is a fragment the rejection message must contain.
struct CorruptModel {
  const char* rule;
  std::function<Bytes()> file;
  // What the rejection message names.
  const char* problem;
};

// Builds the static fixture, applies one change and writes it. The row then differs from a file
// that loads only by that change.
Bytes Static(const std::function<void(ModelFile&)>& change) {
  ModelFile model = StaticModel();
  change(model);
  return Convert::WriteModelFile(model);
}

// The same as Static, starting from the skinned fixture.
Bytes Skinned(const std::function<void(ModelFile&)>& change) {
  ModelFile model = SkinnedModel();
  change(model);
  return Convert::WriteModelFile(model);
}

// A well-formed static file with a field patched at an offset into the nth chunk of a type.
template <class T>
Bytes Patched(Bytes file, uint32_t type, std::size_t offset, T value) {
  // ChunkDataOffset finds the first chunk of the given type, and the value is written offset bytes
  // into its data. It returns 0 when no chunk of that type exists, which would patch the header
  // instead.
  Poke(file, ChunkDataOffset(file, type) + offset, value);
  return file;
}

using namespace ModelFormat;

// Each row breaks exactly one rule. The others are kept, for example by resizing vertex data to
// count × stride, so the expected message is the only one that can fire.
const CorruptModel kCorruptModels[] = {
    {"an index at the vertex count", [] { return Static([](ModelFile& m) { m.subsets[1].indices = {0, 1, 3}; }); },
     "an index is at or past its subset's vertex count"},
    {"a declaration index out of range", [] { return Static([](ModelFile& m) { m.subsets[0].declaration = 1; }); },
     "names a vertex declaration that is not there"},
    {"a material index out of range", [] { return Static([](ModelFile& m) { m.subsets[1].material = 1; }); },
     "names a material that is not there"},
    {"vertex data shorter than count x stride",
     [] { return Static([](ModelFile& m) { m.subsets[1].vertices.resize(50); }); },
     "the vertex data does not fit its vertex count and stride"},
    {"a stride smaller than its declaration",
     [] {
       return Static([](ModelFile& m) {
         // A stride of 16 is below the 20 bytes of FLOAT3 + FLOAT2. The data is cut to 4 × 16 = 64
         // bytes so only the stride rule fails.
         m.subsets[0].stride = 16;
         m.subsets[0].vertices.resize(64);
       });
     },
     "vertex stride is smaller than its declaration"},
    {"a POSITION offset + 12 past the stride",
     [] {
       return Static([](ModelFile& m) {
         // The position starts at offset 8. The 12 bytes it is checked for end at 20, past the
         // stride of 12, though the declaration itself fits in 12.
         m.declarations[0] = {{kFloat2, kTexCoord}, {0 /* FLOAT1 */, kPosition}};
         for (auto& s : m.subsets) {
           s.stride = 12;
           s.vertices.resize(s.vertexCount * 12u);
         }
       });
     },
     "position lies past the end of its vertex"},
    {"no POSITION and a stride under 12",
     [] {
       return Static([](ModelFile& m) {
         // With no POSITION, the check takes 12 bytes from offset 0, which is past the stride of
         // 8.
         m.declarations[0] = {{kFloat2, kTexCoord}};
         for (auto& s : m.subsets) {
           s.stride = 8;
           s.vertices.resize(s.vertexCount * 8u);
         }
       });
     },
     "position lies past the end of its vertex"},
    {"an index count not a multiple of 3",
     [] { return Static([](ModelFile& m) { m.subsets[0].indices = {0, 1, 2, 3}; }); }, "not a multiple of 3"},
    {"a bone's parent after it", [] { return Skinned([](ModelFile& m) { m.bones[0].parent = 1; }); },
     "a bone's parent does not come before it"},
    {"a bone its own parent", [] { return Skinned([](ModelFile& m) { m.bones[1].parent = 1; }); },
     "a bone's parent does not come before it"},
    {"fewer tracks than bones", [] { return Skinned([](ModelFile& m) { m.animations[0].tracks.pop_back(); }); },
     "track count differs from the bone count"},
    {"more tracks than bones", [] { return Skinned([](ModelFile& m) { m.animations[0].tracks.emplace_back(); }); },
     "track count differs from the bone count"},
    {"a blend index at the bone count",
     [] { return Skinned([](ModelFile& m) { m.subsets[0].vertices[2 * 32 + 28 + 1] = 2; }); },
     "blend index is at or past the bone count"},
    {"a bone palette naming a bone past the skeleton",
     [] { return Skinned([](ModelFile& m) { m.subsets[0].bonePalette = {0, 2}; }); },
     "a bone palette names a bone at or past the bone count"},
    {"a blend index past its bone palette",
     [] { return Skinned([](ModelFile& m) { m.subsets[0].bonePalette = {1}; }); },
     "blend index is at or past its bone palette's size"},
    {"a bone palette of 51 bones",
     [] { return Skinned([](ModelFile& m) { m.subsets[0].bonePalette.assign(51, 0); }); },
     "a bone palette holds no bones or more than 50"},
    {"a bone palette for a static subset",
     [] {
       // The skinned fixture gets a static subset with its own declaration. A palette on that
       // static subset is what this row breaks.
       ModelFile model = SkinnedModel();
       model.subsets.push_back(StaticModel().subsets[0]);
       model.declarations.push_back(StaticModel().declarations[0]);
       model.subsets[1].declaration = 1;
       model.subsets[1].bonePalette = {0};
       return Convert::WriteModelFile(model);
     },
     "a bone palette belongs to a subset that is not skinned"},
    {"a bone palette naming a subset not yet read",
     [] {
       Bytes file = Skinned([](ModelFile& m) { m.subsets[0].bonePalette = {0, 1}; });
       // The palette chunk's leading 16-bit field becomes 1, but the file holds only subset 0.
       Poke<uint16_t>(file, ChunkDataOffset(file, kBonePaletteChunk), 1);
       return file;
     },
     "a bone palette names a subset not read before it"},
    {"a blend index past 50 without a palette",
     [] {
       return Skinned([](ModelFile& m) {
         // 58 extra bones bring the skeleton to 60, so index 55 stays under the bone count. Tracks
         // are resized to match. Offset 28 = 12 + 16 is vertex 2's first blend index byte in
         // stride 32.
         for (int b = 2; b < 60; ++b) m.bones.push_back({"extra" + std::to_string(b), 0});
         m.animations[0].tracks.resize(m.bones.size());
         m.subsets[0].vertices[2 * 32 + 28] = 55;
       });
     },
     "past the 50 bones one draw holds"},
    {"a material colour naming a material not yet read",
     [] {
       // A colour makes the file carry a colour chunk. Its leading 16-bit field becomes 1, while
       // only material 0 exists.
       Bytes file = Static([](ModelFile& m) { m.materials[0].diffuse = std::array<float, 4>{1, 0, 0, 1}; });
       Poke<uint16_t>(file, ChunkDataOffset(file, kMaterialColourChunk), 1);
       return file;
     },
     "a material colour names a material not read before it"},
    {"a skeleton before any skinned subset", [] { return Skinned([](ModelFile& m) { m.subsets[0].skinned = 0; }); },
     "a skeleton comes before any skinned subset"},
    {"an animation before any skinned subset",
     [] {
       return Skinned([](ModelFile& m) {
         // With no skinned subset, the skeleton is the first chunk that needs one.
         m.subsets[0].skinned = 0;
         // With no bones, the animation is the first such chunk.
         m.bones.clear();
       });
     },
     "an animation comes before any skinned subset"},
    {"a wrong magic",
     [] {
       Bytes file = Convert::WriteModelFile(StaticModel());
       // Any magic other than kMagic is refused before chunks are read.
       Poke<uint32_t>(file, 0, 0x4D474E46u);
       return file;
     },
     "not a model file"},
    {"a file cut inside a chunk",
     [] {
       Bytes file = Convert::WriteModelFile(StaticModel());
       // With 7 bytes cut from the end, the last chunk's size reaches past the file.
       file.resize(file.size() - 7);
       return file;
     },
     "the file ends inside a chunk"},
    {"more material entries than the chunk holds",
     [] { return Patched<uint16_t>(Convert::WriteModelFile(StaticModel()), kMaterialChunk, 0, 2); },
     "cut short"},
    {"a declaration without its end marker",
     [] {
       Bytes file = Convert::WriteModelFile(StaticModel());
       // The end marker's type word becomes another element, and the chunk ends mid-pair.
       Poke<uint32_t>(file, ChunkDataOffset(file, kDeclarationChunk) + 16, kFloat2);
       // A chunk's size field sits 44 bytes before its data: the header is 48 bytes with the size
       // at +4. Twenty bytes hold two 8-byte pairs and a lone type word.
       Poke<uint32_t>(file, ChunkDataOffset(file, kDeclarationChunk) - 44, 20);
       return file;
     },
     "cut short"},
    {"4 billion indices", [] { return Patched<uint32_t>(Convert::WriteModelFile(StaticModel()), kSubsetChunk, 8, 0xFFFFFFFFu); },
     "cut short"},
    {"65535 vertices of 65535 bytes",
     [] {
       return Static([](ModelFile& m) {
         // 65535 × 65535 = 4294836225 bytes, far beyond the quad's 80 bytes of data.
         m.subsets[0].vertexCount = 0xFFFF;
         m.subsets[0].stride = 0xFFFF;
       });
     },
     "the vertex data does not fit its vertex count and stride"},
    {"4 billion bones", [] { return Patched<uint32_t>(Convert::WriteModelFile(SkinnedModel()), kSkeletonChunk, 0, 0xFFFFFFFFu); },
     "cut short"},
    {"4 billion tracks",
     [] { return Patched<uint32_t>(Convert::WriteModelFile(SkinnedModel()), kAnimationChunk, 4, 0xFFFFFFFFu); },
     "cut short"},
    {"4 billion keys",
     [] {
       // duration, track count, "wave\0", then the first track's key count.
       return Patched<uint32_t>(Convert::WriteModelFile(SkinnedModel()), kAnimationChunk, 13, 0xFFFFFFFFu);
     },
     "cut short"},
    {"a bone cut inside its fields",
     [] {
       Bytes file = Convert::WriteModelFile(SkinnedModel());
       // A size of 29 covers the bone count word, "root" and its terminator, and 20 bytes, which
       // cuts the first bone inside its fields.
       Poke<uint32_t>(file, ChunkDataOffset(file, kSkeletonChunk) - 44, 4 + 5 + 20);
       return file;
     },
     "cut short"},
    {"an element type the device does not know",
     [] { return Static([](ModelFile& m) { m.declarations[0].push_back({0x105, kTexCoord}); }); },
     "type or usage the device does not know"},
    {"a texture outside the textures folder",
     [] { return Static([](ModelFile& m) { m.materials[0].textures[0].second = "../../scripts/GameStart.lua"; }); },
     "outside the textures folder"},
    {"an absolute texture path",
     [] { return Static([](ModelFile& m) { m.materials[0].textures[0].second = "/etc/passwd"; }); },
     "outside the textures folder"},
};

class ModelValidationTest : public RecordingGraphicsTest {};

TEST_F(ModelValidationTest, EachBrokenRuleRejectsTheModelAsAnEmptyMesh) {
  Start();
  int row = 0;
  for (const CorruptModel& corrupt : kCorruptModels) {
    SCOPED_TRACE(corrupt.rule);
    // Each row gets its own name. A second load under a used name would keep the first mesh, as
    // TheFirstModelOfANameStays shows.
    const std::string name = "corrupt" + std::to_string(row++);
    // The log and the call record are cleared per row, so the one-message and no-call checks see
    // only this row.
    mLog.clear();
    Device().ClearCalls();
    LoadGraphicsAsset(*mGraphics, "Model", name, corrupt.file());
    const Mesh* mesh = mGraphics->FindMesh(name);
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->mSubsets.empty());
    EXPECT_TRUE(mesh->mMaterials.empty());
    EXPECT_EQ(mesh->mSkeleton, nullptr);
    EXPECT_TRUE(mesh->mAnimations.empty());
    ASSERT_EQ(mLog.size(), 1u);
    EXPECT_NE(mLog[0].find("Graphics error: The model '" + name + "' was rejected: "), std::string::npos) << mLog[0];
    EXPECT_NE(mLog[0].find(corrupt.problem), std::string::npos) << mLog[0];
    EXPECT_TRUE(Calls().empty()) << "nothing reaches the device or the asset manager";
    std::vector<float> positions;
    std::vector<uint32_t> indices;
    // A rejected mesh also gives physics no triangles.
    mGraphics->GetVertexIndexBuffers(name, positions, indices);
    EXPECT_TRUE(positions.empty());
  }
}

TEST_F(ModelValidationTest, TheUnbrokenFixturesLoad) {
  Start();
  // Skinned subsets share the mesh's one skeleton; each may name its bones through a palette.
  ModelFile twoSkinned = SkinnedModel();
  twoSkinned.subsets.push_back(twoSkinned.subsets[0]);
  // Both subsets use the one skeleton. The copy's palette {1, 0} has size 2, so blend indices 0
  // and 1 stay within it.
  twoSkinned.subsets[1].bonePalette = {1, 0};
  LoadGraphicsAsset(*mGraphics, "Model", "two skinned", Convert::WriteModelFile(twoSkinned));
  const Mesh& mesh = *mGraphics->FindMesh("two skinned");
  ASSERT_EQ(mesh.mSubsets.size(), 2u);
  // The original subset keeps no palette, and its blend indices name skeleton bones directly.
  EXPECT_TRUE(mesh.mSubsets[0].mBonePalette.empty());
  EXPECT_EQ(mesh.mSubsets[1].mBonePalette, (std::vector<uint16_t>{1, 0}));
  LoadGraphicsAsset(*mGraphics, "Model", "static", Convert::WriteModelFile(StaticModel()));
  LoadGraphicsAsset(*mGraphics, "Model", "skinned", Convert::WriteModelFile(SkinnedModel()));
  EXPECT_EQ(mGraphics->FindMesh("static")->mSubsets.size(), 2u);
  EXPECT_EQ(mGraphics->FindMesh("skinned")->mSubsets.size(), 1u);
  EXPECT_EQ(CountLogged("rejected"), 0);
}

}  // namespace
}  // namespace Nimbic::testing
