// Debug drawing on the OpenGL device through SDL's offscreen driver, read back by pixel: shapes,
// meshes, lines and text appear where the camera sees them, in their colours, only while the debug
// display is on; points keep their size on the screen however far away they are.
#include <gtest/gtest.h>

#include <memory>

#include "GLGraphicsFixture.h"
#include "PixelProbe.h"

namespace Nimbic::testing {
namespace {

// The default camera sits at the origin looking along +z with a 75 degree field of view: at
// depth 5 one unit is 78 pixels, and (0, 0, 5) is the middle of the 800 x 600 frame.
class DebugDrawingGLTest : public GLGraphicsFixture {
 protected:
  const char* Pipeline() const override {
    return "function GraphicsUpdate() Graphics:Clear(3, 0xFF000000, 1, 0) end\n";
  }
  void SetUp() override {
    GLGraphicsFixture::SetUp();
    auto debugUI = std::make_unique<FakeDebugUI>([](const std::string&) {});
    mDebugUI = debugUI.get();
    mEngine->AddManager("DebugUI", std::move(debugUI));
    mDebugUI->RegisterFunctions();
  }
  gfx::Image Frame() {
    mGraphics->Update();
    mGraphics->PostUpdate();
    return Presented();
  }
  // How many pixels of row y from x0 to x1 have the colour.
  static int CountInRow(const gfx::Image& image, int y, int x0, int x1, const std::string& colour) {
    int count = 0;
    for (int x = x0; x <= x1; ++x) count += Classify(image, x, y) == colour ? 1 : 0;
    return count;
  }
  // Pixels of the rectangle [x0, x1] x [y0, y1] that are not black.
  static int CountLit(const gfx::Image& image, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) count += Classify(image, x, y) == "black" ? 0 : 1;
    }
    return count;
  }
  void QueueScene() {
    mGraphics->DebugDrawBox(0, 0xFFFF0000u, Matrix(), Vector3(0, 0, 5), Vector3(1, 1, 1));
    mGraphics->DebugDrawLine(0, 0xFF00FF00u, Vector3(-1, -1.5f, 5), Vector3(1, -1.5f, 5));
    mGraphics->DebugDrawBox(0, 0xFF000000u, Matrix(), Vector3(-2, 0, 5), Vector3(1, 1, 1));  // textured
    // A mesh, wound clockwise as seen: its middle is at (582, 313).
    mGraphics->DebugDrawTriangle(0, 0xFF0000FFu, Vector3(2, -0.5f, 5), Vector3(2, 0.5f, 5), Vector3(3, -0.5f, 5));
  }

  FakeDebugUI* mDebugUI = nullptr;
};

TEST_F(DebugDrawingGLTest, ABoxAndALineAppearWherePredictedOnlyWithTheDebugDisplayOn) {
  QueueScene();
  gfx::Image shown = Frame();
  ASSERT_EQ(shown.width, 800u);
  EXPECT_EQ(Classify(shown, 400, 300), "red") << "the box's front face";
  EXPECT_EQ(Classify(shown, 400, 340), "red");
  EXPECT_EQ(Classify(shown, 400, 360), "black") << "below the box";
  EXPECT_GT(CountInRow(shown, 300, 350, 450, "red"), 70);  // about 87 pixels across at depth 4.5
  bool lineSeen = false;
  for (int y = 412; y <= 422; ++y) lineSeen = lineSeen || Classify(shown, 400, y) == "green";
  EXPECT_TRUE(lineSeen) << "the line, 1.5 units below the middle";
  EXPECT_EQ(Classify(shown, 250, 417), "black") << "beyond the line's end";
  EXPECT_NE(Classify(shown, 244, 300), "black") << "the textured box";
  EXPECT_EQ(Classify(shown, 582, 313), "blue") << "the triangle";
  EXPECT_EQ(Classify(shown, 100, 100), "black");

  // Lifetime code 0: the next frame shows nothing of them.
  shown = Frame();
  EXPECT_EQ(Classify(shown, 400, 300), "black");

  mDebugUI->enabled = false;
  QueueScene();
  shown = Frame();
  EXPECT_EQ(Classify(shown, 400, 300), "black");
  EXPECT_EQ(CountInRow(shown, 417, 300, 500, "green"), 0);
  EXPECT_EQ(Classify(shown, 244, 300), "black");
  EXPECT_EQ(Classify(shown, 582, 313), "black");
  ExpectNoErrorLogged();
}

TEST_F(DebugDrawingGLTest, PointsKeepTheirSizeOnScreenAtAnyDistance) {
  // Seen in the same directions left and right of the middle, one four times farther away.
  mGraphics->DebugDrawPoint(0, 0xFFFFFFFFu, 1.5f, 1.0f, 5.0f, 2.0f);
  mGraphics->DebugDrawPoint(0, 0xFFFFFFFFu, -6.0f, 4.0f, 20.0f, 2.0f);
  const gfx::Image shown = Frame();
  const int nearWidth = CountInRow(shown, 222, 450, 590, "white");
  const int farWidth = CountInRow(shown, 222, 210, 350, "white");
  EXPECT_GT(nearWidth, 10);
  EXPECT_NEAR(farWidth, nearWidth, 2);
  ExpectNoErrorLogged();
}

TEST_F(DebugDrawingGLTest, TextIsDrawnAtItsScreenPixelOrWhereTheCameraSeesItsPointButNeverFromBehind) {
  mGraphics->DebugDrawScreenText(0, 0xFFFFFFFFu, 100, 100, "SCREEN");
  mGraphics->DebugDrawWorldText(0, 0xFFFFFFFFu, Vector3(0, 0, 5), "WORLD");
  gfx::Image shown = Frame();
  EXPECT_GT(CountLit(shown, 100, 100, 200, 130), 20) << "the screen text, right of and below its pixel";
  EXPECT_EQ(CountLit(shown, 0, 0, 99, 99), 0) << "nothing above and left of it";
  EXPECT_GT(CountLit(shown, 400, 300, 500, 330), 20) << "the world text at the middle of the frame";
  EXPECT_EQ(CountLit(shown, 300, 200, 399, 299), 0);

  // Behind the camera the same point would land mirrored on the screen; it is not drawn.
  mGraphics->DebugDrawWorldText(0, 0xFFFFFFFFu, Vector3(0, 0, -5), "BEHIND");
  shown = Frame();
  EXPECT_EQ(CountLit(shown, 0, 0, 799, 599), 0);

  mDebugUI->enabled = false;
  mGraphics->DebugDrawScreenText(0, 0xFFFFFFFFu, 100, 100, "SCREEN");
  shown = Frame();
  EXPECT_EQ(CountLit(shown, 100, 100, 200, 130), 0) << "debug display off";
  ExpectNoErrorLogged();
}

}  // namespace
}  // namespace Nimbic::testing
