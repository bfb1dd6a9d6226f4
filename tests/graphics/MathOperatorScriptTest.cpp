// The script math values' operators: arithmetic, comparison and text of vectors, and matrix
// products with row vectors, seen from scripts.
#include <gtest/gtest.h>

#include <string>

#include "../scripting/BindingFixture.h"
#include "graphics/MathScriptInterface.h"
#include "math/MathTypes.h"

namespace Nimbic::Testing {
namespace {

class MathOperatorScriptTest : public BindingFixture {
 protected:
  MathOperatorScriptTest() {
    BindMathScriptInterface(S());
    // Known matrices for the cases; Vector4 has only its default constructor.
    S().BindFunction("Translation", &MatrixTranslation);
    S().BindFunction("Scaling", &MatrixScaling);
    EXPECT_EQ(Run("function V4(x, y, z, w) local v = Vector4() v.x, v.y, v.z, v.w = x, y, z, w return v end"), "");
  }

};

TEST_F(MathOperatorScriptTest, VectorsAddSubtractNegateScaleAndCompare) {
  ExpectCases({
      {"Vector3(1, 2, 3) + Vector3(4, 5, 6)", "Vector3(5, 7, 9)"},
      {"Vector3(1, 2, 3) - Vector3(4, 6, 8)", "Vector3(-3, -4, -5)"},
      {"-Vector3(1, -2, 3)", "Vector3(-1, 2, -3)"},
      {"Vector3(1, 2, 3) * 2", "Vector3(2, 4, 6)"},
      {"2 * Vector3(1, 2, 3)", "Vector3(2, 4, 6)"},
      {"Vector3(1, 2, 3) / 2", "Vector3(0.5, 1, 1.5)"},
      {"Vector3(1, -1, 2) / 0", "Vector3(inf, -inf, inf)"},
      {"Vector3(1, 2, 3) == Vector3(1, 2, 3)", "true"},
      {"Vector3(1, 2, 3) ~= Vector3(1, 2, 4)", "true"},
      {"Vector2(1, 2) + Vector2(3, 4)", "Vector2(4, 6)"},
      {"-Vector2(1, 2) * 0.5", "Vector2(-0.5, -1)"},
      {"Vector2(3, 4) / 2 == Vector2(1.5, 2)", "true"},
      {"V4(1, 2, 3, 4) - V4(1, 1, 1, 1)", "Vector4(0, 1, 2, 3)"},
      {"3 * -V4(1, 2, 3, 4)", "Vector4(-3, -6, -9, -12)"},
      {"V4(1, 2, 3, 4) == V4(1, 2, 3, 4)", "true"},
      {"tostring(Vector3(1, 2.5, 0))", "Vector3(1, 2.5, 0)"},
      {"tostring(Vector3(1 / 3, -1e7, 123456.7))", "Vector3(0.333333, -1e+07, 123457)"},
      // Values of different classes are never equal, as Lua compares userdata of two types.
      {"Vector2(1, 2) == Vector3(1, 2, 0)", "false"},
      // Each result is a new value: the operands keep theirs.
      {"(function() local a = Vector3(1, 2, 3) local b = a + a b.x = 9 return a end)()", "Vector3(1, 2, 3)"},
  });
}

TEST_F(MathOperatorScriptTest, MatricesMultiplyWithRowVectors) {
  ExpectCases({
      {"Vector3(1, 2, 3) * Matrix()", "Vector3(1, 2, 3)"},
      {"Vector3(1, 2, 3) * Translation(0, 0, 10)", "Vector3(1, 2, 13)"},
      // A matrix written first transforms the vector the same way.
      {"Translation(0, 0, 10) * Vector3(1, 2, 3)", "Vector3(1, 2, 13)"},
      {"V4(1, 2, 3, 1) * Translation(0, 0, 10)", "Vector4(1, 2, 13, 1)"},
      {"V4(1, 2, 3, 0) * Translation(0, 0, 10)", "Vector4(1, 2, 3, 0)"},
      {"Translation(0, 0, 10) * V4(1, 2, 3, 1)", "Vector4(1, 2, 13, 1)"},
      // Products apply left to right: scale, then move; or move, then scale.
      {"Vector3(1, 2, 3) * (Scaling(2, 2, 2) * Translation(0, 0, 10))", "Vector3(2, 4, 16)"},
      {"Vector3(1, 2, 3) * (Translation(0, 0, 10) * Scaling(2, 2, 2))", "Vector3(2, 4, 26)"},
      {"Vector3(1, 2, 3) * Scaling(2, 2, 2) * Translation(0, 0, 10)", "Vector3(2, 4, 16)"},
  });
}

TEST_F(MathOperatorScriptTest, OperandsAnOperatorDoesNotTakeListItsForms) {
  ExpectCases({
      {"Vector3(1, 2, 3) + 1",
       "error: incorrect parameter types for operator '__add' (unable to resolve overloaded function)\n"
       "accepted forms:\n  Vector3.__add(arg1: Vector3, arg2: Vector3) → Vector3"},
      {"Vector3(1, 2, 3) * Vector3(1, 2, 3)", "error: incorrect parameter types for operator '__mul'"},
      {"Vector3(1, 2, 3) * 'x'", "error: incorrect parameter types for operator '__mul'"},
      {"Matrix() * Vector2(1, 2)", "error: Matrix.__mul(arg1: Matrix, arg2: Vector4) → Vector4"},
  });
}

}  // namespace
}  // namespace Nimbic::Testing
