// Debug drawing through the graphics manager on the recording device: the named functions and
// script methods queue entries, the frame flushes them after the pipeline in the order lines,
// meshes, shapes, text, lifetimes fade and expire with the engine's frame time (also while the
// debug display is off), meshes draw from their own offsets within the buffers' limits, and
// the resources follow a device reset.
#include <gmock/gmock.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "RecordingGraphicsFixture.h"
#include "ai/MeshDebugDraw.h"
#include "ai/NavigationMesh.h"
#include "engine/FrameRateController.h"

namespace Nimbic::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Points = std::vector<Vector3>;
using Indices = std::vector<uint32_t>;

// Every frame lasts the same time, so lifetimes can be followed frame by frame.
class FixedStepTimer final : public FrameRateController {
 public:
  explicit FixedStepTimer(float step) : mStep(step) {}
  float EndFrame() override { return mStep; }
  float GetFPS() override { return 1.0f / mStep; }
  void StartTimer() override {}
  float GetElapsed() override { return 0.0f; }

 private:
  float mStep;
};

const std::vector<std::string> kDraws = {"DrawPrimitive", "DrawIndexedPrimitive"};

class DebugDrawingTest : public RecordingGraphicsTest {
 protected:
  // The graphics manager with its own debug drawing, and frames of one second.
  void StartDebugDrawing(const std::string& pipeline = kDefaultPipeline) {
    Start(pipeline);
    Device().ClearCalls();
    mGraphics->SetDebugDrawing(nullptr);
    mEngine->SetFrameTimer(std::make_unique<FixedStepTimer>(1.0f));
    mDebug = &mGraphics->GetDebugDrawing();
  }
  std::vector<std::string> FrameDraws() {
    Device().ClearCalls();
    mEngine->RunFrame();
    return Calls(kDraws);
  }
  // The value the shape effect holds for a float parameter: the last one set in the frame.
  float ShapeEffectFloat(const char* name) {
    gfx::Effect* effect = mDebug->GetShapeEffect().GetEffect().GetEffect();
    for (uint32_t i = 0; const gfx::EffectParameter* parameter = effect->GetParameter(i); ++i) {
      if (parameter->name != name) continue;
      float value = 0.0f;
      std::memcpy(&value, effect->GetValue(i).data(), sizeof value);
      return value;
    }
    ADD_FAILURE() << "no parameter " << name;
    return 0.0f;
  }
  void Sphere(int code, unsigned colour, const Vector3& c, float radius) {
    CallNamed<void(int, unsigned, float, float, float, float)>(*mGraphics, "DebugDrawSphere", code, colour, c.x, c.y,
                                                                c.z, radius);
  }
  void Line(int code, unsigned colour, const Vector3& a, const Vector3& b) {
    CallNamed<void(int, unsigned, const Vector3&, const Vector3&)>(*mGraphics, "DebugDrawLine", code, colour, a, b);
  }
  void Mesh(int code, const Points& vertices) {
    CallNamed<void(int, unsigned, const Points&)>(*mGraphics, "DebugDrawMesh", code, 0xFF808080u, vertices);
  }
  void IndexedMesh(int code, const Points& vertices, const Indices& indices) {
    CallNamed<void(int, unsigned, const Points&, const Indices&)>(*mGraphics, "DebugDrawIndexedMesh", code,
                                                                   0xFF808080u, vertices, indices);
  }
  void Hull(int code, const Points& points) {
    CallNamed<void(int, unsigned, const Points&)>(*mGraphics, "DebugDrawHull", code, 0xFFFFFF00u, points);
  }

  DebugDrawing* mDebug = nullptr;
};

constexpr char kBoxDraw[] = "DrawIndexedPrimitive(4, 0, 0, 24, 0, 12)";
constexpr char kSphereDraw[] = "DrawIndexedPrimitive(4, 0, 0, 441, 0, 760)";
constexpr char kConeDraw[] = "DrawIndexedPrimitive(4, 0, 0, 63, 0, 40)";

TEST_F(DebugDrawingTest, TheEffectsAndTextureAreAnnouncedAndTheShapesBuiltOnce) {
  StartDebugDrawing();
  EXPECT_THAT(Calls({"AssetManager.AddFilename"}),
              ElementsAre("AssetManager.AddFilename(../assets/shaders/debug_line.fx)",
                          "AssetManager.AddFilename(../assets/shaders/debug_shape.fx)",
                          "AssetManager.AddFilename(../assets/textures/diffuse.jpg)"));
  // The line and mesh buffers, then box, sphere and cone: 56-byte vertices, 16-bit indices.
  EXPECT_THAT(Calls({"CreateVertexBuffer", "CreateIndexBuffer"}),
              ElementsAre("CreateVertexBuffer(4194304, 0x208, 0) = VertexBuffer",
                          "CreateVertexBuffer(4194304, 0x208, 0) = VertexBuffer",
                          "CreateIndexBuffer(262144, 0x208, 101, 0) = IndexBuffer",
                          "CreateVertexBuffer(1344, 0x8, 0) = VertexBuffer",
                          "CreateIndexBuffer(72, 0x8, 101, 0) = IndexBuffer",
                          "CreateVertexBuffer(24696, 0x8, 0) = VertexBuffer",
                          "CreateIndexBuffer(4560, 0x8, 101, 0) = IndexBuffer",
                          "CreateVertexBuffer(3528, 0x8, 0) = VertexBuffer",
                          "CreateIndexBuffer(240, 0x8, 101, 0) = IndexBuffer"));
  EXPECT_THAT(Calls({"SetTexture"}), ElementsAre("SetTexture Effect(g_DiffuseTex, Texture)"));
  EXPECT_EQ(CountLogged("rror"), 0);
}

TEST_F(DebugDrawingTest, QueuesAreFlushedAfterThePipelineAsLinesMeshesShapes) {
  // Queued by the pipeline in the opposite order, once.
  StartDebugDrawing(
      "function GraphicsUpdate()\n"
      "  note('GraphicsUpdate')\n"
      "  if queued then return end\n"
      "  queued = true\n"
      "  Graphics:DebugDrawBox(0, 0xFF00FF00, Matrix(), Vector3(0, 0, 5), Vector3(1, 1, 1))\n"
      "  Graphics:DebugDrawTriangle(0, 0xFF0000FF, Vector3(0, 0, 5), Vector3(1, 0, 5), Vector3(0, 1, 5))\n"
      "  Graphics:DebugDrawLine(0, 0xFFFF0000, Vector3(0, 0, 5), Vector3(1, 0, 5))\n"
      "  Graphics:DebugDrawScreenText(0, 0xFFFFFFFF, 10, 20, 'hello')\n"
      "end\n");
  Device().ClearCalls();
  mEngine->RunFrame();
  EXPECT_THAT(Calls({"GraphicsUpdate", "DrawPrimitive", "DrawIndexedPrimitive", "EndScene"}),
              ElementsAre("GraphicsUpdate", "DrawPrimitive(2, 0, 1)", "DrawPrimitive(4, 0, 1)", kBoxDraw,
                          "EndScene()"));
  EXPECT_THAT(Calls({"SetTechnique"}), ElementsAre("SetTechnique Effect(DrawLine)",
                                                   "SetTechnique Effect(DrawShapeColored)",
                                                   "SetTechnique Effect(DrawShapeColored)"));
  EXPECT_EQ(CountLogged("rror"), 0);
  // Lifetime code 0: drawn in its frame and gone in the next.
  EXPECT_THAT(FrameDraws(), IsEmpty());
  EXPECT_EQ(mDebug->GetTexts().GetCount(), 0u);
}

TEST_F(DebugDrawingTest, AShapeFadesOverItsLifetimeWhileOthersComeAndGo) {
  StartDebugDrawing();
  CallNamed<void(int, unsigned, const Matrix&, const Vector3&, float, float)>(
      *mGraphics, "DebugDrawCone", 64, 0xFF0000FFu, Matrix(), Vector3(0, 0, 5), 1.0f, 2.0f);
  CallNamed<void(int, unsigned, const Matrix&, const Vector3&, const Vector3&)>(
      *mGraphics, "DebugDrawBox", 0, 0xFFFF0000u, Matrix(), Vector3(0, 0, 5), Vector3(1, 2, 3));
  Sphere(5, 0xFF00FF00u, Vector3(0, 0, 5), 1.0f);  // last, so its fade is the one left in the effect

  struct Frame {
    std::vector<std::string> draws;
    float fade;  // of the last shape drawn
  };
  const Frame frames[] = {
      {{kConeDraw, kBoxDraw, kSphereDraw}, 1.0f},
      {{kConeDraw, kSphereDraw}, 0.8f},
      {{kConeDraw, kSphereDraw}, 0.6f},
      {{kConeDraw, kSphereDraw}, 0.4f},
      {{kConeDraw, kSphereDraw}, 0.2f},
      {{kConeDraw}, 1.0f},  // five seconds are over; the code-64 cone stays
  };
  for (std::size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    EXPECT_EQ(FrameDraws(), frames[i].draws);
    EXPECT_NEAR(ShapeEffectFloat("g_Fade"), frames[i].fade, 1e-5f);
  }
  for (int i = 0; i < 1000; ++i) mEngine->RunFrame();
  EXPECT_EQ(mDebug->GetShapeCount(), 1u);
}

TEST_F(DebugDrawingTest, WithTheDebugDisplayOffEntriesAgeButNothingIsDrawn) {
  StartDebugDrawing();
  mDebugUI->enabled = false;
  Line(2, 0xFFFF0000u, Vector3(), Vector3(1, 1, 1));
  Sphere(2, 0xFF00FF00u, Vector3(0, 0, 5), 1.0f);
  Mesh(2, {Vector3(0, 0, 5), Vector3(1, 0, 5), Vector3(0, 1, 5)});
  CallNamed<void(int, unsigned, const Vector3&, const char*)>(*mGraphics, "DebugDrawWorldText", 2, 0xFFFFFFFFu,
                                                              Vector3(0, 0, 5), "two seconds");
  EXPECT_THAT(FrameDraws(), IsEmpty());
  EXPECT_EQ(mDebug->GetLineCount() + mDebug->GetShapeCount() + mDebug->GetMeshCount() + mDebug->GetTexts().GetCount(),
            4u);
  EXPECT_THAT(FrameDraws(), IsEmpty());
  EXPECT_EQ(mDebug->GetLineCount() + mDebug->GetShapeCount() + mDebug->GetMeshCount() + mDebug->GetTexts().GetCount(),
            0u);
  mDebugUI->enabled = true;
  EXPECT_THAT(FrameDraws(), IsEmpty());
}

TEST_F(DebugDrawingTest, WhileAVideoPlaysEntriesAgeButNothingIsDrawn) {
  StartDebugDrawing();
  mVideoPlaying = true;
  // A line for each frame only, queued every frame as the AI manager queues its mesh.
  for (int frame = 0; frame < 3; ++frame) {
    Line(0, 0xFFFF0000u, Vector3(), Vector3(1, 1, 1));
    Sphere(2, 0xFF00FF00u, Vector3(0, 0, 5), 1.0f);
    EXPECT_THAT(FrameDraws(), IsEmpty());
    EXPECT_EQ(mDebug->GetLineCount(), 0u) << "frame " << frame;
  }
  // The spheres of two seconds: the first two have run out, the last has a second left.
  EXPECT_EQ(mDebug->GetShapeCount(), 1u);
  mVideoPlaying = false;
  EXPECT_THAT(FrameDraws(), ElementsAre(kSphereDraw));
}

TEST_F(DebugDrawingTest, TexturedShapesAndPointsGetTheirConstants) {
  StartDebugDrawing();
  // Black (any alpha) selects the textured technique; a point is scaled by its distance.
  Sphere(0, 0x80000000u, Vector3(0, 0, 5), 1.0f);
  Device().ClearCalls();
  mEngine->RunFrame();
  EXPECT_THAT(Calls({"SetTechnique"}), ElementsAre("SetTechnique Effect(DrawShapeTextured)"));
  EXPECT_FLOAT_EQ(ShapeEffectFloat("g_Distance"), 1.0f);
  CallNamed<void(int, unsigned, float, float, float, float)>(*mGraphics, "DebugDrawPoint", 0, 0xFFFFFFFFu, 3.0f,
                                                              4.0f, 12.0f, 1.0f);
  EXPECT_THAT(FrameDraws(), ElementsAre(kSphereDraw));
  EXPECT_FLOAT_EQ(ShapeEffectFloat("g_Distance"), 13.0f);  // the camera sits at the origin
}

TEST_F(DebugDrawingTest, MeshesDrawFromTheirOwnPlaceInTheBuffersWithinTheirLimits) {
  StartDebugDrawing();
  const Points square = {Vector3(0, 0, 5), Vector3(1, 0, 5), Vector3(1, 1, 5), Vector3(0, 1, 5)};
  // A physics mesh of 70,000 vertices: its indices do not fit 16 bits, so it is drawn in two
  // parts, each with its own vertices and indices.
  Points wide(70000, Vector3(0, 0, 5));
  Indices wideIndices;
  for (uint32_t i = 0; i < 69999; ++i) wideIndices.push_back(i);

  CallNamed<void(int, unsigned, const Vector3&, const Vector3&, const Vector3&)>(
      *mGraphics, "DebugDrawTriangle", 0, 0xFF808080u, square[0], square[1], square[2]);
  IndexedMesh(0, square, {0, 1, 2, 0, 2, 3});
  CallNamed<void(int, unsigned, const Points&, const Indices&, const Matrix&)>(
      *mGraphics, "DebugDrawWorldMesh", 0, 0xFF808080u, Points(square.begin(), square.begin() + 3),
      Indices{0, 1, 2, 2, 1, 0, 0}, MatrixTranslation(1, 2, 3));  // the last index makes no triangle
  Mesh(0, Points(7, Vector3(0, 0, 5)));                          // two triangles, one vertex left over
  IndexedMesh(0, wide, wideIndices);
  IndexedMesh(0, square, {0, 1, 4});  // names a vertex it does not have
  EXPECT_EQ(CountLogged("names a vertex past its 4 vertices"), 1);
  // 70,011 of the 131,072 indices are taken: one more than the rest is dropped, once.
  IndexedMesh(0, Points(3, Vector3()), Indices(131072 - 70011 + 1, 0));
  Mesh(0, Points(DebugMeshQueue::kMostVertices, Vector3()));
  EXPECT_EQ(CountLogged("Too many debug mesh vertices or indices"), 1);
  IndexedMesh(0, square, {3, 2, 1});  // what still fits is kept

  Device().ClearCalls();
  mEngine->RunFrame();
  EXPECT_THAT(Calls({"Lock", "DrawPrimitive", "DrawIndexedPrimitive"}),
              ElementsAre("Lock VertexBuffer(0, 840228, 0x2000)", "Lock IndexBuffer(0, 140028, 0x2000)",
                          "DrawPrimitive(4, 0, 1)",                           // triangle
                          "DrawIndexedPrimitive(4, 3, 0, 4, 0, 2)",           // square
                          "DrawIndexedPrimitive(4, 7, 0, 3, 6, 2)",           // world mesh
                          "DrawPrimitive(4, 10, 2)",                          // plain mesh
                          "DrawIndexedPrimitive(4, 16, 0, 65535, 12, 21845)",  // wide mesh, part 1
                          "DrawIndexedPrimitive(4, 65551, 0, 4464, 65547, 1488)",  // part 2
                          "DrawIndexedPrimitive(4, 70015, 0, 4, 70011, 1)"));
  EXPECT_EQ(CountLogged("Too many debug mesh vertices or indices"), 1);
}

TEST_F(DebugDrawingTest, HullsOfSetsWithoutVolumeDrawNothing) {
  StartDebugDrawing();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Points degenerate[] = {
      {},
      {Vector3(1, 2, 3)},
      {Vector3(0, 0, 5), Vector3(1, 0, 5), Vector3(0, 1, 5)},
      {Vector3(0, 0, 5), Vector3(1, 0, 5), Vector3(0, 1, 5), Vector3(1, 1, 5)},
      {Vector3(0, 0, 5), Vector3(1, 1, 5), Vector3(2, 2, 5), Vector3(3, 3, 5), Vector3(4, 4, 5)},
      {Vector3(0, 0, 5), Vector3(1, 0, 5), Vector3(0, 1, 5), Vector3(0, 0, nan)},
  };
  for (const Points& points : degenerate) Hull(0, points);
  EXPECT_THAT(FrameDraws(), IsEmpty());

  // A tetrahedron with a point inside: four faces, and a point at each of the four corners.
  Hull(0, {Vector3(0, 0, 5), Vector3(1, 0, 5), Vector3(0, 1, 5), Vector3(0, 0, 6), Vector3(0.1f, 0.1f, 5.1f)});
  EXPECT_THAT(FrameDraws(), ElementsAre("DrawIndexedPrimitive(4, 0, 0, 5, 0, 4)", kSphereDraw, kSphereDraw,
                                        kSphereDraw, kSphereDraw));
  EXPECT_EQ(CountLogged("rror"), 0);
}

TEST_F(DebugDrawingTest, ASimplexHasPointsLinesAndTriangles) {
  StartDebugDrawing();
  CallNamed<void(int, unsigned, const Points&)>(*mGraphics, "DebugDrawSimplex", 0, 0xFFFFFFFFu,
                                                Points{Vector3(0, 0, 5), Vector3(1, 0, 5), Vector3(0, 1, 5),
                                                       Vector3(0, 0, 6)});
  EXPECT_THAT(FrameDraws(), ElementsAre("DrawPrimitive(2, 0, 6)", "DrawIndexedPrimitive(4, 0, 0, 4, 0, 4)",
                                        kSphereDraw, kSphereDraw, kSphereDraw, kSphereDraw));
  // A vector is a line and a cone at its tip; without length only the line.
  CallNamed<void(int, unsigned, const Vector3&, const Vector3&)>(*mGraphics, "DebugDrawVector", 0, 0xFFFFFFFFu,
                                                                 Vector3(0, 0, 5), Vector3(0, 2, 0));
  CallNamed<void(int, unsigned, const Vector3&, const Vector3&)>(*mGraphics, "DebugDrawVector", 0, 0xFFFFFFFFu,
                                                                 Vector3(0, 0, 5), Vector3());
  EXPECT_THAT(FrameDraws(), ElementsAre("DrawPrimitive(2, 0, 2)", kConeDraw));
}

TEST_F(DebugDrawingTest, QueuedEntriesSurviveADeviceReset) {
  StartDebugDrawing();
  Line(64, 0xFFFF0000u, Vector3(), Vector3(1, 1, 1));
  Sphere(64, 0xFF00FF00u, Vector3(0, 0, 5), 1.0f);
  Mesh(64, {Vector3(0, 0, 5), Vector3(1, 0, 5), Vector3(0, 1, 5)});
  Device().ClearCalls();
  mGraphics->SetDisplayMode(false, 1024, 768);
  // The recording device refuses a reset while default-pool buffers live, so this shows they
  // were all released.
  EXPECT_THAT(Calls({"Reset", "OnLostDevice", "OnResetDevice"}),
              ElementsAre("OnLostDevice Effect()", "OnLostDevice Effect()", "Reset(1024, 768, windowed)",
                          "OnResetDevice Effect()", "OnResetDevice Effect()"));
  EXPECT_EQ(CountLogged("rror"), 0);
  mEngine->RunFrame();  // the manager finishes the mode change with this frame
  EXPECT_THAT(FrameDraws(), ElementsAre("DrawPrimitive(2, 0, 1)", "DrawPrimitive(4, 0, 1)", kSphereDraw));
}

TEST_F(DebugDrawingTest, LinesShapesAndTextsBeyondTheirLimitsAreDroppedOnceAndTheRestKept) {
  StartDebugDrawing();
  const std::size_t most = DebugLineQueue::kMostLineVertices / 2;
  for (std::size_t i = 0; i < most + 3; ++i) Line(0, 0xFFFFFFFFu, Vector3(), Vector3(1, 1, 1));
  EXPECT_EQ(CountLogged("Too many debug lines"), 1);
  EXPECT_THAT(FrameDraws(), ElementsAre("DrawPrimitive(2, 0, 131072)"));

  for (std::size_t i = 0; i < DebugShapeQueue::kMostShapes + 3; ++i) Sphere(0, 0xFFFFFFFFu, Vector3(), 1.0f);
  EXPECT_EQ(mDebug->GetShapeCount(), DebugShapeQueue::kMostShapes);
  EXPECT_EQ(CountLogged("Too many debug shapes"), 1);

  // Texts that outlive the frame pile up across frames too (hidden or not); the limit holds
  // over all of them.
  mDebugUI->enabled = false;
  for (int frame = 0; frame < 2; ++frame) {
    for (std::size_t i = 0; i < DebugTextQueue::kMostTexts / 2 + 3; ++i) {
      CallNamed<void(int, unsigned, int, int, const char*)>(*mGraphics, "DebugDrawScreenText", 64, 0xFFFFFFFFu, 5,
                                                            5, "text");
    }
    mEngine->RunFrame();
  }
  EXPECT_EQ(mDebug->GetTexts().GetCount(), DebugTextQueue::kMostTexts);
  EXPECT_EQ(CountLogged("Too many debug texts"), 1);
}

TEST_F(DebugDrawingTest, TheAIsDebugCallsReachTheQueuesByName) {
  StartDebugDrawing();
  // Two quads side by side: eight edges, a link each way, a number at each centre.
  NavigationMesh mesh;
  mesh.SetQuads({NavQuad{{Vector3(1, 3, 1), Vector3(1, 3, -1), Vector3(-1, 3, -1), Vector3(-1, 3, 1)}},
                 NavQuad{{Vector3(3, 3, 1), Vector3(3, 3, -1), Vector3(1, 3, -1), Vector3(1, 3, 1)}}});
  DrawNavigationMesh(*mGraphics, mesh);
  DrawDebugSphere(*mGraphics, Vector3(0, 3, 0), 0.5f, 0xFFFF0000u);
  EXPECT_EQ(mDebug->GetLineCount(), 10u);
  EXPECT_EQ(mDebug->GetShapeCount(), 1u);
  ASSERT_EQ(mDebug->GetTexts().GetCount(), 2u);
  const DebugTextQueue::Entry& label = mDebug->GetTexts().GetEntries()[1];
  EXPECT_EQ(label.text, "1");
  EXPECT_EQ(label.face, "Fixedsys");
  EXPECT_EQ(label.size, 10);
  EXPECT_FALSE(label.screen);
  EXPECT_EQ(label.position, Vector3(2, 3, 0));
  EXPECT_THAT(FrameDraws(), ElementsAre("DrawPrimitive(2, 0, 10)", kSphereDraw));
  EXPECT_EQ(CountLogged("was called as"), 0);  // no signature mismatch
}

}  // namespace
}  // namespace Nimbic::testing
