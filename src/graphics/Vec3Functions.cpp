/*
 * Implements the Vec3 helpers bound to scripts. Each is a thin wrapper over Vector3 arithmetic and
 * the MathTypes functions, plus finiteness checks and a random direction drawn from std::rand.
 */
#include "graphics/Vec3Functions.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace Nimbic {
namespace {

constexpr float kLargestFloat = 3.4028235e38f;

// NaN fails both comparisons and the infinities fall outside plus or minus the largest float, so
// only finite values pass. The largest float itself still counts as good.
bool IsGood(float v) { return v >= -kLargestFloat && v <= kLargestFloat; }

}  // namespace

Vector3 Vec3Add(const Vector3& a, const Vector3& b) { return a + b; }
Vector3 Vec3Subtract(const Vector3& a, const Vector3& b) { return a - b; }
Vector3 Vec3Scale(const Vector3& a, float s) { return a * s; }
float Vec3SqLen(const Vector3& a) { return Vec3Dot(a, a); }
float Vec3Distance(const Vector3& a, const Vector3& b) { return Vec3Length(a - b); }
float Vec3SqDistance(const Vector3& a, const Vector3& b) { return Vec3SqLen(a - b); }

// y is dropped. From (0, 5, 0) to (3, 9, 4) the result is 3*3 + 4*4 = 25, so
// Vec3HorizontalDistance gives 5.
float Vec3HorizontalSqDistance(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

float Vec3HorizontalDistance(const Vector3& a, const Vector3& b) { return std::sqrt(Vec3HorizontalSqDistance(a, b)); }

std::string Vec3ToString(const Vector3& a) {
  std::ostringstream text;
  text << "{ " << a.x << ", " << a.y << ", " << a.z << " }";
  return text.str();
}

Vector3 Vec3CreateRandom() {
  // Each draw is uniform in 0..1; the draws are made in x, y, z order.
  const auto draw = [] { return static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX) - 0.5f; };
  const float x = draw();
  const float y = draw();
  const float z = draw();
  return Vec3Normalized({x, y, z});
}

bool Vec3IsGood(const Vector3& a) { return IsGood(a.x) && IsGood(a.y) && IsGood(a.z); }

void Vec3MakeValid(Vector3& a) {
  for (float* v : {&a.x, &a.y, &a.z}) {
    if (!IsGood(*v)) *v = 0.0f;
  }
}

void Vec3Normalize(Vector3& a) { a = Vec3Normalized(a); }
void Vec3Normalize(Vector3& out, const Vector3& a) { out = Vec3Normalized(a); }
float Vec3GetX(const Vector3& a) { return a.x; }
float Vec3GetY(const Vector3& a) { return a.y; }
float Vec3GetZ(const Vector3& a) { return a.z; }
void Vec3SetX(Vector3& a, float s) { a.x = s; }
void Vec3SetY(Vector3& a, float s) { a.y = s; }
void Vec3SetZ(Vector3& a, float s) { a.z = s; }

}  // namespace Nimbic
