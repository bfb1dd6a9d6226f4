#include "graphics/DisplayList.h"

#include <algorithm>

#include "graphics/DisplayComponent.h"

namespace Nimbic {

bool DisplayList::Remove(const DisplayComponent* component) {
  const auto found = std::find(mComponents.begin(), mComponents.end(), component);
  if (found == mComponents.end()) return false;
  mComponents.erase(found);
  return true;
}

bool DisplayList::Contains(const DisplayComponent* component) const {
  return std::find(mComponents.begin(), mComponents.end(), component) != mComponents.end();
}

void DisplayList::Sort() {
  std::stable_sort(mComponents.begin(), mComponents.end(),
                   [](const DisplayComponent* a, const DisplayComponent* b) { return a->GetLayer() < b->GetLayer(); });
}

// A component's Draw may not add or remove components, but copy the list anyway so a script
// reached from a draw cannot invalidate the walk.
void DisplayList::DrawBeforeParticles(float timeStep, bool keepLast) {
  const std::vector<DisplayComponent*> components = mComponents;
  for (DisplayComponent* component : components) {
    if (component->GetLayer() > kLastLayerBeforeParticles) break;
    if (Contains(component)) component->Draw(timeStep, keepLast);
  }
}

void DisplayList::DrawAfterParticles(float timeStep, bool keepLast) {
  const std::vector<DisplayComponent*> components = mComponents;
  for (DisplayComponent* component : components) {
    if (component->GetLayer() > kLastLayerBeforeParticles && Contains(component)) component->Draw(timeStep, keepLast);
  }
}

}  // namespace Nimbic
