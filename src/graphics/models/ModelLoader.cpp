/*
 * Turns a model's bytes into a mesh: it reads them, validates the result, then creates device
 * resources when a device is given, and logs any failure once.
 */
#include "graphics/models/ModelLoader.h"

#include "engine/Log.h"
#include "graphics/models/MeshDeviceResources.h"
#include "graphics/models/ModelReader.h"
#include "graphics/models/ModelValidation.h"

namespace Nimbic {

std::unique_ptr<Mesh> LoadModel(const std::string& name, const std::uint8_t* bytes, std::size_t size,
                                gfx::Device* device) {
  auto mesh = std::make_unique<Mesh>();
  std::string problem;
  if (!bytes || !ReadModel(bytes, size, *mesh, problem) || !ValidateModel(*mesh, problem)) {
    Log(LogOnce, "Graphics error: The model '%s' was rejected: %s.\n", name.c_str(),
        problem.empty() ? "it has no bytes" : problem.c_str());
    // This returns a fresh mesh rather than the partly filled one; problem is empty here only when
    // bytes was null, since both checks set it when they fail.
    return std::make_unique<Mesh>();
  }
  if (device) CreateMeshDeviceResources(*device, *mesh);
  return mesh;
}

}  // namespace Nimbic
