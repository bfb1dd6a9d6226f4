#pragma once
// Builds a mesh from the bytes of a model file: read, validated, then put on the device (when
// there is one). A file that cannot be read or breaks a rule is reported once and yields an
// empty mesh, so the name still resolves and drawing it draws nothing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "gfx/Device.h"
#include "graphics/models/Mesh.h"

namespace Nimbic {

std::unique_ptr<Mesh> LoadModel(const std::string& name, const std::uint8_t* bytes, std::size_t size,
                                gfx::Device* device);

}  // namespace Nimbic
