// End to end: the real engine draws a small fixed scene built by scripts (the game in
// tests/graphics/scene): two cubes where the nearer hides part of the farther, a posed skinned bar,
// a sprite drawn directly and through a half-size render target, a text, a particle and a debug
// line. The frames it saves before and after a display-mode change are probed where the camera
// and the layout say each thing must land: offscreen, and on an X server where F6 is typed to
// switch debug display on.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <sstream>
#include <string_view>

#include "../app/EngineProcess.h"
#include "../app/VirtualDisplay.h"
#include "ModelFixtures.h"
#include "PixelProbe.h"
#include "ScreenProbes.h"

namespace Nimbic::testing {
namespace {

// ---- The layout, shared with the scene's scripts through the SceneLayout.lua it writes. ----

const Vector3 kEye(4, 4.5f, -9);
const Vector3 kTarget(0, 0, 0);
constexpr float kFieldOfViewDegrees = 60;
// A 2-unit cube, and a block half its size in front of its front face (z = 0).
const Vector3 kCubeCentre(-2, 0.5f, 1);
const Vector3 kBlockCentre(-1, 0.6f, -1);
constexpr float kBlockScale = 0.5f;
// The bar stands on its foot, 2 tall; its upper half turns about the joint 1 up.
const Vector3 kBarFoot(2, -1.5f, 0);
constexpr float kBarHalfWidth = 0.25f;
constexpr float kBendDegrees = 60;
const Vector3 kParticlePosition(1, 2.5f, 0);
constexpr float kParticleSize = 0.6f;
const Vector3 kLineStart(-3, -3, 0);
const Vector3 kLineEnd(3, -3, 0);

// Screen rectangles in fractions of the target from its top-left corner, by centre and size.
struct ScreenBox {
  float x, y, width, height;
};
constexpr ScreenBox kSprite{0.85f, 0.2f, 0.2f, 0.2f};
constexpr ScreenBox kSpriteInTarget{0.5f, 0.5f, 0.5f, 0.5f};
constexpr ScreenBox kTargetShown{0.85f, 0.8f, 0.2f, 0.2f};
struct TextBox {
  float left, right, top, bottom, size;
};
constexpr TextBox kText{0.03f, 0.3f, 0.84f, 0.96f, 0.07f};

constexpr Colour kBackground{26, 26, 26};
constexpr Colour kTargetBackground{51, 51, 153};
constexpr Colour kTextColour{255, 255, 0};
constexpr Colour kLineColour{255, 0, 255};
constexpr Colour kParticleColour{0, 255, 255};

// The model texture: one texel per colour; each face samples the middle of one.
enum Cell { kRed, kGreen, kBlue, kHidden, kWhite, kOrange, kCellCount };
constexpr Colour kCells[kCellCount] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {128, 0, 255}, {255, 255, 255}, {255, 128, 0}};

struct DisplaySize {
  int width, height;
};
constexpr DisplaySize kFirstSize{800, 600};
constexpr DisplaySize kSecondSize{640, 400};

std::string Lua(float value) {
  std::ostringstream out;
  out << std::setprecision(9) << value;
  return out.str();
}
std::string Lua(const Vector3& v) { return "Vector3(" + Lua(v.x) + ", " + Lua(v.y) + ", " + Lua(v.z) + ")"; }
std::string Lua(const ScreenBox& b) {
  return "{ x = " + Lua(b.x) + ", y = " + Lua(b.y) + ", width = " + Lua(b.width) + ", height = " + Lua(b.height) + " }";
}
std::string Packed(Colour c) { return std::to_string(((255u * 256 + c.r) * 256 + c.g) * 256 + c.b); }

std::string LayoutScript(bool waitForDebugKey) {
  return "-- Written by the test that draws this scene: where everything goes.\nLayout = {\n"
         "  eye = " + Lua(kEye) + ", target = " + Lua(kTarget) + ", fieldOfView = " + Lua(kFieldOfViewDegrees) + ",\n"
         "  cubeCentre = " + Lua(kCubeCentre) + ", blockCentre = " + Lua(kBlockCentre) + ", blockScale = " + Lua(kBlockScale) + ",\n"
         "  barFoot = " + Lua(kBarFoot) + ",\n"
         "  particlePosition = " + Lua(kParticlePosition) + ", particleSize = " + Lua(kParticleSize) + ",\n"
         "  lineStart = " + Lua(kLineStart) + ", lineEnd = " + Lua(kLineEnd) + ", lineColour = " + Packed(kLineColour) + ",\n"
         "  sprite = " + Lua(kSprite) + ",\n"
         "  spriteInTarget = " + Lua(kSpriteInTarget) + ", targetShown = " + Lua(kTargetShown) + ",\n"
         "  targetColour = " + Packed(kTargetBackground) + ", backgroundColour = " + Packed(kBackground) + ",\n"
         "  text = { left = " + Lua(kText.left) + ", right = " + Lua(kText.right) + ", top = " + Lua(kText.top) +
         ", bottom = " + Lua(kText.bottom) + ", size = " + Lua(kText.size) + ", text = \"NIMBIC\" },\n"
         "  textColour = " + Packed(kTextColour) + ",\n"
         "  firstShot = \"first.png\", secondShot = \"second.png\",\n"
         "  secondWidth = " + std::to_string(kSecondSize.width) + ", secondHeight = " + std::to_string(kSecondSize.height) + ",\n"
         "  debugKey = " + (waitForDebugKey ? "Keys.F6" : "nil") + ",\n"
         "}\n";
}

// ---- The scene's assets. ----

gfx::Image SolidImage(int width, int height, const std::vector<Colour>& columns) {
  gfx::Image image;
  image.width = width;
  image.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Colour c = columns[x * columns.size() / width];
      image.rgba.insert(image.rgba.end(), {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b), 255});
    }
  }
  return image;
}

float CellU(Cell cell) { return (static_cast<float>(cell) + 0.5f) / static_cast<float>(kCellCount); }

// A 2-unit cube on its centre, each face one cell's colour (faces in the order -z, +x, +y, -x,
// -y, +z), lit by its face normals.
Convert::ModelFile Cube(const std::array<Cell, 6>& faceCells) {
  Convert::ModelFile model;
  model.materials.push_back({{{"DIFFUSE_TEXTURE", "scene_cells.png"}}, {}});
  model.declarations.push_back({{kFloat3, kPosition}, {kFloat3, kNormal}, {kFloat2, kTexCoord}});
  Convert::ModelSubset subset;
  subset.stride = 32;
  const Vector3 normals[6] = {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}};
  for (int face = 0; face < 6; ++face) {
    const Vector3 n = normals[face];
    const Vector3 v = std::abs(n.y) > 0 ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    const Vector3 u = Vec3Cross(n, v);
    // Corners -u+v, u+v, u-v, -u-v: clockwise seen from outside, as front faces are.
    const auto base = static_cast<uint16_t>(subset.vertexCount);
    for (const auto& [su, sv] : {std::pair{-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}}) {
      const Vector3 p = n + u * su + v * sv;
      AppendBytes(subset.vertices, {p.x, p.y, p.z, n.x, n.y, n.z, CellU(faceCells[face]), 0.5f});
    }
    subset.vertexCount = static_cast<uint16_t>(subset.vertexCount + 4);
    for (int i : {0, 1, 2, 0, 2, 3}) subset.indices.push_back(static_cast<uint16_t>(base + i));
  }
  model.subsets.push_back(subset);
  return model;
}

// The engine's own game data the scene draws with, taken from the bundled game: the script
// helpers, the device code names, the shaders and the quadrant picture.
void CopyEngineData(const Testing::GameTree& tree) {
  namespace fs = std::filesystem;
  const fs::path from = fs::path(NIMBIC_SOURCE_DIR) / "game/assets";
  const fs::path to = fs::path(tree.Root()) / "assets";
  const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
  for (const char* folder : {"scripts/essentials", "shaders"}) fs::copy(from / folder, to / folder, options);
  fs::create_directories(to / "textures");
  for (const char* file : {"scripts/Graphics.lua", "scripts/Input.lua", "textures/diffuse.jpg", "textures/box_quadrants.png"}) {
    fs::copy(from / file, to / file, options);
  }
}

// The scene's game; with waitForDebugKey its shots wait until F6 has switched debug display on.
void WriteScene(Testing::GameTree& tree, bool waitForDebugKey) {
  CopyEngineData(tree);
  const std::string sceneScripts = std::string(NIMBIC_SOURCE_DIR) + "/tests/graphics/scene";
  for (const char* script : {"EngineSetup.lua", "GameStart.lua", "GraphicsPipeline.lua"}) {
    const std::vector<uint8_t> bytes = ReadFile(sceneScripts + "/" + script);
    tree.Write(std::string("scripts/") + script, std::string(bytes.begin(), bytes.end()));
  }
  for (const char* script : {"Physics.lua", "AI.lua", "Networking.lua"}) {
    tree.Write(std::string("scripts/") + script, "-- The scene sets nothing up for this manager.\n");
  }
  tree.Write("scripts/SceneLayout.lua", LayoutScript(waitForDebugKey));
  const auto writeModel = [&tree](const std::string& name, const Convert::ModelFile& model) {
    const std::vector<uint8_t> bytes = Convert::WriteModelFile(model);
    tree.Write("models/" + name, std::string(bytes.begin(), bytes.end()));
  };
  writeModel("scene_cube.model", Cube({kRed, kGreen, kBlue, kHidden, kHidden, kHidden}));
  writeModel("scene_block.model", Cube({kWhite, kWhite, kWhite, kWhite, kWhite, kWhite}));
  writeModel("scene_bar.model",
             SkinnedBar({"scene_cells.png", CellU(kOrange), 0.5f, kBarHalfWidth, kBendDegrees * 0.017453292f}));
  std::string error;
  std::filesystem::create_directories(tree.Root() + "/assets/textures");
  ASSERT_TRUE(gfx::WritePng(tree.Root() + "/assets/textures/scene_cells.png",
                            SolidImage(kCellCount, 1, std::vector<Colour>(std::begin(kCells), std::end(kCells))), error))
      << error;
  ASSERT_TRUE(gfx::WritePng(tree.Root() + "/assets/textures/scene_dot.png", SolidImage(8, 8, {kParticleColour}), error))
      << error;
}

// ---- Where things land, from the camera's parameters. ----

class Projection {
 public:
  explicit Projection(DisplaySize size)
      : mSize(size),
        mViewProjection(MatrixLookAtLH(kEye, kTarget, Vector3(0, 1, 0)) *
                        MatrixPerspectiveFovLH(kFieldOfViewDegrees * 0.017453292f,
                                               static_cast<float>(size.width) / static_cast<float>(size.height), 0.1f,
                                               1000.0f)) {}
  PixelPosition Pixel(const Vector3& world) const {
    return ProjectToPixel(world, mViewProjection, mSize.width, mSize.height);
  }
  // The distance along the view direction, which is clip space's w.
  float Depth(const Vector3& world) const {
    const Vector3 forward = Vec3Normalized(kTarget - kEye);
    return Vec3Dot(world - kEye, forward);
  }
  PixelPosition Screen(float x, float y) const {
    return {static_cast<int>(x * mSize.width), static_cast<int>(y * mSize.height)};
  }
  const DisplaySize& Size() const { return mSize; }

 private:
  DisplaySize mSize;
  Matrix mViewProjection;
};

// A probe square on a world point.
PixelRect OnPoint(const Projection& view, const Vector3& world, int half = 3) {
  const PixelPosition p = view.Pixel(world);
  return Around(p.x, p.y, half);
}

// The four quadrants of the quadrant picture drawn in box (fractions of the frame), each probed
// in its middle, and the background just outside the box's four sides.
void ProbeQuadrantPicture(ScreenProbes& probes, const std::string& what, const Projection& view, const ScreenBox& box,
                          const gfx::Image& picture, const ColourRule& outside) {
  const auto texel = [&picture](int x, int y) {
    const uint8_t* p = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
    return Colour{p[0], p[1], p[2]};
  };
  const int qw = static_cast<int>(box.width * view.Size().width / 2);
  const int qh = static_cast<int>(box.height * view.Size().height / 2);
  const int half = std::min(qw, qh) / 2 - 4;
  const char* names[2][2] = {{"top left", "top right"}, {"bottom left", "bottom right"}};
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 2; ++column) {
      const PixelPosition centre = view.Screen(box.x + (column - 0.5f) * box.width / 2, box.y + (row - 0.5f) * box.height / 2);
      const Colour expected = texel(column * picture.width / 2 + picture.width / 4, row * picture.height / 2 + picture.height / 4);
      probes.All(what + " " + names[row][column] + " quadrant", Around(centre.x, centre.y, half), Near(expected, 16));
    }
  }
  const PixelPosition left = view.Screen(box.x - box.width / 2, box.y);
  const PixelPosition right = view.Screen(box.x + box.width / 2, box.y);
  const PixelPosition top = view.Screen(box.x, box.y - box.height / 2);
  const PixelPosition bottom = view.Screen(box.x, box.y + box.height / 2);
  probes.All(what + ", left of it", Around(left.x - 5, left.y, 1), outside);
  probes.All(what + ", right of it", Around(right.x + 5, right.y, 1), outside);
  probes.All(what + ", above it", Around(top.x, top.y - 5, 1), outside);
  probes.All(what + ", below it", Around(bottom.x, bottom.y + 5, 1), outside);
}

ScreenProbes SceneProbes(const Projection& view, const gfx::Image& quadrants, bool debugDisplay) {
  ScreenProbes probes;
  const ColourRule background = Near(kBackground, 10);
  // (Debug display shows its bars in the top left corner.)
  probes.All("background, top middle", Around(view.Size().width / 2, view.Size().height / 20, 3), background);

  // The big cube shows its front (-z), right (+x) and top (+y) faces; the block, drawn first,
  // still covers the middle of the front face.
  probes.All("cube front face", OnPoint(view, kCubeCentre + Vector3(-0.6f, 0.6f, -1)), HueOf(kCells[kRed]));
  probes.All("cube right face", OnPoint(view, kCubeCentre + Vector3(1, 0.2f, 0)), HueOf(kCells[kGreen]));
  probes.All("cube top face", OnPoint(view, kCubeCentre + Vector3(0, 1, 0.2f)), HueOf(kCells[kBlue]));
  probes.All("left of the cube", OnPoint(view, kCubeCentre + Vector3(-1.6f, 0, -1)), background);
  probes.All("block in front of the cube", OnPoint(view, kBlockCentre + Vector3(0, 0, -kBlockScale)),
             HueOf(kCells[kWhite]));

  // The bar's lower half stands upright; the upper half leans kBendDegrees to the left (a turn
  // about +z), so nothing is where the straight bar's upper half would be.
  const Vector3 joint = kBarFoot + Vector3(0, 1, 0);
  const float bend = kBendDegrees * 0.017453292f;
  probes.All("bar, lower half", OnPoint(view, kBarFoot + Vector3(0, 0.5f, 0), 2), HueOf(kCells[kOrange]));
  probes.All("bar, bent upper half", OnPoint(view, joint + Vector3(-std::sin(bend), std::cos(bend), 0) * 0.7f, 2),
             HueOf(kCells[kOrange]));
  probes.All("where the straight bar would reach", OnPoint(view, joint + Vector3(0, 0.7f, 0), 2), background);

  // The particle: a square of its size in world units over its depth, in pixels of the width.
  const PixelPosition particle = view.Pixel(kParticlePosition);
  const int side = static_cast<int>(kParticleSize * view.Size().width / view.Depth(kParticlePosition));
  probes.All("particle", Around(particle.x, particle.y, side / 2 - 3), Near(kParticleColour, 16));
  probes.All("left of the particle", Around(particle.x - side / 2 - 4, particle.y, 1), background);
  probes.All("right of the particle", Around(particle.x + side / 2 + 4, particle.y, 1), background);
  probes.All("above the particle", Around(particle.x, particle.y - side / 2 - 4, 1), background);
  probes.All("below the particle", Around(particle.x, particle.y + side / 2 + 4, 1), background);

  ProbeQuadrantPicture(probes, "sprite", view, kSprite, quadrants, background);
  // Within the target as shown, the picture fills kSpriteInTarget of it.
  const ScreenBox inTarget{kTargetShown.x + (kSpriteInTarget.x - 0.5f) * kTargetShown.width,
                           kTargetShown.y + (kSpriteInTarget.y - 0.5f) * kTargetShown.height,
                           kSpriteInTarget.width * kTargetShown.width, kSpriteInTarget.height * kTargetShown.height};
  ProbeQuadrantPicture(probes, "picture in the render target", view, inTarget, quadrants,
                       Near(kTargetBackground, 12));
  const PixelPosition targetEdge = view.Screen(kTargetShown.x - kTargetShown.width * 0.4f, kTargetShown.y);
  probes.All("render target's own background", Around(targetEdge.x, targetEdge.y, 3), Near(kTargetBackground, 12));
  const PixelPosition targetOutside = view.Screen(kTargetShown.x - kTargetShown.width / 2, kTargetShown.y);
  probes.All("left of the render target", Around(targetOutside.x - 5, targetOutside.y, 1), background);

  const PixelPosition textTopLeft = view.Screen(kText.left, kText.top);
  const PixelPosition textBottomRight = view.Screen(kText.right, kText.bottom);
  const PixelRect textBox{textTopLeft.x, textTopLeft.y, textBottomRight.x, textBottomRight.y};
  probes.AtLeast("text glyphs", textBox, 40, Near(kTextColour, 40));
  // Glyph edges blend into the background, but a glyph outside would show full-colour pixels.
  probes.AllOutside("no text outside its rectangle", textBox, Not(Near(kTextColour, 60)));

  // The debug line is one pixel wide: some pixel next to each probed point is its colour while
  // debug display is on, and none is without it.
  for (const float along : {0.25f, 0.5f, 0.75f}) {
    const std::string name = "debug line, " + std::to_string(static_cast<int>(along * 100)) + "% along";
    const PixelRect near = OnPoint(view, kLineStart + (kLineEnd - kLineStart) * along, 2);
    if (debugDisplay) {
      probes.AtLeast(name, near, 1, Near(kLineColour, 40));
    } else {
      probes.All(name + " (debug display off)", near, background);
    }
  }
  return probes;
}

// Presses a key in the engine's window on display once it is shown, from a process of its own
// (xdotool, through the X test extension), while the engine runs. The key stays down until the
// display closes: the engine reads which keys are held at each frame, so a press released
// before its first frame (its start-up takes a while) would never be seen.
class KeyPresser {
 public:
  KeyPresser(const std::string& display, const std::string& key) {
    const std::string displayVariable = "DISPLAY=" + display;
    std::vector<std::string> arguments = {"xdotool", "search", "--sync", "--onlyvisible", "--class", "NimbicWindow",
                                          "windowfocus", "--sync", "keydown", key};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> environment = {const_cast<char*>(displayVariable.c_str())};
    for (char** variable = environ; *variable; ++variable) {
      if (std::string_view(*variable).substr(0, 8) != "DISPLAY=") environment.push_back(*variable);
    }
    environment.push_back(nullptr);
    if (posix_spawnp(&mPid, "xdotool", nullptr, nullptr, argv.data(), environment.data()) != 0) mPid = -1;
  }
  ~KeyPresser() {
    if (mPid <= 0) return;
    kill(mPid, SIGTERM);
    waitpid(mPid, nullptr, 0);
  }
  KeyPresser(const KeyPresser&) = delete;
  KeyPresser& operator=(const KeyPresser&) = delete;
  bool Started() const { return mPid > 0; }

 private:
  pid_t mPid = -1;
};

// Checks what the run printed and probes the two frames it saved.
void ExpectTheSceneInBothFrames(const Testing::GameTree& tree, const Testing::EngineRun& run, bool debugDisplay,
                                const std::string& caseName) {
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("first:true;second:true;"), std::string::npos) << run.output;
  for (const char* fault : {"Lua:", "*ERROR", "rror"}) {
    EXPECT_EQ(run.output.find(fault), std::string::npos) << fault << " in:\n" << run.output;
  }
  gfx::Image quadrants;
  std::string error;
  ASSERT_TRUE(gfx::ReadPng(tree.Root() + "/assets/textures/box_quadrants.png", quadrants, error)) << error;
  for (const auto& [shot, size] : {std::pair{"first", kFirstSize}, {"second", kSecondSize}}) {
    gfx::Image frame;
    ASSERT_TRUE(gfx::ReadPng(tree.Root() + "/bin/" + shot + ".png", frame, error)) << shot << ": " << error;
    ASSERT_EQ(static_cast<int>(frame.width), size.width) << shot;
    ASSERT_EQ(static_cast<int>(frame.height), size.height) << shot;
    const std::string stem = std::string(NIMBIC_BINARY_DIR) + "/Testing/SceneE2ETest/" + caseName + "_" + shot;
    const std::string failures = SceneProbes(Projection(size), quadrants, debugDisplay).Check(frame, stem);
    EXPECT_EQ(failures, "") << "the " << shot << " frame (" << size.width << " x " << size.height << "):\n" << failures;
  }
}

TEST(SceneE2ETest, EveryPartLandsWhereTheCameraPutsItBeforeAndAfterAModeChange) {
  Testing::GameTree tree;
  WriteScene(tree, false);
  ExpectTheSceneInBothFrames(tree, Testing::RunEngine(tree, {}), false, "offscreen");
}

// On a real X server, where a key can be typed into the window: F6 switches debug display on
// and the debug line appears where it was queued, drawn over the same scene.
TEST(SceneE2ETest, WithDebugDisplaySwitchedOnTheDebugLineIsDrawnOverTheScene) {
  Testing::VirtualDisplay display;
  ASSERT_FALSE(display.Name().empty()) << "Xvfb (package xvfb) did not start";
  Testing::GameTree tree;
  WriteScene(tree, true);
  const KeyPresser f6(display.Name(), "F6");
  ASSERT_TRUE(f6.Started()) << "xdotool (package xdotool) did not start";
  // The X drivers' GL library leaves blocks behind in a module unloaded at exit, which the leak
  // checker cannot attribute; the leak check of the engine itself is the offscreen case's.
  const Testing::EngineRun run = Testing::RunProcess(
      tree.Root() + "/bin", Testing::EnginePath(), {}, 60.0,
      {{"DISPLAY", display.Name()}, {"SDL_VIDEODRIVER", ""}, {"ASAN_OPTIONS", "detect_leaks=0"}});
  ExpectTheSceneInBothFrames(tree, run, true, "debug");
}

}  // namespace
}  // namespace Nimbic::testing
