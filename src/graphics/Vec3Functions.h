#pragma once
// The global 3-vector helpers of the script interface, bound under these names.
#include <string>

#include "math/MathTypes.h"

namespace Nimbic {

Vector3 Vec3Add(const Vector3& a, const Vector3& b);
Vector3 Vec3Subtract(const Vector3& a, const Vector3& b);
Vector3 Vec3Scale(const Vector3& a, float s);
float Vec3SqLen(const Vector3& a);
float Vec3Distance(const Vector3& a, const Vector3& b);
float Vec3SqDistance(const Vector3& a, const Vector3& b);
// The y component is ignored.
float Vec3HorizontalDistance(const Vector3& a, const Vector3& b);
float Vec3HorizontalSqDistance(const Vector3& a, const Vector3& b);
// "{ x, y, z }" with six significant digits, as a default C++ stream prints floats.
std::string Vec3ToString(const Vector3& a);
// A random unit direction.
Vector3 Vec3CreateRandom();
// True when every component is finite.
bool Vec3IsGood(const Vector3& a);
// Components that are not finite become 0.
void Vec3MakeValid(Vector3& a);
void Vec3Normalize(Vector3& a);
void Vec3Normalize(Vector3& out, const Vector3& a);
float Vec3GetX(const Vector3& a);
float Vec3GetY(const Vector3& a);
float Vec3GetZ(const Vector3& a);
void Vec3SetX(Vector3& a, float s);
void Vec3SetY(Vector3& a, float s);
void Vec3SetZ(Vector3& a, float s);

}  // namespace Nimbic
