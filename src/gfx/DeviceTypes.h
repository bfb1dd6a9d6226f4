#pragma once
// The plain records and integer codes of the device layer. Scripts and game data pass the
// Direct3D 9 codes (formats, clear flags, usages), so every device keeps accepting them.
#include <cstdint>

namespace Nimbic::gfx {

using Result = long;

constexpr Result kOk = 0;
constexpr Result kFail = static_cast<Result>(0x80004005u);
constexpr Result kOutOfMemory = static_cast<Result>(0x8007000Eu);
constexpr Result kDeviceLost = static_cast<Result>(0x88760868u);
constexpr Result kDeviceNotReset = static_cast<Result>(0x88760869u);
constexpr Result kNotAvailable = static_cast<Result>(0x8876086Au);
constexpr Result kInvalidCall = static_cast<Result>(0x8876086Cu);

// Every code other than kOk is a failure; OpenGL errors travel as their own error values.
inline bool Failed(Result result) { return result != kOk; }

// Surface and index formats (D3DFORMAT values).
enum Format : uint32_t {
  FormatUnknown = 0,
  FormatR8G8B8 = 20,
  FormatA8R8G8B8 = 21,
  FormatX8R8G8B8 = 22,
  FormatR5G6B5 = 23,
  FormatX1R5G5B5 = 24,
  FormatA1R5G5B5 = 25,
  FormatA4R4G4B4 = 26,
  FormatA8 = 28,
  FormatX4R4G4B4 = 30,
  FormatA2B10G10R10 = 31,
  FormatA8B8G8R8 = 32,
  FormatX8B8G8R8 = 33,
  FormatG16R16 = 34,
  FormatA2R10G10B10 = 35,
  FormatA16B16G16R16 = 36,
  FormatL8 = 50,
  FormatA8L8 = 51,
  FormatD16Lockable = 70,
  FormatD32 = 71,
  FormatD15S1 = 73,
  FormatD24S8 = 75,
  FormatD24X8 = 77,
  FormatD24X4S4 = 79,
  FormatD16 = 80,
  FormatD32FLockable = 82,
  FormatD24FS8 = 83,
  FormatIndex16 = 101,
  FormatIndex32 = 102,
  FormatR16F = 111,
  FormatG16R16F = 112,
  FormatA16B16G16R16F = 113,
  FormatR32F = 114,
  FormatG32R32F = 115,
  FormatA32B32G32R32F = 116,
  FormatDXT1 = 0x31545844u,  // 'DXT1'
  FormatDXT3 = 0x33545844u,
  FormatDXT5 = 0x35545844u,
};

enum ClearFlag : uint32_t { ClearTarget = 1, ClearZBuffer = 2, ClearStencil = 4 };

enum Usage : uint32_t {
  UsageRenderTarget = 0x1,
  UsageDepthStencil = 0x2,
  UsageWriteOnly = 0x8,
  UsageDynamic = 0x200,
};

enum Pool : uint32_t { PoolDefault = 0, PoolManaged = 1, PoolSystemMem = 2 };

enum LockFlag : uint32_t { LockReadOnly = 0x10, LockDiscard = 0x2000, LockNoOverwrite = 0x1000 };

enum PrimitiveType : uint32_t {
  PrimitivePointList = 1,
  PrimitiveLineList = 2,
  PrimitiveLineStrip = 3,
  PrimitiveTriangleList = 4,
  PrimitiveTriangleStrip = 5,
  PrimitiveTriangleFan = 6,
};

enum SwapEffect : uint32_t { SwapDiscard = 1 };
constexpr uint32_t kPresentIntervalImmediate = 0x80000000u;

// Vertex processing flags of device creation (FPU-preserve included).
constexpr uint32_t kHardwareVertexProcessing = 0x42;
constexpr uint32_t kSoftwareVertexProcessing = 0x22;

struct PresentParameters {
  uint32_t backBufferWidth = 0;
  uint32_t backBufferHeight = 0;
  uint32_t backBufferFormat = FormatUnknown;
  uint32_t backBufferCount = 0;
  uint32_t multiSampleType = 0;
  uint32_t multiSampleQuality = 0;
  uint32_t swapEffect = 0;
  void* deviceWindow = nullptr;
  bool windowed = true;
  bool enableAutoDepthStencil = false;
  uint32_t autoDepthStencilFormat = FormatUnknown;
  uint32_t flags = 0;
  uint32_t fullScreenRefreshRateInHz = 0;
  uint32_t presentationInterval = 0;
};

struct DisplayMode {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t refreshRate = 0;
  uint32_t format = FormatUnknown;
};

struct DeviceCaps {
  uint32_t vertexProcessingCaps = 0;
};

// Declaration element types (D3DDECLTYPE) and usages (D3DDECLUSAGE).
enum DeclType : uint8_t {
  DeclFloat1 = 0,
  DeclFloat2 = 1,
  DeclFloat3 = 2,
  DeclFloat4 = 3,
  DeclColor = 4,
  DeclUByte4 = 5,
  DeclShort2 = 6,
  DeclShort4 = 7,
  DeclUByte4N = 8,
  DeclShort2N = 9,
  DeclShort4N = 10,
  DeclUShort2N = 11,
  DeclUShort4N = 12,
  DeclUDec3 = 13,
  DeclDec3N = 14,
  DeclFloat16x2 = 15,
  DeclFloat16x4 = 16,
  DeclUnused = 17,
};

enum DeclUsage : uint8_t {
  UsagePosition = 0,
  UsageBlendWeight = 1,
  UsageBlendIndices = 2,
  UsageNormal = 3,
  UsagePSize = 4,
  UsageTexCoord = 5,
  UsageTangent = 6,
  UsageBinormal = 7,
  UsageTessFactor = 8,
  UsagePositionT = 9,
  UsageColor = 10,
  UsageFog = 11,
  UsageDepth = 12,
  UsageSample = 13,
};

// One element of a vertex declaration (D3DVERTEXELEMENT9). A declaration is a list of these,
// without the end marker.
struct VertexElement {
  uint16_t stream = 0;
  uint16_t offset = 0;
  uint8_t type = DeclFloat3;
  uint8_t method = 0;
  uint8_t usage = UsagePosition;
  uint8_t usageIndex = 0;
};

}  // namespace Nimbic::gfx
