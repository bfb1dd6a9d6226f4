/*
 * Keeps an animation tree a tree. Links read as null once their tracked node is gone. Adopt checks
 * each new child for self reference, a doubled slot, a loop and a second living holder before
 * storing it. UpdateChild swaps in the node a child hands over to and kills the old one. Holder
 * links are set by Adopt and UpdateChild and rechecked by GetHolder.
 */
#include "graphics/animation/AnimationNode.h"

#include "engine/Log.h"
#include "graphics/animation/AN_Identity.h"

namespace Nimbic {
namespace {

// Trees are shallow; a walk deeper than this has met a loop made before the checks ran.
constexpr int kMaxDepth = 256;

// Walks depth-first over GetChildren and skips null children. At kMaxDepth it answers true, so a
// looped tree makes Adopt refuse instead of recursing without end.
bool ReachesWithin(const AnimationNode* from, const AnimationNode* target, int depth) {
  if (from == target) return true;
  if (depth >= kMaxDepth) return true;
  for (const AnimationNode* child : from->GetChildren()) {
    if (child && ReachesWithin(child, target, depth + 1)) return true;
  }
  return false;
}

}  // namespace

void AnimationNodeLink::Set(AnimationNode* node) {
  mNode = node;
  mHandle = node ? node->GetHandle() : TrackedObject::Handle{};
}

AnimationNode* AnimationNodeLink::Get() const {
  if (mNode && !TrackedObject::IsAlive(mHandle)) return nullptr;
  return mNode;
}

AnimationNode* AnimationNode::Update(float, AnimationController&, Pose&) { return this; }

void AnimationNode::Kill() {
  // Runs the death callback at most once, so a set's dead list names each node only once.
  if (mDead) return;
  mDead = true;
  if (mDeathCallback) mDeathCallback(this);
}

bool AnimationNode::SetNext(AnimationNode* next) { return Adopt(mNext, next, nullptr, "next"); }

bool AnimationNode::Reaches(const AnimationNode* target) const { return ReachesWithin(this, target, 0); }

bool AnimationNode::Holds(const AnimationNode* node) const {
  for (const AnimationNode* child : GetChildren()) {
    if (child == node) return true;
  }
  return false;
}

AnimationNode* AnimationNode::GetHolder() const {
  AnimationNode* holder = mHolder.Get();
  // The stored holder may be dead, or may have put another node in that slot since; Holds confirms
  // it still names this node.
  return holder && !holder->IsDead() && holder->Holds(this) ? holder : nullptr;
}

void AnimationNode::UpdateChild(AnimationNodeLink& child, float timeStep, AnimationController& controller,
                                Pose& pose) {
  AnimationNode* old = child.Get();
  if (!old) return;
  AnimationNode* replacement = old->Update(timeStep, controller, pose);
  // An unchanged result means the child keeps playing. Otherwise the old child dies and the slot
  // takes the replacement, which may be null, without Adopt's checks.
  if (replacement == old) return;
  old->Kill();
  child.Set(replacement);
  if (replacement && IsHolder()) replacement->mHolder.Set(this);
}

bool AnimationNode::Adopt(AnimationNodeLink& slot, AnimationNode* child, const AnimationNode* otherSlot,
                          const char* slotName) {
  // Identity nodes skip every check and get no holder, so one identity node can fill many slots of
  // many nodes.
  if (child && !dynamic_cast<const AN_Identity*>(child)) {
    if (child == this) {
      Log(LogOnce, "Animation error: A node cannot be its own %s.\n", slotName);
      return false;
    }
    if (child == otherSlot) {
      Log(LogOnce, "Animation error: A node cannot fill two places of one node (%s).\n", slotName);
      return false;
    }
    if (child->Reaches(this)) {
      Log(LogOnce, "Animation error: Setting the %s would make the animation tree loop.\n", slotName);
      return false;
    }
    const AnimationNode* holder = child->GetHolder();
    // A non-holder such as the root may adopt a node that is held elsewhere.
    if (IsHolder() && holder && holder != this) {
      Log(LogOnce, "Animation error: A node placed under another node cannot also be the %s.\n", slotName);
      return false;
    }
    if (IsHolder()) child->mHolder.Set(this);
  }
  slot.Set(child);
  return true;
}

}  // namespace Nimbic
