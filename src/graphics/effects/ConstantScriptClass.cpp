/*
 * Registers Constant with the scripting layer as the class "Constant", with a constructor and its
 * typed setters, so a script can build a value. SetRaw is not bound, so scripts cannot make raw or
 * padded constants.
 */
#include "graphics/effects/ConstantScriptClass.h"

#include "graphics/effects/Constant.h"
#include "scripting/Scripting.h"

namespace Nimbic {

void BindConstantScriptClass(Scripting& s) {
  s.BindClass<Constant>("Constant");
  s.BindConstructor<Constant>("");
  s.BindMethod<Constant>("SetMatrix", &Constant::SetMatrix);
  s.BindMethod<Constant>("SetVector2", &Constant::SetVector2);
  s.BindMethod<Constant>("SetVector3", &Constant::SetVector3);
  s.BindMethod<Constant>("SetVector4", &Constant::SetVector4);
  s.BindMethod<Constant>("SetFloat", &Constant::SetFloat);
  s.BindMethod<Constant>("SetBool", &Constant::SetBool);
  s.BindMethod<Constant>("SetInteger", &Constant::SetInteger);
  s.BindMethod<Constant>("SetTexture", &Constant::SetTexture);
}

}  // namespace Nimbic
