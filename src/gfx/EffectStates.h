#pragma once
// The render and sampler states an effect pass or sampler may set, by their Direct3D 9 codes
// and values, with the names effect files use for them (matched without regard to case).
#include <cstdint>
#include <string>
#include <string_view>

namespace Nimbic::gfx {

enum RenderState : uint32_t {
  RenderStateZEnable = 7,
  RenderStateFillMode = 8,
  RenderStateZWriteEnable = 14,
  RenderStateSrcBlend = 19,
  RenderStateDestBlend = 20,
  RenderStateCullMode = 22,
  RenderStateZFunc = 23,
  RenderStateAlphaBlendEnable = 27,
  RenderStateColorWriteEnable = 168,
  RenderStateBlendOp = 171,
};

enum CompareFunction : uint32_t {
  CompareNever = 1,
  CompareLess = 2,
  CompareEqual = 3,
  CompareLessEqual = 4,
  CompareGreater = 5,
  CompareNotEqual = 6,
  CompareGreaterEqual = 7,
  CompareAlways = 8,
};

enum CullMode : uint32_t { CullNone = 1, CullClockwise = 2, CullCounterClockwise = 3 };
enum FillMode : uint32_t { FillPoint = 1, FillWireframe = 2, FillSolid = 3 };

enum BlendFactor : uint32_t {
  BlendZero = 1,
  BlendOne = 2,
  BlendSrcColor = 3,
  BlendInvSrcColor = 4,
  BlendSrcAlpha = 5,
  BlendInvSrcAlpha = 6,
  BlendDestAlpha = 7,
  BlendInvDestAlpha = 8,
  BlendDestColor = 9,
  BlendInvDestColor = 10,
};

enum BlendOperation : uint32_t {
  BlendOpAdd = 1,
  BlendOpSubtract = 2,
  BlendOpRevSubtract = 3,
  BlendOpMin = 4,
  BlendOpMax = 5,
};

enum TextureFilter : uint32_t { FilterNone = 0, FilterPoint = 1, FilterLinear = 2, FilterAnisotropic = 3 };

enum TextureAddress : uint32_t {
  AddressWrap = 1,
  AddressMirror = 2,
  AddressClamp = 3,
  AddressBorder = 4,
  AddressMirrorOnce = 5,
};

// Render states every device starts with (Direct3D's defaults with a depth buffer).
constexpr uint32_t kRenderStates[] = {
    RenderStateZEnable,          RenderStateFillMode, RenderStateZWriteEnable, RenderStateSrcBlend,
    RenderStateDestBlend,        RenderStateCullMode, RenderStateZFunc,        RenderStateAlphaBlendEnable,
    RenderStateColorWriteEnable, RenderStateBlendOp,
};
uint32_t DefaultRenderState(uint32_t state);

struct RenderStateValue {
  uint32_t state = 0;
  uint32_t value = 0;
};

// What a sampler samples with; the defaults are Direct3D's.
struct SamplerStates {
  uint32_t minFilter = FilterPoint;
  uint32_t magFilter = FilterPoint;
  uint32_t mipFilter = FilterNone;
  uint32_t addressU = AddressWrap;
  uint32_t addressV = AddressWrap;
  uint32_t addressW = AddressWrap;
  uint32_t borderColor = 0;  // ARGB
  uint32_t maxAnisotropy = 1;
};

// One "Name = value" of a pass: value is a name ("LessEqual", "CCW", "InvSrcAlpha", "true") or an
// unsigned number (decimal or 0x hex). False with a message for an unknown state or value.
bool ParseRenderState(std::string_view name, std::string_view value, RenderStateValue& result, std::string& error);

// One "Name = value" of a sampler_state block, other than "Texture".
bool ParseSamplerState(std::string_view name, std::string_view value, SamplerStates& states, std::string& error);

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace Nimbic::gfx
