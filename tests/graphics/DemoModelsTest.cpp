// The demo game's own models, converted by the build and loaded through the real asset manager
// as the game loads them: the level has the documented floor, wall, ramp, platform and blocks,
// for drawing and as a static mesh for physics; the walker is a skinned figure whose "Walk" and
// "Idle" animations, looked up by name, move its limbs and loop without a jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <fstream>

#include "FakeManagers.h"
#include "assets/AssetManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "gfx/RecordingAdapter.h"
#include "graphics/GraphicsManager.h"
#include "graphics/animation/AN_AnimateAuto.h"
#include "physics/PhysicsManager.h"
#include "physics/PhysicsStaticMesh.h"
#include "scripting/Scripting.h"

namespace Nimbic::testing {
namespace {

// An engine with the managers a model needs: assets, graphics on the recording device and
// physics; every log line is kept.
class DemoModelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLogForTesting();
    AddLogListener([](const char* message, void* user) { *static_cast<std::string*>(user) += message; }, &mLog);
    const std::string pipeline = ::testing::TempDir() + "demo_models_pipeline.lua";
    std::ofstream(pipeline) << "-- draws nothing\n";
    const EventSink ignore = [](const std::string&) {};
    mEngine.AddManager("AssetManager", std::make_unique<AssetManager>());
    mEngine.AddManager("Window", std::make_unique<FakeWindow>(ignore));
    mEngine.AddManager("Graphics", std::make_unique<Graphics>(std::make_unique<gfx::RecordingAdapter>(), pipeline));
    mEngine.AddManager("Physics", std::make_unique<Physics>());
    const char* names[] = {"AssetManager", "Window", "Graphics", "Physics"};
    for (const char* name : names) mEngine.GetManager(name).RegisterFunctions();
    for (const char* name : names) mEngine.GetManager(name).BindScript();
    for (const char* name : names) mEngine.GetManager(name).Initialize();
  }
  void TearDown() override { ResetLogForTesting(); }

  // Loads a model of the demo as a script's AssetManager:Load would, blocking.
  Mesh* LoadModel(const char* name) {
    Manager& assets = mEngine.GetManager("AssetManager");
    EXPECT_TRUE((CallNamed<LoadCall>(assets, "Load", "Model", name, nullptr, true)));
    return graphics().FindMesh(name);
  }
  Graphics& graphics() { return static_cast<Graphics&>(mEngine.GetManager("Graphics")); }

  std::string mLog;
  const char* mArgv[1] = {"nimbic"};
  Engine mEngine{1, mArgv};
};

struct Box {
  Vector3 min{FLT_MAX, FLT_MAX, FLT_MAX};
  Vector3 max{-FLT_MAX, -FLT_MAX, -FLT_MAX};
  void Add(const Vector3& p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
  }
};

TEST_F(DemoModelsTest, TheLevelHasItsDocumentedShapeForDrawingAndForPhysics) {
  Mesh* level = LoadModel("level.model");
  ASSERT_NE(level, nullptr);
  ASSERT_FALSE(level->mSubsets.empty());
  EXPECT_FALSE(level->IsSkinned());
  // Its texture came with it.
  EXPECT_NE(graphics().FindTextureRecord("level_tiles.png"), nullptr);

  std::vector<float> positions;
  std::vector<uint32_t> indices;
  level->AppendTriangles(positions, indices);
  Box extent;
  for (std::size_t i = 0; i + 2 < positions.size(); i += 3) extent.Add({positions[i], positions[i + 1], positions[i + 2]});
  // The floor spans 40 x 40 around the origin at y = 0; the blocks are the highest thing.
  EXPECT_FLOAT_EQ(extent.min.x, -20.0f);
  EXPECT_FLOAT_EQ(extent.max.x, 20.0f);
  EXPECT_FLOAT_EQ(extent.min.z, -20.0f);
  EXPECT_FLOAT_EQ(extent.max.z, 20.0f);
  EXPECT_FLOAT_EQ(extent.min.y, 0.0f);
  EXPECT_FLOAT_EQ(extent.max.y, 2.0f);

  // Rays straight down from y = 5 land on the documented surfaces, z as the engine sees it.
  Object holder;
  PhysicsStaticMesh physics(&holder, "level.model");
  struct Drop {
    const char* what;
    float x, z, height;
  };
  const Drop drops[] = {
      {"floor at the origin", 0, 0, 0},
      {"floor beside the ramp", 14, 8, 0},
      {"floor in the far corner", -18, -18, 0},
      {"north wall", 0, 19.75f, 1},
      {"south wall", 0, -19.75f, 1},
      {"east wall", 19.75f, 0, 1},
      {"west wall", -19.75f, 0, 1},
      {"platform", 15.75f, 15.75f, 1.5f},
      {"platform's inner corner", 12.25f, 12.25f, 1.5f},
      {"ramp's foot", 17.5f, 4.5f, 1.5f * 0.5f / 8},
      {"ramp half way up", 17.5f, 8, 0.75f},
      {"block (-6, -6)", -6, -6, 2},
      {"block (7, -9)", 7, -9, 2},
      {"block (-9, 7)", -9, 7, 2},
      {"block (3, 9)", 3, 9, 2},
  };
  for (const Drop& drop : drops) {
    EXPECT_NEAR(physics.RayIntersect(Vector3(drop.x, 5, drop.z), Vector3(0, -1, 0)), 5.0f - drop.height, 1e-4f)
        << drop.what;
  }
  EXPECT_EQ(mLog.find("rror"), std::string::npos) << mLog;
}

// The walker's vertices with their skinning influences, read the way the shader reads them.
struct SkinnedVertex {
  Vector3 position;
  float weights[4];
  uint8_t bones[4];
};

std::vector<SkinnedVertex> SkinnedVertices(const Mesh& mesh) {
  std::vector<SkinnedVertex> vertices;
  for (const MeshSubset& subset : mesh.mSubsets) {
    if (!subset.mSkinned) continue;
    std::size_t weights = 0, bones = 0;
    for (const gfx::VertexElement& element : mesh.mDeclarationElements[subset.mVertexDecl]) {
      if (element.usage == 1) weights = element.offset;  // BLENDWEIGHT
      if (element.usage == 2) bones = element.offset;    // BLENDINDICES
    }
    for (std::size_t v = 0; v < subset.mNumVertices; ++v) {
      const uint8_t* bytes = subset.mVertexArray.data() + v * subset.mVertexStride;
      SkinnedVertex vertex;
      std::memcpy(&vertex.position, bytes, 12);
      std::memcpy(vertex.weights, bytes + weights, 16);
      std::memcpy(vertex.bones, bytes + bones, 4);
      vertices.push_back(vertex);
    }
  }
  return vertices;
}

// Where the skinning matrices put a vertex: the weighted sum of its bones' 4x3 transforms.
Vector3 Skin(const SkinnedVertex& v, const std::vector<SkinningMatrix>& skinning) {
  Vector3 out(0, 0, 0);
  for (int i = 0; i < 4; ++i) {
    if (v.weights[i] == 0) continue;
    const auto& m = skinning.at(v.bones[i]).m;
    const Vector3& p = v.position;
    const Vector3 moved(p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
                        p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
                        p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]);
    out = out + moved * v.weights[i];
  }
  return out;
}

TEST_F(DemoModelsTest, TheWalkerWalksAndIdlesByNameAndStandsOnTheFloorFacingPlusZ) {
  Mesh* walker = LoadModel("walker.model");
  ASSERT_NE(walker, nullptr);
  ASSERT_TRUE(walker->IsSkinned());
  ASSERT_NE(walker->mSkeleton, nullptr);
  const Skeleton& skeleton = *walker->mSkeleton;
  EXPECT_GT(skeleton.GetBoneCount(), 6u);
  EXPECT_LE(skeleton.GetBoneCount(), 50u);  // the size of the shader's bone matrix array
  EXPECT_NE(graphics().FindTextureRecord("walker_skin.png"), nullptr);
  const Animation* walk = walker->FindAnimation("Walk");
  const Animation* idle = walker->FindAnimation("Idle");
  ASSERT_NE(walk, nullptr);
  ASSERT_NE(idle, nullptr);
  EXPECT_FLOAT_EQ(walk->duration, 1.0f);
  EXPECT_FLOAT_EQ(idle->duration, 2.0f);

  const std::vector<SkinnedVertex> vertices = SkinnedVertices(*walker);
  ASSERT_FALSE(vertices.empty());
  // Some vertices are shared between two bones, so the joints bend the skin.
  EXPECT_GT(std::count_if(vertices.begin(), vertices.end(), [](const SkinnedVertex& v) { return v.weights[1] > 0; }), 0);

  // In the rest pose it stands on y = 0, 1.8 tall, and its feet point along +z.
  Box rest, soles;
  for (const SkinnedVertex& v : vertices) {
    rest.Add(v.position);
    if (v.position.y == 0) soles.Add(v.position);
  }
  EXPECT_NEAR(rest.min.y, 0.0f, 1e-5f);
  EXPECT_NEAR(rest.max.y, 1.8f, 1e-5f);
  EXPECT_GT(soles.max.z, 0.15f);
  EXPECT_LT(soles.min.z, 0.0f);
  EXPECT_GT(soles.max.z, -2 * soles.min.z);

  // Vertices of each shin and foot, by their first bone.
  const int leftShin = skeleton.FindBone("LowerLeg.L"), rightShin = skeleton.FindBone("LowerLeg.R");
  ASSERT_GE(leftShin, 0);
  ASSERT_GE(rightShin, 0);

  // Poses through the Graphics manager's own controller, as a display component draws them.
  AN_AnimateAuto play;
  graphics().SetMesh("walker.model");
  auto pose = [&](const char* animation, float time) {
    play.SetAnimationName(animation);
    play.SetTime(time);
    graphics().SetAnimation(&play, 0.0f);
    std::vector<Vector3> skinned;
    for (const SkinnedVertex& v : vertices) skinned.push_back(Skin(v, walker->mAnimationController->GetSkinningMatrices()));
    return skinned;
  };
  auto meanZ = [&](const std::vector<Vector3>& skinned, int bone) {
    float sum = 0;
    int count = 0;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      if (vertices[i].bones[0] == bone && vertices[i].weights[0] == 1) sum += skinned[i].z, ++count;
    }
    return count ? sum / count : 0.0f;
  };
  auto largestMove = [](const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
    float largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i) largest = std::max(largest, Vec3Length(a[i] - b[i]));
    return largest;
  };

  // A quarter into the walk the left foot is ahead (+z), three quarters in the right one.
  const std::vector<Vector3> walkStart = pose("Walk", 0.0f), leftAhead = pose("Walk", 0.25f),
                             rightAhead = pose("Walk", 0.75f), walkEnd = pose("Walk", 1.0f);
  EXPECT_GT(meanZ(leftAhead, leftShin) - meanZ(leftAhead, rightShin), 0.3f);
  EXPECT_GT(meanZ(rightAhead, rightShin) - meanZ(rightAhead, leftShin), 0.3f);
  // The loop closes: its end is its start.
  EXPECT_LT(largestMove(walkStart, walkEnd), 1e-4f);
  Box walking;
  for (const std::vector<Vector3>* p : {&walkStart, &leftAhead, &rightAhead}) {
    for (const Vector3& v : *p) walking.Add(v);
  }
  EXPECT_NEAR(walking.min.y, 0.0f, 0.08f);  // the feet stay at the floor

  // Idling moves gently: less than a limb's swing, more than nothing, and loops too.
  const std::vector<Vector3> idleStart = pose("Idle", 0.0f), idleHalf = pose("Idle", 0.5f),
                             idleEnd = pose("Idle", 2.0f);
  EXPECT_GT(largestMove(idleStart, idleHalf), 0.01f);
  EXPECT_LT(largestMove(idleStart, idleHalf), 0.15f);
  EXPECT_LT(largestMove(idleStart, idleEnd), 1e-4f);

  EXPECT_EQ(mLog.find("rror"), std::string::npos) << mLog;
}

}  // namespace
}  // namespace Nimbic::testing
