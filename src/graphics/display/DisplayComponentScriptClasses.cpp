/*
 * Registers the display component classes with the scripting system, so scripts can construct them
 * on objects and call their methods. BindDisplayComponentClasses binds the abstract base first,
 * then each concrete class with its constructor and methods, naming DisplayComponent as its base.
 * The methods bound on a class point at that class's own member functions.
 */
#include "graphics/display/DisplayComponentScriptClasses.h"

#include "engine/Object.h"
#include "graphics/display/DisplayInfo.h"
#include "graphics/display/DisplayInfoAnimated.h"
#include "graphics/display/ScreenInfo.h"
#include "graphics/display/TextInfo.h"
#include "scripting/Scripting.h"

namespace Nimbic {
namespace {

// A static model component: the constructor takes the owning object and the model name.
void BindDisplayInfo(Scripting& s) {
  using C = DisplayInfo;
  s.BindClass<C, DisplayComponent>("DisplayInfo");
  s.BindConstructor<C, Object*, const char*>("Object* parent_object, const char* model");
  s.BindMethod<C>("SetScale", &C::SetScale);
  s.BindMethod<C>("SetVisibility", &C::SetVisibility);
  s.BindMethod<C>("SetModel", &C::SetModel);
  s.BindMethod<C>("SetPretransform", &C::SetPretransform);
}

// The animated model exposes node creation and the attachment of other display components to
// bones, so scripts build animation trees whose nodes the component owns.
void BindDisplayInfoAnimated(Scripting& s) {
  using C = DisplayInfoAnimated;
  s.BindClass<C, DisplayComponent>("DisplayInfoAnimated");
  s.BindConstructor<C, Object*, const char*>("Object* parent_object, const char* model");
  s.BindMethod<C>("SetAnimation", &C::SetAnimation);
  // Kills the current node before replacing it, unlike SetAnimation.
  s.BindMethod<C>("SetAnimationDeletePrevious", &C::SetAnimationDeletePrevious);
  s.BindMethod<C>("GetAnimation", &C::GetAnimation);
  s.BindMethod<C>("SetScale", &C::SetScale);
  s.BindMethod<C>("SetVisibility", &C::SetVisibility);
  s.BindMethod<C>("SetReplacementTexture", &C::SetReplacementTexture);
  s.BindMethod<C>("SetModel", &C::SetModel);
  s.BindMethod<C>("CreateIdentity", &C::CreateIdentity);
  s.BindMethod<C>("CreateAnimateAuto", &C::CreateAnimateAuto);
  s.BindMethod<C>("CreateBlendAuto", &C::CreateBlendAuto);
  s.BindMethod<C>("CreateBoneReplace", &C::CreateBoneReplace);
  s.BindMethod<C>("CreateBoneReplaceRecurse", &C::CreateBoneReplaceRecurse);
  // Takes the component out of the display list; a component that is not listed is left
  // unattached.
  s.BindMethod<C>("AttachObject", &C::AttachObject);
  s.BindMethod<C>("RemoveAttachment", &C::RemoveAttachment);
  s.BindMethod<C>("SetPretransform", &C::SetPretransform);
}

// ScreenInfo's constructor takes a texture name in place of a model.
void BindScreenInfo(Scripting& s) {
  using C = ScreenInfo;
  s.BindClass<C, DisplayComponent>("ScreenInfo");
  s.BindConstructor<C, Object*, const char*>("Object* parent_object, const char* texture");
  s.BindMethod<C>("SetRotation", &C::SetRotation);
  s.BindMethod<C>("SetPosition", &C::SetPosition);
  s.BindMethod<C>("SetWidth", &C::SetWidth);
  s.BindMethod<C>("SetHeight", &C::SetHeight);
  s.BindMethod<C>("SetDimensions", &C::SetDimensions);
  s.BindMethod<C>("SetPositionAndDimensions", &C::SetPositionAndDimensions);
  s.BindMethod<C>("SetTexture", &C::SetTexture);
  s.BindMethod<C>("SetColor", &C::SetColor);
  s.BindMethod<C>("SetAlpha", &C::SetAlpha);
  s.BindMethod<C>("SetZOrder", &C::SetZOrder);
  s.BindMethod<C>("SetVisibility", &C::SetVisibility);
  s.BindMethod<C>("PreserveAspectRatio", &C::PreserveAspectRatio);
}

// TextInfo's constructor takes only the owning object; text, font and layout come from its
// setters.
void BindTextInfo(Scripting& s) {
  using C = TextInfo;
  s.BindClass<C, DisplayComponent>("TextInfo");
  s.BindConstructor<C, Object*>("Object* parent_object");
  s.BindMethod<C>("SetRectangle", &C::SetRectangle);
  s.BindMethod<C>("SetPositionAndDimensions", &C::SetPositionAndDimensions);
  s.BindMethod<C>("SetCenter", &C::SetCenter);
  s.BindMethod<C>("SetText", &C::SetText);
  s.BindMethod<C>("SetFont", &C::SetFont);
  s.BindMethod<C>("SetSize", &C::SetSize);
  s.BindMethod<C>("SetColor", &C::SetColor);
  s.BindMethod<C>("WordWrap", &C::WordWrap);
  s.BindMethod<C>("SingleLineMode", &C::SingleLineMode);
  s.BindMethod<C>("AlignHorizontal", &C::AlignHorizontal);
  s.BindMethod<C>("AlignVertical", &C::AlignVertical);
  s.BindMethod<C>("AllowClipping", &C::AllowClipping);
  s.BindMethod<C>("SetZOrder", &C::SetZOrder);
  s.BindMethod<C>("GetZOrder", &C::GetZOrder);
  s.BindMethod<C>("PreserveAspectRatio", &C::PreserveAspectRatio);
}

}  // namespace

void BindDisplayComponentClasses(Scripting& s) {
  // The abstract base is bound with only SetScale and SetVisibility, which do nothing unless a
  // subclass overrides them. It has no constructor bound, since Draw is pure.
  s.BindClass<DisplayComponent, Component>("DisplayComponent");
  s.BindMethod<DisplayComponent>("SetScale", &DisplayComponent::SetScale);
  s.BindMethod<DisplayComponent>("SetVisibility", &DisplayComponent::SetVisibility);
  BindDisplayInfo(s);
  BindDisplayInfoAnimated(s);
  BindScreenInfo(s);
  BindTextInfo(s);
}

}  // namespace Nimbic
