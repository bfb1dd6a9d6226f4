#pragma once
// The animation nodes of one animated component: an identity node shared as every node's default
// child, the root whose child is the current animation, and the nodes scripts asked for. A killed
// node waits in the dead list until DeleteDead; every node dies with the set, and scripts holding
// one then hold a dead handle.
#include <memory>
#include <vector>

#include "graphics/animation/AN_Identity.h"
#include "graphics/animation/AN_Root.h"

namespace Nimbic {

class AnimationNodeSet {
 public:
  AnimationNodeSet();
  AnimationNodeSet(const AnimationNodeSet&) = delete;
  AnimationNodeSet& operator=(const AnimationNodeSet&) = delete;

  AN_Identity& GetIdentity() { return mIdentity; }
  AN_Root& GetRoot() { return mRoot; }

  // A new node whose children default to the identity node.
  template <class T>
  T* Create() {
    auto node = std::make_unique<T>();
    T* created = node.get();
    Adopt(std::move(node));
    return created;
  }
  // Deletes the nodes killed since the last call.
  void DeleteDead();
  std::size_t GetNodeCount() const { return mNodes.size(); }

 private:
  void Adopt(std::unique_ptr<AnimationNode> node);

  AN_Identity mIdentity;
  AN_Root mRoot;
  std::vector<std::unique_ptr<AnimationNode>> mNodes;
  std::vector<AnimationNode*> mDead;
};

}  // namespace Nimbic
