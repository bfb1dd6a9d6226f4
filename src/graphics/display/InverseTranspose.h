#pragma once
#include "math/MathTypes.h"

namespace Nimbic {

// transpose(inverse(m)), the matrix that carries normals; a singular matrix gives the identity.
Matrix InverseTranspose(const Matrix& m);

}  // namespace Nimbic
