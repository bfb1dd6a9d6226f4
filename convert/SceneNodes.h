#pragma once
// Walks an imported scene's node tree: where each node sits in the model (its transform
// composed with all its parents'), in the order parents come before children.
#include <assimp/scene.h>

#include <vector>

namespace Nimbic::Convert {

// Column-vector matrices, as Assimp keeps them.
aiMatrix4x4 GlobalTransform(const aiNode* node);

// Every node of the tree, each after its parent.
std::vector<const aiNode*> NodesParentFirst(const aiNode* root);

}  // namespace Nimbic::Convert
