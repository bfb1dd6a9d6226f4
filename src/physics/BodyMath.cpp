/*
 * Implements the orientation helpers. A rotation is FromQuaternion transposed, an angle triple
 * becomes a product of three half-angle quaternions, and a transform carries its translation in
 * the fourth row.
 */
#include "physics/BodyMath.h"

#include <cmath>

namespace Nimbic {

PhysMatrix4 BodyRotation(const PhysQuaternion& orientation) {
  return PhysMatrix4::FromQuaternion(orientation).Transposed();
}

PhysQuaternion OrientationFromAnglesXYZ(const PhysVector3& angles) {
  // Each turn by its inverse, applied in reverse: the product is the inverse of Z · Y · X, whose
  // FromQuaternion is the transpose of X · Y · Z.
  const PhysQuaternion aboutX(std::cos(angles.x * 0.5f), -std::sin(angles.x * 0.5f), 0.0f, 0.0f);
  const PhysQuaternion aboutY(std::cos(angles.y * 0.5f), 0.0f, -std::sin(angles.y * 0.5f), 0.0f);
  const PhysQuaternion aboutZ(std::cos(angles.z * 0.5f), 0.0f, 0.0f, -std::sin(angles.z * 0.5f));
  // Normalising removes the rounding drift of the two products from unit length.
  return Normalised(HamiltonProduct(aboutX, HamiltonProduct(aboutY, aboutZ)));
}

PhysQuaternion Slerp(const PhysQuaternion& from, const PhysQuaternion& to, float alpha) {
  if (alpha <= 0.0f) return from;
  if (alpha >= 1.0f) return to;
  PhysQuaternion target = to;
  float dot = from.w * to.w + from.x * to.x + from.y * to.y + from.z * to.z;
  // q and -q give the same rotation, so flipping the target when the dot is negative takes the
  // shorter arc.
  if (dot < 0.0f) {
    target = to * -1.0f;
    dot = -dot;
  }
  // Near dot 1, sin(theta) nears 0 and the division below would blow up, so a linear blend is used
  // instead.
  if (dot > 0.999999f) return Normalised(from * (1.0f - alpha) + target * alpha);
  const float theta = std::acos(dot);
  const float inverseSine = 1.0f / std::sin(theta);
  return (from * std::sin((1.0f - alpha) * theta) + target * std::sin(alpha * theta)) * inverseSine;
}

PhysMatrix4 RigidTransform(const PhysMatrix4& rotation, const PhysVector3& position) {
  PhysMatrix4 transform = rotation;
  // Row vectors carry the translation in the last row, as p · M.
  transform.m[3][0] = position.x;
  transform.m[3][1] = position.y;
  transform.m[3][2] = position.z;
  transform.m[3][3] = 1.0f;
  return transform;
}

}  // namespace Nimbic
