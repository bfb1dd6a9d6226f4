#pragma once
// What a source file holds that a game refers to by name: its clips (with their lengths), the
// bones its meshes are skinned to and its materials, listed without converting anything.
#include <assimp/scene.h>

#include <string>

namespace Nimbic::Convert {

// Three lines: "clips: ...", "bones: ...", "materials: ...", names in file order, "(none)" for
// an empty list. Clips are named as a conversion stores them.
std::string ListScene(const aiScene& scene);

}  // namespace Nimbic::Convert
