// Debug lines on the recording device: one buffer and one line list per frame, lifetimes,
// and the buffer's limit.
#include <gmock/gmock.h>

#include "RecordingGraphicsFixture.h"
#include "graphics/debug/DebugLineQueue.h"

namespace Nimbic::testing {
namespace {

using ::testing::ElementsAre;

class DebugLineQueueTest : public RecordingGraphicsTest {
 protected:
  // Start() comes before the effect loads and the queue creates its buffer on the recording
  // device; TearDown releases both before the fixture's own teardown.
  void SetUp() override {
    RecordingGraphicsTest::SetUp();
    Start();
    mEffect.Load(Device(), DebugLineQueue::kEffectPath);
    ASSERT_TRUE(mEffect.IsLoaded());
    mQueue.CreateDeviceResources(Device());
  }
  void TearDown() override {
    mQueue.ReleaseDeviceResources();
    mEffect.Release();
    RecordingGraphicsTest::TearDown();
  }
  void Draw() { mQueue.Draw(Device(), mEffect, mGraphics->GetCamera()); }

  DebugEffect mEffect;
  DebugLineQueue mQueue;
};

TEST_F(DebugLineQueueTest, AllLinesOfAFrameAreOneLineListAndLiveTheirLifetimes) {
  mQueue.Add(0, 0xFFFF0000u, Vector3(0, 0, 0), Vector3(1, 0, 0));
  mQueue.Add(2, 0xFF00FF00u, Vector3(0, 0, 0), Vector3(0, 1, 0));
  mQueue.Add(64, 0xFF0000FFu, Vector3(0, 0, 0), Vector3(0, 0, 1));
  // Clearing the record leaves only the calls that Draw makes.
  Device().ClearCalls();
  Draw();
  // Three lines make six 16-byte vertices, so Draw locks 96 bytes and draws one line list of three
  // primitives.
  EXPECT_THAT(Calls({"Lock", "SetStreamSource", "DrawPrimitive"}),
              ElementsAre("Lock VertexBuffer(0, 96, 0x2000)", "SetStreamSource(0, VertexBuffer, 0, 16)",
                          "DrawPrimitive(2, 0, 3)"));

  mQueue.Age(0.5f);  // the this-frame-only line goes
  EXPECT_EQ(mQueue.GetCount(), 2u);
  mQueue.Age(1.5f);  // the two-second line goes
  EXPECT_EQ(mQueue.GetCount(), 1u);
  // A hundred ages of 1000 s total 100,000 s, far short of the last line's lifetime, so it
  // survives.
  for (int frame = 0; frame < 100; ++frame) mQueue.Age(1000.0f);
  EXPECT_EQ(mQueue.GetCount(), 1u);  // code 64: 6,400,000 s
  Device().ClearCalls();
  Draw();
  EXPECT_THAT(Calls({"DrawPrimitive"}), ElementsAre("DrawPrimitive(2, 0, 1)"));
}

TEST_F(DebugLineQueueTest, LinesBeyondTheBufferAreDroppedWithOneMessage) {
  // Each line takes two vertices, so the queue holds half the vertex limit; the ten extra lines
  // are dropped and logged only once.
  const std::size_t most = DebugLineQueue::kMostLineVertices / 2;
  for (std::size_t i = 0; i < most + 10; ++i) mQueue.Add(0, 0xFFFFFFFFu, Vector3(), Vector3(1, 1, 1));
  EXPECT_EQ(mQueue.GetCount(), most);
  EXPECT_EQ(CountLogged("Too many debug lines"), 1);
  Device().ClearCalls();
  Draw();
  // The full buffer is 131072 lines of two 16-byte vertices, which is 4194304 bytes.
  EXPECT_THAT(Calls({"Lock", "DrawPrimitive"}),
              ElementsAre("Lock VertexBuffer(0, 4194304, 0x2000)", "DrawPrimitive(2, 0, 131072)"));
}

}  // namespace
}  // namespace Nimbic::testing
