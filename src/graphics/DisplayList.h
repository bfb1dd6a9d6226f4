#pragma once
// The display components the scene draws, in the order they were added until DrawScene sorts
// them by layer. Components of equal layer keep their order, so they never swap from frame to
// frame.
#include <cstdint>
#include <vector>

namespace Nimbic {

class DisplayComponent;

class DisplayList {
 public:
  // Components up to this layer draw before the particle systems, the rest after them.
  static constexpr int32_t kLastLayerBeforeParticles = 0xFFFF;

  void Add(DisplayComponent* component) { mComponents.push_back(component); }
  // Removes the first occurrence; false when the component is not in the list.
  bool Remove(const DisplayComponent* component);
  bool Contains(const DisplayComponent* component) const;
  void Sort();
  void DrawBeforeParticles(float timeStep, bool keepLast);
  void DrawAfterParticles(float timeStep, bool keepLast);
  const std::vector<DisplayComponent*>& GetComponents() const { return mComponents; }

 private:
  void DrawPass(bool afterParticles, float timeStep, bool keepLast);

  std::vector<DisplayComponent*> mComponents;
  uint64_t mRemovals = 0;
};

}  // namespace Nimbic
