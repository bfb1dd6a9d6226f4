#pragma once
// Puts a mesh read on the CPU onto the device: one vertex declaration per declaration read,
// and per subset a vertex and an index buffer in the managed pool (they survive device
// resets), filled from the kept CPU copies.
#include "gfx/Device.h"
#include "graphics/models/Mesh.h"

namespace Nimbic {

void CreateMeshDeviceResources(gfx::Device& device, Mesh& mesh);

}  // namespace Nimbic
