#pragma once
// Minkowski Portal Refinement on point clouds. Every phase stops after 20 rounds and reports no
// intersection. The perturbation sequence restarts at every portal start, so the same placement
// always gives the same answer. Lives on the stack, allocates nothing.
#include <cstdint>

#include "physics/BaseCollider.h"

namespace Nimbic::Collision {

class MPR final : public BaseCollider {
 public:
  bool Collide(const ShapePair& pair, ContactResult& result, const PhysVector3* preferredDirection) override;

 private:
  // A point of the Minkowski difference B − A with the two support points that made it.
  struct SupportPoint {
    PhysVector3 m;
    PhysVector3 a;
    PhysVector3 b;
  };

  SupportPoint Support(const PhysVector3& direction) const;
  PhysVector3 RandomVector();
  bool FindPortalStart();
  bool DiscoverPortal();
  bool RefinePortal();
  bool DiscoverContact();
  void ReplacePortalVertex();
  bool RunPhases();
  bool WriteContact();

  static constexpr int kMaxIterations = 20;

  int mIterations = 0;
  // Seeded here as well as at every portal start, so the first perturbation never depends on
  // whatever the stack held.
  std::uint32_t mSeed = 0x258123u;
  // The points each support search scans.
  const PhysVector3* mPointsA = nullptr;
  const PhysVector3* mPointsB = nullptr;
  std::uint32_t mCountA = 0;
  std::uint32_t mCountB = 0;
  ContactResult* mResult = nullptr;
  PhysVector3 mM0;
  SupportPoint mM1, mM2, mM3, mM4;
  PhysVector3 mNormal;
  PhysVector3 mPreviousNormal;
  PhysVector3 mPreferredDirection;
  bool mHasPreferredDirection = false;
  bool mRetried = false;
};

}  // namespace Nimbic::Collision
