#pragma once
// 4×4 float matrix in row-vector convention (v' = v · M), translation in the last row, as the
// graphics side expects its world transforms.
#include "physics/PhysQuaternion.h"
#include "physics/PhysVector3.h"

namespace Nimbic {

struct PhysMatrix4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static PhysMatrix4 Identity() { return {}; }

  // The rotation that q describes: a body-frame row vector times this matrix is its world direction.
  static PhysMatrix4 FromQuaternion(const PhysQuaternion& q) {
    PhysMatrix4 r;
    r.m[0][0] = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    r.m[0][1] = 2.0f * (q.x * q.y + q.z * q.w);
    r.m[0][2] = 2.0f * (q.x * q.z - q.y * q.w);
    r.m[1][0] = 2.0f * (q.x * q.y - q.z * q.w);
    r.m[1][1] = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    r.m[1][2] = 2.0f * (q.y * q.z + q.x * q.w);
    r.m[2][0] = 2.0f * (q.x * q.z + q.y * q.w);
    r.m[2][1] = 2.0f * (q.y * q.z - q.x * q.w);
    r.m[2][2] = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    return r;
  }

  static PhysMatrix4 Diagonal(float a, float b, float c, float d) {
    PhysMatrix4 r;
    r.m[0][0] = a;
    r.m[1][1] = b;
    r.m[2][2] = c;
    r.m[3][3] = d;
    return r;
  }

  PhysMatrix4 Transposed() const {
    PhysMatrix4 r;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) r.m[i][j] = m[j][i];
    return r;
  }

  // v · M with the 3×3 part only: directions, angular quantities.
  PhysVector3 TransformNormal(const PhysVector3& v) const {
    return {v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0], v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1],
            v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2]};
  }

  // (v, 1) · M followed by the homogeneous divide: points.
  // TransformCoord for a matrix whose last column is (0, 0, 0, 1): the same bits without the divide.
  PhysVector3 TransformAffine(const PhysVector3& v) const {
    return {v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0] + m[3][0], v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1] + m[3][1],
            v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2] + m[3][2]};
  }
  PhysVector3 TransformCoord(const PhysVector3& v) const {
    const float w = v.x * m[0][3] + v.y * m[1][3] + v.z * m[2][3] + m[3][3];
    const float inverseW = 1.0f / w;
    return {(v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0] + m[3][0]) * inverseW,
            (v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1] + m[3][1]) * inverseW,
            (v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2] + m[3][2]) * inverseW};
  }
};

}  // namespace Nimbic
