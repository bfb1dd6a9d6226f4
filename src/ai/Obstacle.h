#pragma once
// A target that also cuts its rectangular footprint out of the navigation mesh when built.
// The quads it removed stay with it; they are not put back when it goes.
#include <vector>

#include "ai/NavQuad.h"
#include "ai/ObstacleSplit.h"
#include "ai/Target.h"

namespace Nimbic {

class Obstacle final : public Target {
 public:
  Obstacle(Object* parent, const Vector3& orientation, const Vector3& dimensions);
  Obstacle(Object* parent, AI& manager, const Vector3& orientation, const Vector3& dimensions);
  ~Obstacle() override;

  const Footprint& GetFootprint() const { return mFootprint; }
  const std::vector<NavQuad>& GetRemovedQuads() const { return mRemovedQuads; }
  // Cuts the footprint from the manager's mesh (again, once the mesh is loaded).
  void CutFromMesh();

 private:
  Footprint mFootprint;
  std::vector<NavQuad> mRemovedQuads;
};

}  // namespace Nimbic
