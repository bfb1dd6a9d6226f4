#include "graphics/DisplayList.h"

#include <algorithm>

#include "graphics/DisplayComponent.h"

namespace Nimbic {

bool DisplayList::Remove(const DisplayComponent* component) {
  const auto found = std::find(mComponents.begin(), mComponents.end(), component);
  if (found == mComponents.end()) return false;
  mComponents.erase(found);
  ++mRemovals;
  return true;
}

bool DisplayList::Contains(const DisplayComponent* component) const {
  return std::find(mComponents.begin(), mComponents.end(), component) != mComponents.end();
}

void DisplayList::Sort() {
  std::stable_sort(mComponents.begin(), mComponents.end(),
                   [](const DisplayComponent* a, const DisplayComponent* b) { return a->GetLayer() < b->GetLayer(); });
}

void DisplayList::DrawBeforeParticles(float timeStep, bool keepLast) { DrawPass(false, timeStep, keepLast); }

void DisplayList::DrawAfterParticles(float timeStep, bool keepLast) { DrawPass(true, timeStep, keepLast); }

// The walk goes over a copy, so a script reached from a draw cannot invalidate it. A component
// removed during the walk may already be deleted: once anything was removed, each component is
// looked up before it is touched (a search the common frame, with no removal, does without).
void DisplayList::DrawPass(bool afterParticles, float timeStep, bool keepLast) {
  const std::vector<DisplayComponent*> components = mComponents;
  const uint64_t removals = mRemovals;
  for (DisplayComponent* component : components) {
    if (mRemovals != removals && !Contains(component)) continue;
    const bool after = component->GetLayer() > kLastLayerBeforeParticles;
    if (after && !afterParticles) break;  // sorted: the rest come after the particles too
    if (after == afterParticles) component->Draw(timeStep, keepLast);
  }
}

}  // namespace Nimbic
