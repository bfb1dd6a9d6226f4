#pragma once
// The "Physics" manager: owns the physics world, advances it once per frame, answers ray
// queries and publishes the physics classes to scripts.
#include <map>
#include <string>

#include "engine/Manager.h"
#include "math/MathTypes.h"
#include "physics/PhysicsSystem.h"

namespace Nimbic {

class Physics final : public Manager {
 public:
  // Creates the world with "gravity" (-20 along y) in its global forces.
  Physics();

  void RegisterFunctions() override;
  void BindScript() override;
  void Initialize() override;
  void Update() override;

  PhysicsSystem& GetSystem() { return mSystem; }

  // Script methods: the nearest body along the ray; instance_id is -1 on a miss.
  RayQuery ShootRay(const Vector3& origin, const Vector3& direction);
  RayQuery ShootRayIgnoreID(const Vector3& origin, const Vector3& direction, int ignoredId);
  // Script method: bodies at rest are put to sleep (on by default); false wakes them all and keeps
  // every body awake.
  void SetSleeping(bool enabled) { mSystem.SetSleeping(enabled); }

  // Loaded "Physics" assets by name; kept until shutdown. Nothing in physics reads them.
  const std::map<std::string, std::string>& GetAssets() const { return mAssets; }
  void StoreAsset(const std::string& name, std::string contents);

 private:
  PhysicsSystem mSystem;
  std::map<std::string, std::string> mAssets;
};

}  // namespace Nimbic
