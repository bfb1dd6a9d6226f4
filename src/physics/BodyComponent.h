#pragma once
// The base of the components that are a body: a component deriving from Component and from its
// body class, so one object is both, with the accessors every such component answers alike.
// Each component still registers its named functions itself, under its own class name.
#include <utility>

#include "engine/Component.h"
#include "math/MathTypes.h"
#include "physics/CollisionEntry.h"
#include "physics/ComponentSupport.h"

namespace Nimbic {

template <class Body>
class BodyComponent : public Component, public Body {
 public:
  using Body::RayIntersect;

  // Named function and script method: the body's world transform.
  Matrix GetWorldTransform() { return ToMatrix(Body::GetWorldMatrix()); }

  // Script methods.
  Matrix GetTransform() { return GetWorldTransform(); }
  int GetInstanceID() { return this->GetInstanceId(); }
  int GetNumCollisions() { return static_cast<int>(this->GetCollisions().size()); }
  CollisionEntry GetCollision(int index) { return CollisionAt(*this, index, mScriptClass); }
  // Distance along origin + direction × 1000 to the body, or the largest float on a miss.
  float RayIntersect(const Vector3& origin, const Vector3& direction) {
    PhysVector3 hit;
    return Body::RayIntersect(ToPhysVector3(origin), ToPhysVector3(direction), hit);
  }

 protected:
  // scriptClass: the class name scripts know the component by, for messages.
  template <class... BodyArguments>
  BodyComponent(Object* parent, const char* scriptClass, BodyArguments&&... bodyArguments)
      : Component(parent), Body(std::forward<BodyArguments>(bodyArguments)...), mScriptClass(scriptClass) {}

 private:
  const char* mScriptClass;
};

}  // namespace Nimbic
