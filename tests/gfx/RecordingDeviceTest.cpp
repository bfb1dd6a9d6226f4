/*
 * Exercises the recording device used in place of a graphics device. Each call is kept as a
 * formatted text line, a result can be injected for every later call of one method, and Reset and
 * the cooperative level behave like a device that can be lost. Locks and vertex declarations are
 * checked against the sizes they describe.
 */
#include <gmock/gmock.h>

#include "gfx/RecordingAdapter.h"
#include "gfx/RecordingDevice.h"

namespace Nimbic::gfx {
namespace {

using ::testing::ElementsAre;

TEST(RecordingDeviceTest, RecordsCallsAndInjectedResults) {
  RecordingAdapter adapter;
  std::unique_ptr<Device> created;
  // The test then reaches the device through the adapter's GetDevice, which gives the recording
  // type and its extra calls.
  ASSERT_EQ(adapter.CreateDevice(nullptr, kHardwareVertexProcessing, PresentParameters(), created), kOk);
  RecordingDevice& device = *adapter.GetDevice();
  // Every Clear after this returns kInvalidCall until another SetResult; each call is still
  // recorded.
  device.SetResult("Clear", kInvalidCall);
  EXPECT_EQ(device.Clear(1, 0xFF00FF00u, 1.0f, 0), kInvalidCall);
  device.SetResult("Clear", kOk);
  EXPECT_EQ(device.Clear(2, 0, 0.5f, 3), kOk);
  device.Note("marker");
  // The colour is recorded as eight lowercase hex digits and the floats in their shortest form;
  // Note adds a line of its own.
  EXPECT_THAT(device.GetCalls(), ElementsAre("Clear(1, 0xff00ff00, 1, 0)", "Clear(2, 0x00000000, 0.5, 3)", "marker"));
  EXPECT_THAT(device.GetCallsNamed("Clear"), ::testing::SizeIs(2));
}

TEST(RecordingDeviceTest, ResetIsRefusedWhileDefaultPoolResourcesLive) {
  RecordingDevice device{PresentParameters()};
  std::unique_ptr<Texture> texture;
  ASSERT_EQ(device.CreateTexture(4, 4, 1, UsageRenderTarget, FormatA8R8G8B8, PoolDefault, texture), kOk);
  std::unique_ptr<Texture> managed;
  ASSERT_EQ(device.CreateTexture(4, 4, 1, 0, FormatA8R8G8B8, PoolManaged, managed), kOk);
  // One live default-pool texture is enough to refuse Reset; the managed texture does not block
  // it.
  EXPECT_EQ(device.Reset(PresentParameters()), kInvalidCall);
  texture.reset();
  EXPECT_EQ(device.Reset(PresentParameters()), kOk);
  // A lost device refuses Reset with kDeviceLost; once set to kDeviceNotReset, a Reset succeeds
  // and brings the level back to kOk.
  device.SetCooperativeLevel(kDeviceLost);
  EXPECT_EQ(device.Reset(PresentParameters()), kDeviceLost);
  EXPECT_EQ(device.TestCooperativeLevel(), kDeviceLost);
  device.SetCooperativeLevel(kDeviceNotReset);
  EXPECT_EQ(device.Reset(PresentParameters()), kOk);
  EXPECT_EQ(device.TestCooperativeLevel(), kOk);
}

TEST(RecordingDeviceTest, LocksHandOutBoundedMemory) {
  RecordingDevice device{PresentParameters()};
  std::unique_ptr<VertexBuffer> buffer;
  ASSERT_EQ(device.CreateVertexBuffer(16, 0, PoolManaged, buffer), kOk);
  void* data = nullptr;
  // 8 + 12 = 20 bytes would pass the 16-byte buffer; 8 + 8 ends exactly at its end and is
  // accepted.
  EXPECT_EQ(buffer->Lock(8, 12, &data, 0), kInvalidCall);
  EXPECT_EQ(buffer->Lock(8, 8, &data, 0), kOk);
  EXPECT_NE(data, nullptr);
  std::unique_ptr<VertexDeclaration> declaration;
  EXPECT_EQ(device.CreateVertexDeclaration({{0, 0, DeclUnused, 0, UsagePosition, 0}}, declaration), kInvalidCall);
}

TEST(RecordingDeviceTest, DeclarationTypeSizes) {
  const std::pair<uint32_t, uint32_t> sizes[] = {
      {DeclFloat1, 4},    {DeclFloat2, 8},    {DeclFloat3, 12},  {DeclFloat4, 16}, {DeclColor, 4},
      {DeclUByte4, 4},    {DeclShort2, 4},    {DeclShort4, 8},   {DeclUByte4N, 4}, {DeclShort2N, 4},
      {DeclShort4N, 8},   {DeclUShort2N, 4},  {DeclUShort4N, 8}, {DeclUDec3, 4},   {DeclDec3N, 4},
      {DeclFloat16x2, 4}, {DeclFloat16x4, 8}, {DeclUnused, 0},   {200, 0}};
  // 200 names no declaration type and counts as 0 bytes, the same as DeclUnused.
  for (const auto& [type, size] : sizes) EXPECT_EQ(DeclTypeSize(type), size) << type;
}

}  // namespace
}  // namespace Nimbic::gfx
