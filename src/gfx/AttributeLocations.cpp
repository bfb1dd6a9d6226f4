/*
 * Maps a vertex usage and usage index to the one fixed attribute location the OpenGL device uses.
 */
#include "gfx/AttributeLocations.h"

#include "gfx/DeviceTypes.h"

namespace Nimbic::gfx {

int AttributeLocation(uint32_t usage, uint32_t usageIndex) {
  constexpr int kFirstTexCoord = 8;
  constexpr uint32_t kTexCoordCount = 8;
  // TEXCOORD3 gives 8 + 3 = 11; an index of 8 or more has no location.
  if (usage == UsageTexCoord) return usageIndex < kTexCoordCount ? kFirstTexCoord + static_cast<int>(usageIndex) : -1;
  // Every other usage has a location only at index 0.
  if (usageIndex != 0) return -1;
  switch (usage) {
    case UsagePosition: return 0;
    case UsageBlendWeight: return 1;
    case UsageBlendIndices: return 2;
    case UsageNormal: return 3;
    case UsagePSize: return 4;
    case UsageTangent: return 5;
    case UsageBinormal: return 6;
    case UsageColor: return 7;
    default: return -1;
  }
}

}  // namespace Nimbic::gfx
