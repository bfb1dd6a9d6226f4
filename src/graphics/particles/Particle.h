#pragma once
// One point particle. It is also its own vertex: the layout below is the particle vertex
// declaration (position, velocity, angle / angular velocity / life / fade-out, point size).
#include "math/MathTypes.h"

namespace Nimbic {

struct Particle {
  Vector3 position;
  Vector3 velocity;
  float angle = 0.0f;
  float angular_velocity = 0.0f;
  float life = 0.0f;  // seconds left
  float fadeout = 0.0f;
  float size = 0.0f;
};

static_assert(sizeof(Particle) == 44, "a particle is its own 44-byte vertex");

}  // namespace Nimbic
