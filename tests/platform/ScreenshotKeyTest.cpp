// F12 saves the presented frame under the next free number; the window asks the graphics
// manager by name, which a stand-in answers here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PlatformEngine.h"

namespace Nimbic::Testing {
namespace {

namespace fs = std::filesystem;

class FakeGraphics final : public Manager {
 public:
  void RegisterFunctions() override {
    // Registered by name, because the window reaches the graphics manager by name.
    if (UseClassTable<FakeGraphics>()) NIMBIC_REGISTER_FUNCTION(&FakeGraphics::SaveScreenshot);
  }
  bool SaveScreenshot(const std::string& path) {
    mPaths.push_back(path);
    // Writing the file means the next search for a free number finds this one taken.
    std::ofstream(path) << "picture";
    return true;
  }
  std::vector<std::string> mPaths;
};

TEST(ScreenshotKey, F12SavesTheNextFreeNumberAndKeepsEarlierPictures) {
  PlatformEngine platform;
  auto graphics = std::make_unique<FakeGraphics>();
  FakeGraphics& saved = *graphics;
  platform.GetEngine().AddManager("Graphics", std::move(graphics));
  // The PlatformEngine constructor already started the engine, so this registration is done by
  // hand.
  saved.RegisterFunctions();
  // Relative to the working directory, which is the tree's bin.
  fs::create_directories("screenshots");
  std::ofstream("screenshots/shot-0001.png") << "from an earlier run";

  // Each press takes three frames, because a frame's sample sees only the previous frame's pump.
  for (int press = 0; press < 2; ++press) {
    platform.RunFrame({platform.KeyDown(SDL_SCANCODE_F12)});
    platform.RunFrame({platform.KeyUp(SDL_SCANCODE_F12)});
    platform.RunFrame();
  }
  // 0001 already exists, so the first press takes 0002 and the second takes 0003.
  EXPECT_EQ(saved.mPaths, (std::vector<std::string>{"screenshots/shot-0002.png", "screenshots/shot-0003.png"}));
  std::ifstream earlier("screenshots/shot-0001.png");
  std::string content;
  std::getline(earlier, content);
  EXPECT_EQ(content, "from an earlier run");
}

}  // namespace
}  // namespace Nimbic::Testing
