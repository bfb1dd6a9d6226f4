#pragma once
// Checks a model read from a file before anything of it reaches the device or physics: every
// index, offset and count that drawing or reading vertices relies on must lie inside the data
// it points into.
#include <string>

#include "graphics/models/Mesh.h"

namespace Nimbic {

// False with problem set for the first rule the mesh breaks.
bool ValidateModel(const Mesh& mesh, std::string& problem);

}  // namespace Nimbic
