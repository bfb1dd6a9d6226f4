#pragma once
// The script class "Constant": a value a script fills and hands to GraphicsManager.SetConstant.
namespace Nimbic {

class Scripting;

// Binds the class with its methods in their order: SetMatrix, SetVector2, SetVector3,
// SetVector4, SetFloat, SetBool, SetInteger, SetTexture. The math classes must be bound first.
void BindConstantScriptClass(Scripting& scripting);

}  // namespace Nimbic
