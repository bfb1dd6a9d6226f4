#pragma once
// Each vertex usage has one fixed attribute location on the OpenGL device, so effect code
// declares its inputs as, for example, "layout(location = 8) in vec2 texcoord0;".
//   POSITION0 0, BLENDWEIGHT0 1, BLENDINDICES0 2, NORMAL0 3, PSIZE0 4, TANGENT0 5,
//   BINORMAL0 6, COLOR0 7, TEXCOORD0..7 8..15.
#include <cstdint>

namespace Nimbic::gfx {

constexpr int kAttributeLocations = 16;

// -1 for a usage (or usage index) that has no location.
int AttributeLocation(uint32_t usage, uint32_t usageIndex);

}  // namespace Nimbic::gfx
