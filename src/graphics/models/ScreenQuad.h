#pragma once
// The built-in "screen_quad" mesh: two triangles covering clip space, with texture
// coordinates running from (0, 0) at the top left to (1, 1) at the bottom right.
#include <memory>

#include "gfx/Device.h"
#include "graphics/models/Mesh.h"

namespace Nimbic {

// Failed device calls are reported; the mesh is returned with whatever could be made.
std::unique_ptr<Mesh> CreateScreenQuad(gfx::Device& device);

}  // namespace Nimbic
