/*
 * Registers the math value types with the scripting layer. Vector2, Vector3, Vector4 and Matrix
 * become script classes with constructors and members. Each type also gets an unsafe twin class
 * that converts both ways with the plain value. The free Vec3 helpers become globals, and
 * arithmetic is bound as metamethods. BindMathScriptInterface is the one entry point: it binds the
 * classes and helpers first and the operators after, so every class an operator names is already
 * registered. All state lives in the Scripting object passed in.
 */
#include "graphics/MathScriptInterface.h"

#include <cstdio>
#include <string>

#include "graphics/UnsafeValue.h"
#include "graphics/Vec3Functions.h"
#include "math/MathTypes.h"
#include "scripting/Scripting.h"

namespace Nimbic {
namespace {

// The members of a vector value, bound on V (the value's class or its unsafe form).
template <class V>
void BindVector2Members(Scripting& s) {
  // Member pointers of the plain vector are bound even when V is UnsafeValue<Vector2>. They match
  // because UnsafeValue<T> is a struct deriving publicly from T and shares its fields.
  s.BindMember<V>("x", &Vector2::x);
  s.BindMember<V>("y", &Vector2::y);
}

template <class V>
void BindVector3Members(Scripting& s) {
  s.BindMember<V>("x", &Vector3::x);
  s.BindMember<V>("y", &Vector3::y);
  s.BindMember<V>("z", &Vector3::z);
}

template <class V>
void BindVector4Members(Scripting& s) {
  s.BindMember<V>("x", &Vector4::x);
  s.BindMember<V>("y", &Vector4::y);
  s.BindMember<V>("z", &Vector4::z);
  s.BindMember<V>("w", &Vector4::w);
}

template <class T>
void BindUnsafe(Scripting& s, const char* name) {
  s.BindClass<UnsafeValue<T>>(name);
  // Only a default constructor is bound. A plain value turns into the unsafe class only through
  // the conversion registered next.
  s.BindConstructor<UnsafeValue<T>>("");
  s.AllowConversion<T, UnsafeValue<T>>();
  s.AllowConversion<UnsafeValue<T>, T>();
}

void BindMathTypes(Scripting& s) {
  s.BindClass<Vector2>("Vector2");
  s.BindConstructor<Vector2>("");
  s.BindConstructor<Vector2, float, float>("float x, float y");
  s.BindConstructor<Vector2, const Vector2&>("D3DXVECTOR2& rhs");
  BindVector2Members<Vector2>(s);

  s.BindClass<Vector3>("Vector3");
  s.BindConstructor<Vector3>("");
  s.BindConstructor<Vector3, float, float, float>("float x, float y, float z");
  s.BindConstructor<Vector3, const Vector3&>("D3DXVECTOR3& rhs");
  BindVector3Members<Vector3>(s);

  s.BindClass<Vector4>("Vector4");
  s.BindConstructor<Vector4>("");
  BindVector4Members<Vector4>(s);

  s.BindClass<Matrix>("Matrix");
  s.BindConstructor<Matrix>("");
  s.BindConstructor<Matrix, const Matrix&>("D3DXMATRIX& rhs");

  // Matrix gets no member bindings, so UnsafeMatrix offers no fields either. The vector unsafe
  // forms reuse the member templates above.
  BindUnsafe<Vector2>(s, "UnsafeVector2");
  BindVector2Members<UnsafeValue<Vector2>>(s);
  BindUnsafe<Vector3>(s, "UnsafeVector3");
  BindVector3Members<UnsafeValue<Vector3>>(s);
  BindUnsafe<Vector4>(s, "UnsafeVector4");
  BindVector4Members<UnsafeValue<Vector4>>(s);
  BindUnsafe<Matrix>(s, "UnsafeMatrix");

  s.BindFunction("Vec3Add", &Vec3Add);
  s.BindFunction("Vec3Subtract", &Vec3Subtract);
  s.BindFunction("Vec3Scale", &Vec3Scale);
  s.BindFunction("Vec3Dot", &Vec3Dot);
  s.BindFunction("Vec3Length", &Vec3Length);
  s.BindFunction("Vec3SqLen", &Vec3SqLen);
  s.BindFunction("Vec3Distance", &Vec3Distance);
  s.BindFunction("Vec3SqDistance", &Vec3SqDistance);
  s.BindFunction("Vec3HorizontalDistance", &Vec3HorizontalDistance);
  s.BindFunction("Vec3HorizontalSqDistance", &Vec3HorizontalSqDistance);
  s.BindFunction("Vec3ToString", &Vec3ToString);
  s.BindFunction("Vec3CreateRandom", &Vec3CreateRandom);
  s.BindFunction("Vec3IsGood", &Vec3IsGood);
  s.BindFunction("Vec3MakeValid", &Vec3MakeValid);
  // Vec3Normalize is overloaded, so each cast picks one overload's pointer. Both are bound under
  // the same script name: one normalizes in place, the other writes into out.
  s.BindFunction("Vec3Normalize", static_cast<void (*)(Vector3&)>(&Vec3Normalize));
  s.BindFunction("Vec3Normalize", static_cast<void (*)(Vector3&, const Vector3&)>(&Vec3Normalize));
  s.BindFunction("Vec3GetX", &Vec3GetX);
  s.BindFunction("Vec3GetY", &Vec3GetY);
  s.BindFunction("Vec3GetZ", &Vec3GetZ);
  s.BindFunction("Vec3SetX", &Vec3SetX);
  s.BindFunction("Vec3SetY", &Vec3SetY);
  s.BindFunction("Vec3SetZ", &Vec3SetZ);
}

// "Vector3(1, 2.5, 0)": the class a script would call to make the value, each component with six
// significant digits as Vec3ToString writes them.
std::string Text(const char* name, std::initializer_list<float> components) {
  // Text("Vector3", {1, 2.5, 0}) builds "Vector3(", then appends "1", ", 2.5" and ", 0", and
  // closes with ")". %g drops trailing zeros and switches to exponent form for large values, so
  // 10000000 prints as 1e+07.
  std::string text = std::string(name) + "(";
  bool first = true;
  for (float component : components) {
    char number[32];
    // 32 bytes hold the longest %g text of a float, such as -3.40282e+38.
    std::snprintf(number, sizeof number, "%g", static_cast<double>(component));
    text += (first ? "" : ", ") + std::string(number);
    first = false;
  }
  return text + ")";
}

std::string ToText(const Vector2& v) { return Text("Vector2", {v.x, v.y}); }
std::string ToText(const Vector3& v) { return Text("Vector3", {v.x, v.y, v.z}); }
std::string ToText(const Vector4& v) { return Text("Vector4", {v.x, v.y, v.z, v.w}); }

// Arithmetic on vector values: each result is a new value, the operands stay as they are.
template <class V>
void BindVectorOperators(Scripting& s) {
  // The unary + turns each captureless lambda into a plain function pointer, which is the form
  // handed to BindOperator.
  s.BindOperator<V>("__add", +[](const V& a, const V& b) { return a + b; });
  s.BindOperator<V>("__sub", +[](const V& a, const V& b) { return a - b; });
  s.BindOperator<V>("__unm", +[](const V& a) { return -a; });
  s.BindOperator<V>("__mul", +[](const V& a, float factor) { return a * factor; });
  // Both operand orders of scaling are bound, so 2 * v and v * 2 each have an entry. No
  // float-divided-by-vector is bound.
  s.BindOperator<V>("__mul", +[](float factor, const V& a) { return factor * a; });
  s.BindOperator<V>("__div", +[](const V& a, float divisor) { return a / divisor; });
  s.BindOperator<V>("__eq", +[](const V& a, const V& b) { return a == b; });
  s.BindOperator<V>("__tostring", +[](const V& a) { return ToText(a); });
}

// Row vectors, as D3DX uses them: a point is transformed as v * M. A matrix written first
// transforms the vector the same way, so both orders mean what a script means by them.
void BindMatrixOperators(Scripting& s) {
  // Under row vectors, a * b applies a first and then b.
  s.BindOperator<Matrix>("__mul", +[](const Matrix& a, const Matrix& b) { return a * b; });
  s.BindOperator<Matrix>("__mul", +[](const Matrix& m, const Vector3& v) { return Vec3TransformCoord(v, m); });
  s.BindOperator<Matrix>("__mul", +[](const Matrix& m, const Vector4& v) { return Vec4Transform(v, m); });
  s.BindOperator<Vector3>("__mul", +[](const Vector3& v, const Matrix& m) { return Vec3TransformCoord(v, m); });
  s.BindOperator<Vector4>("__mul", +[](const Vector4& v, const Matrix& m) { return Vec4Transform(v, m); });
}

}  // namespace

void BindMathScriptInterface(Scripting& scripting) {
  BindMathTypes(scripting);
  // Only the three vector types get arithmetic; Matrix gets just the products bound below.
  BindVectorOperators<Vector2>(scripting);
  BindVectorOperators<Vector3>(scripting);
  BindVectorOperators<Vector4>(scripting);
  BindMatrixOperators(scripting);
}

}  // namespace Nimbic
