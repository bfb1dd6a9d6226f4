#pragma once
// The script math values: Vector2, Vector3, Vector4 and Matrix with their operators, their
// unsafe forms, and the global Vec3 helper functions.
namespace Nimbic {

class Scripting;

void BindMathScriptInterface(Scripting& scripting);

}  // namespace Nimbic
