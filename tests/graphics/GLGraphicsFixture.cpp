/*
 * Sets up each test with a fresh Engine holding a FakeWindow over the shared window handle and a
 * Graphics manager on the OpenGL adapter, copying every log message into mLog. Teardown drops the
 * engine and resets the log. Presented reads back the last presented frame, and
 * ExpectNoErrorLogged fails once for each message containing "rror".
 */
#include "GLGraphicsFixture.h"

#include <unistd.h>

#include <fstream>

#include "engine/Log.h"
#include "gfx/GLAdapter.h"
#include "scripting/Scripting.h"

namespace Nimbic::testing {

void GLGraphicsFixture::SetUp() {
  // Without the window handle nothing can be drawn, so the test stops here and reports the
  // handle's error text.
  ASSERT_NE(mWindowHandle.Get(), nullptr) << mWindowHandle.Error();
  ResetLogForTesting();
  AddLogListener([](const char* m, void* user) { static_cast<std::vector<std::string>*>(user)->push_back(m); },
                 &mLog);
  const char* argv[] = {"nimbic"};
  mEngine = std::make_unique<Engine>(1, argv);
  // Tests of one suite may run at once in separate processes, each with its own script file.
  std::string pipeline = "no_pipeline.lua";
  // When Pipeline() returns null, the name no_pipeline.lua is passed as is and no file is written.
  if (Pipeline()) {
    pipeline = ::testing::TempDir() + ::testing::UnitTest::GetInstance()->current_test_suite()->name() + "_" +
               std::to_string(getpid()) + "_pipeline.lua";
    std::ofstream(pipeline) << Pipeline();
  }
  auto window = std::make_unique<FakeWindow>([](const std::string&) {});
  window->handle = mWindowHandle.Get();
  mWindow = window.get();
  auto graphics = std::make_unique<Graphics>(std::make_unique<gfx::GLAdapter>(), pipeline);
  mGraphics = graphics.get();
  mEngine->AddManager("Window", std::move(window));
  mEngine->AddManager("Graphics", std::move(graphics));
  mWindow->RegisterFunctions();
  mGraphics->RegisterFunctions();
  mGraphics->Initialize();
  ASSERT_NE(mGraphics->GetDevice(), nullptr);
}

// Dropping the engine releases the managers it owns, Graphics included, before the log is reset.
void GLGraphicsFixture::TearDown() {
  mEngine.reset();
  ResetLogForTesting();
}

gfx::Image GLGraphicsFixture::Presented() {
  gfx::Image image;
  EXPECT_EQ(Device().ReadPresentedFrame(image), gfx::kOk);
  return image;
}

void GLGraphicsFixture::ExpectNoErrorLogged() const {
  for (const std::string& message : mLog) EXPECT_EQ(message.find("rror"), std::string::npos) << message;
}

}  // namespace Nimbic::testing
