#include "graphics/display/DisplayList.h"

#include <algorithm>

#include "graphics/display/DisplayComponent.h"

namespace Nimbic {

void DisplayList::Add(DisplayComponent* component) {
  if (!component || Contains(component)) return;
  component->mDisplayListSlot = mSlots.size();
  mSlots.push_back(component);
}

bool DisplayList::Remove(DisplayComponent* component) {
  if (!component || !Contains(component)) return false;
  mSlots[component->mDisplayListSlot] = nullptr;
  component->mDisplayListSlot = DisplayComponent::kNotListed;
  ++mEmptySlots;
  // Closing the gaps once they are half the list keeps a removal's cost constant on average.
  if (mPassesDrawing == 0 && mEmptySlots * 2 > mSlots.size()) Rebuild(false);
  return true;
}

bool DisplayList::Contains(const DisplayComponent* component) const {
  const std::size_t slot = component->mDisplayListSlot;
  return slot < mSlots.size() && mSlots[slot] == component;
}

void DisplayList::Sort() {
  // Inside a pass the order stays as it is; the next scene sorts.
  if (mPassesDrawing == 0) Rebuild(true);
}

void DisplayList::Rebuild(bool sortByLayer) {
  std::erase(mSlots, nullptr);
  mEmptySlots = 0;
  if (sortByLayer) {
    std::stable_sort(mSlots.begin(), mSlots.end(), [](const DisplayComponent* a, const DisplayComponent* b) {
      return a->GetLayer() < b->GetLayer();
    });
  }
  for (std::size_t slot = 0; slot < mSlots.size(); ++slot) mSlots[slot]->mDisplayListSlot = slot;
}

void DisplayList::DrawBeforeParticles(float timeStep, bool keepLast) { DrawPass(false, timeStep, keepLast); }

void DisplayList::DrawAfterParticles(float timeStep, bool keepLast) { DrawPass(true, timeStep, keepLast); }

// The walk goes by place over the components listed when it began: one removed meanwhile leaves
// its place empty and is skipped, one added meanwhile waits for the next scene.
void DisplayList::DrawPass(bool afterParticles, float timeStep, bool keepLast) {
  ++mPassesDrawing;
  const std::size_t count = mSlots.size();
  for (std::size_t slot = 0; slot < count; ++slot) {
    DisplayComponent* component = mSlots[slot];
    if (!component) continue;
    const bool after = component->GetLayer() > kLastLayerBeforeParticles;
    if (after && !afterParticles) break;  // sorted: the rest come after the particles too
    if (after == afterParticles) component->Draw(timeStep, keepLast);
  }
  --mPassesDrawing;
}

}  // namespace Nimbic
