// Arbitrary bytes through the model loader onto the recording device. Whatever it accepts
// must be safe to draw and to hand to physics: every index inside its subset, every buffer
// the size of the data it holds, and the mesh still passing validation.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gfx/RecordingDevice.h"
#include "graphics/models/ModelLoader.h"
#include "graphics/models/ModelValidation.h"

using namespace Nimbic;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static gfx::RecordingDevice device{gfx::PresentParameters()};
  device.ClearCalls();
  const std::unique_ptr<Mesh> mesh = LoadModel("fuzz", data, size, &device);
  std::string problem;
  if (!mesh->mSubsets.empty() && !ValidateModel(*mesh, problem)) std::abort();
  std::size_t vertices = 0, indices = 0;
  for (const MeshSubset& subset : mesh->mSubsets) {
    for (uint16_t index : subset.mIndexArray) {
      if (index >= subset.mNumVertices) std::abort();
    }
    if (subset.mVertexBuffer && subset.mVertexBuffer->GetLength() != subset.mVertexArray.size()) std::abort();
    if (subset.mIndexBuffer && subset.mIndexBuffer->GetLength() != subset.mIndexArray.size() * 2) std::abort();
    vertices += subset.mNumVertices;
    indices += subset.mIndexArray.size();
  }
  if (mesh->mVertexDeclarations.size() != mesh->mDeclarationElements.size()) std::abort();
  std::vector<float> positions;
  std::vector<uint32_t> triangles;
  mesh->AppendTriangles(positions, triangles);
  if (positions.size() != 3 * vertices || triangles.size() != indices) std::abort();
  for (uint32_t index : triangles) {
    if (index >= vertices) std::abort();
  }
  return 0;
}
