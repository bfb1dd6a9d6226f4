#pragma once
// The engine most GL pixel tests need: the real graphics manager on the OpenGL device, drawing
// into a hidden SDL window that a fake window manager hands out, with the log collected.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../gfx/OffscreenWindow.h"
#include "FakeManagers.h"
#include "engine/Engine.h"
#include "gfx/Device.h"
#include "graphics/GraphicsManager.h"

namespace Nimbic::testing {

class GLGraphicsFixture : public ::testing::Test {
 protected:
  // The pipeline script the graphics manager runs; none by default.
  virtual const char* Pipeline() const { return nullptr; }

  void SetUp() override;
  void TearDown() override;

  gfx::Device& Device() { return *mGraphics->GetDevice(); }
  // The frame last presented, read back from the device.
  gfx::Image Presented();
  void ExpectNoErrorLogged() const;

  OffscreenWindow mWindowHandle;
  std::unique_ptr<Engine> mEngine;
  FakeWindow* mWindow = nullptr;
  Graphics* mGraphics = nullptr;
  std::vector<std::string> mLog;
};

}  // namespace Nimbic::testing
