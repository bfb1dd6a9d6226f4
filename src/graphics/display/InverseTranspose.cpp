/*
 * Inverts a 4x4 matrix in double precision by Gauss-Jordan elimination and writes the result out
 * transposed. It returns a default-constructed Matrix when no usable pivot is found.
 */
#include "graphics/display/InverseTranspose.h"

#include <cmath>
#include <utility>

namespace Nimbic {

Matrix InverseTranspose(const Matrix& m) {
  // Gauss-Jordan elimination with partial pivoting on [m | I].
  double a[4][8];
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      a[r][c] = m.m[r][c];
      a[r][c + 4] = r == c ? 1.0 : 0.0;
    }
  }
  for (int column = 0; column < 4; ++column) {
    int pivot = column;
    for (int r = column + 1; r < 4; ++r) {
      if (std::fabs(a[r][column]) > std::fabs(a[pivot][column])) pivot = r;
    }
    // The matrix counts as singular when the largest entry left in the column is below 1e-12. A
    // model scaled to zero on one axis, for example, ends here.
    if (std::fabs(a[pivot][column]) < 1e-12) return Matrix();
    if (pivot != column) std::swap(a[pivot], a[column]);
    const double scale = 1.0 / a[column][column];
    for (double& value : a[column]) value *= scale;
    for (int r = 0; r < 4; ++r) {
      if (r == column) continue;
      const double factor = a[r][column];
      for (int c = 0; c < 8; ++c) a[r][c] -= factor * a[column][c];
    }
  }
  Matrix result;
  for (int r = 0; r < 4; ++r) {
    // The left half has been reduced to I, so the right half now holds inverse(m). Writing
    // a[r][c+4] into result.m[c][r] transposes it on the way out.
    for (int c = 0; c < 4; ++c) result.m[c][r] = static_cast<float>(a[r][c + 4]);
  }
  return result;
}

}  // namespace Nimbic
