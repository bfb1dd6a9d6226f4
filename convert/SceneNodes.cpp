/*
 * Composes node transforms up the parent chain and lists the node tree breadth-first.
 */
#include "SceneNodes.h"

namespace Nimbic::Convert {

aiMatrix4x4 GlobalTransform(const aiNode* node) {
  aiMatrix4x4 global;
  // Each parent multiplies on the left, giving root × … × node.
  for (; node; node = node->mParent) global = node->mTransformation * global;
  return global;
}

std::vector<const aiNode*> NodesParentFirst(const aiNode* root) {
  std::vector<const aiNode*> nodes;
  if (!root) return nodes;
  nodes.push_back(root);
  // The vector grows while it is read, so nodes are visited in breadth-first order.
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    for (unsigned c = 0; c < nodes[i]->mNumChildren; ++c) nodes.push_back(nodes[i]->mChildren[c]);
  }
  return nodes;
}

}  // namespace Nimbic::Convert
