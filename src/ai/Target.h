#pragma once
// Marks an object as somewhere to go: a priority, lowered with distance unless switched off.
// Registered with the AI manager from construction to destruction.
#include "engine/Component.h"
#include "math/MathTypes.h"

namespace Nimbic {

class AI;

class Target : public Component {
 public:
  explicit Target(Object* parent);
  Target(Object* parent, AI& manager);
  ~Target() override;
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;

  // Script methods.
  void calculate_distance(const Vector3& point);
  // A maximum distance of zero or less would divide by zero or invert the fall-off: refused.
  void set_maximum_distance(float distance);
  void consider_distance(bool consider);
  void set_priority(float priority);
  int GetID() { return mID; }

  // priority x distance factor, or the priority alone when distance is not considered.
  float Score() const;
  Vector3 GetPosition() const;
  float GetDistanceFactor() const { return mDistanceFactor; }

  // The manager is going away before this target.
  void ForgetManager() { mManager = nullptr; }

 protected:
  AI* mManager;
  int mID;

 private:
  bool mConsiderDistance = true;
  float mMaximumDistance = 40.0f;
  float mDistanceFactor = 0.0f;
  float mPriority = 1.0f;
};

}  // namespace Nimbic
