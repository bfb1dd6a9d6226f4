// A model loaded through the real asset manager gives physics its triangles by name: the
// demo's ground, converted by the build, becomes a static mesh that a ray from above hits.
#include <gtest/gtest.h>

#include <fstream>

#include "FakeManagers.h"
#include "assets/AssetManager.h"
#include "engine/Engine.h"
#include "scripting/Scripting.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "gfx/RecordingAdapter.h"
#include "graphics/GraphicsManager.h"
#include "physics/PhysicsManager.h"
#include "physics/PhysicsStaticMesh.h"

namespace Nimbic::testing {
namespace {

TEST(ModelPhysicsTest, TheGroundModelIsAStaticMeshForPhysics) {
  ResetLogForTesting();
  std::string log;
  AddLogListener([](const char* message, void* user) { *static_cast<std::string*>(user) += message; }, &log);
  const char* argv[] = {"nimbic"};
  Engine engine(1, argv);
  const std::string pipeline = ::testing::TempDir() + "model_physics_pipeline.lua";
  std::ofstream(pipeline) << "-- draws nothing\n";
  const EventSink ignore = [](const std::string&) {};
  engine.AddManager("AssetManager", std::make_unique<AssetManager>());
  engine.AddManager("Window", std::make_unique<FakeWindow>(ignore));
  engine.AddManager("Graphics", std::make_unique<Graphics>(std::make_unique<gfx::RecordingAdapter>(), pipeline));
  engine.AddManager("Physics", std::make_unique<Physics>());
  const char* names[] = {"AssetManager", "Window", "Graphics", "Physics"};
  for (const char* name : names) engine.GetManager(name).RegisterFunctions();
  for (const char* name : names) engine.GetManager(name).BindScript();
  for (const char* name : names) engine.GetManager(name).Initialize();

  Manager& assets = engine.GetManager("AssetManager");
  ASSERT_TRUE((CallNamed<LoadCall>(assets, "Load", "Model", "ground.model", nullptr, true)));
  auto& graphics = static_cast<Graphics&>(engine.GetManager("Graphics"));
  ASSERT_NE(graphics.FindMesh("ground.model"), nullptr);
  EXPECT_EQ(graphics.FindMesh("ground.model")->mSubsets.size(), 1u);
  // The blocking load brought the model's texture with it.
  EXPECT_NE(graphics.FindTextureRecord("box_quadrants.png"), nullptr);

  Object holder;
  PhysicsStaticMesh ground(&holder, "ground.model");
  EXPECT_FLOAT_EQ(ground.RayIntersect(Vector3(3, 5, -7), Vector3(0, -1, 0)), 5.0f);
  EXPECT_EQ(log.find("rror"), std::string::npos) << log;
  ResetLogForTesting();
}

}  // namespace
}  // namespace Nimbic::testing
