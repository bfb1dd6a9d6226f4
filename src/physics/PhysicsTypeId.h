#pragma once
// Process-wide small integers naming the concrete body classes, handed out from one counter the
// first time each class asks. Only equality matters.
namespace Nimbic {

int NextPhysicsTypeId();

template <class Body>
int PhysicsTypeId() {
  static const int id = NextPhysicsTypeId();
  return id;
}

}  // namespace Nimbic
