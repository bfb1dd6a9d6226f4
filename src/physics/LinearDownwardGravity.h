#pragma once
// Uniform gravity along y: (0, g × mass, 0).
#include "physics/ForceGenerator.h"

namespace Nimbic {

class LinearDownwardGravity final : public ForceGenerator {
 public:
  explicit LinearDownwardGravity(float g) : mG(g) {}
  void Compute(const ForceContext& context, PhysVector3& out) const override;

 private:
  float mG;
};

}  // namespace Nimbic
