#pragma once
// Reads a model file's bytes into the CPU side of a mesh (declarations, subsets, materials,
// skeleton, animations) through the chunk reader. The file is outside input: every count is
// checked against the bytes that hold it before anything is allocated, and a field cut short
// rejects the file rather than leaving a value unset.
#include <cstddef>
#include <cstdint>
#include <string>

#include "graphics/models/Mesh.h"

namespace Nimbic {

// False with problem set (and the mesh left partly filled) when the file cannot be read.
bool ReadModel(const std::uint8_t* bytes, std::size_t size, Mesh& mesh, std::string& problem);

}  // namespace Nimbic
