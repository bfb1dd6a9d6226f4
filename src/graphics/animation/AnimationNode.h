#pragma once
// Base of the nodes of an animation tree. Each frame a node writes a local pose and returns the
// node that takes its place from now on (itself while it keeps playing). Nodes are handed to
// scripts, so they are tracked objects: a script's reference to a deleted node is a dead handle.
#include <functional>
#include <vector>

#include "engine/TrackedObject.h"
#include "graphics/animation/AnimationPose.h"

namespace Nimbic {

class AnimationController;
class AnimationNode;

// A child pointer that reads as null once its node is gone, so a tree never follows a pointer to
// a node deleted by its owner while another node still names it.
class AnimationNodeLink {
 public:
  AnimationNodeLink() = default;
  AnimationNodeLink(AnimationNode* node) { Set(node); }  // NOLINT: a link is set from a node
  void Set(AnimationNode* node);
  AnimationNode* Get() const;

 private:
  AnimationNode* mNode = nullptr;
  TrackedObject::Handle mHandle;
};

class AnimationNode : public TrackedObject {
 public:
  using DeathCallback = std::function<void(AnimationNode*)>;

  AnimationNode() = default;
  AnimationNode(const AnimationNode&) = delete;
  AnimationNode& operator=(const AnimationNode&) = delete;
  virtual ~AnimationNode() = default;

  virtual AnimationNode* Update(float timeStep, AnimationController& controller, Pose& pose);
  virtual void Kill();
  virtual bool IsDead() const { return mDead; }

  AnimationNode* GetNext() const { return mNext.Get(); }
  // False, with a message, when the node would follow itself or close a loop.
  bool SetNext(AnimationNode* next);
  void SetDeathCallback(DeathCallback callback) { mDeathCallback = std::move(callback); }

  // The nodes this one updates, for the checks that keep a tree a tree.
  virtual std::vector<AnimationNode*> GetChildren() const { return {}; }
  // True when target is this node or is reached through its children.
  bool Reaches(const AnimationNode* target) const;
  // The living node that holds this one in a slot, or null.
  AnimationNode* GetHolder() const;

 protected:
  // Updates the child into pose and stores the node it hands over to, which this node now
  // holds; a child that hands over is killed.
  void UpdateChild(AnimationNodeLink& child, float timeStep, AnimationController& controller, Pose& pose);
  // Puts child into slot when it may go there: not this node, not a node that reaches this
  // one, not the node already in the other slot, and not a node another living node holds,
  // which would update it twice a frame (identity nodes are shared freely). False, with a
  // message, when it may not.
  bool Adopt(AnimationNodeLink& slot, AnimationNode* child, const AnimationNode* otherSlot, const char* slotName);
  // Whether this node's slots make it the holder of their nodes. The root's does not: the
  // current animation stays its child while a blend that will take its place holds it too.
  virtual bool IsHolder() const { return true; }

  AnimationNodeLink mNext;

 private:
  bool Holds(const AnimationNode* node) const;

  bool mDead = false;
  DeathCallback mDeathCallback;
  AnimationNodeLink mHolder;
};

}  // namespace Nimbic
