/*
 * Registers each display component with the Graphics manager for its lifetime, and gives
 * subclasses the owner's physics transform and shader selection.
 */
#include "graphics/display/DisplayComponent.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/NamedFunction.h"
#include "engine/Object.h"
#include "graphics/GraphicsManager.h"

namespace Nimbic {

DisplayComponent::DisplayComponent(Object* parent, int32_t layer) : Component(parent), mLayer(layer) {
  // The cast yields null when the manager is not a Graphics, and the component then stays
  // unregistered.
  if (gEngine) mGraphics = dynamic_cast<Graphics*>(&gEngine->GetManager("Graphics"));
  if (mGraphics) {
    mGraphics->AddDisplayComponent(this);
  } else {
    Log(LogOnce, "Display component created without a \"Graphics\" manager: it draws nothing.\n");
  }
}

DisplayComponent::~DisplayComponent() {
  if (mGraphics) mGraphics->RemoveDisplayComponent(this);
}

void DisplayComponent::DrawAttached(const Matrix&, float, bool) {}

Matrix DisplayComponent::OwnerWorldTransform() const {
  // Without an owner, the named call goes to the empty component.
  Component& body = GetOwner() ? *GetOwner()->Get("Physics") : EmptyComponent::Instance();
  return CallNamed<Matrix()>(body, "GetWorldTransform");
}

bool DisplayComponent::SelectDisplayTechnique(const char* technique) {
  // This is checked before selecting, so a missing display shader yields false.
  if (!mGraphics->FindShader(mGraphics->GetDisplayShader())) {
    Log(LogOnce, "Graphics error: Attempt to set technique '%s' on invalid shader.\n", technique);
    return false;
  }
  mGraphics->SetShader(mGraphics->GetDisplayShader());
  mGraphics->SetTechnique(technique);
  return true;
}

}  // namespace Nimbic
