/*
 * Owns the nodes of one set and wires each new node's slots to the shared identity node, which
 * Adopt lets fill several places at once. Killed nodes report through their death callback into
 * mDead, and DeleteDead destroys them.
 */
#include "graphics/animation/AnimationNodeSet.h"

#include <algorithm>

#include "graphics/animation/AN_AnimateAuto.h"
#include "graphics/animation/AN_BlendAuto.h"
#include "graphics/animation/BoneReplacement.h"

namespace Nimbic {

AnimationNodeSet::AnimationNodeSet() { mRoot.SetChild(&mIdentity); }

void AnimationNodeSet::Adopt(std::unique_ptr<AnimationNode> node) {
  AnimationNode* raw = node.get();
  raw->SetNext(&mIdentity);
  if (auto* blend = dynamic_cast<AN_BlendAuto*>(raw)) {
    blend->FromNode(&mIdentity);
    blend->ToNode(&mIdentity);
  } else if (auto* replacement = dynamic_cast<BoneReplacement*>(raw)) {
    replacement->SetBaseNode(&mIdentity);
    replacement->SetOverlayNode(&mIdentity);
  }
  raw->SetDeathCallback([this](AnimationNode* dead) { mDead.push_back(dead); });
  mNodes.push_back(std::move(node));
}

void AnimationNodeSet::DeleteDead() {
  if (mDead.empty()) return;
  std::vector<AnimationNode*> dead;
  // Swapping empties mDead before the erase, leaving it ready for the next kills.
  dead.swap(mDead);
  std::erase_if(mNodes, [&dead](const std::unique_ptr<AnimationNode>& node) {
    return std::find(dead.begin(), dead.end(), node.get()) != dead.end();
  });
}

}  // namespace Nimbic
