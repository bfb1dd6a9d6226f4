#pragma once
// The display components the scene draws, in the order they were added until DrawScene sorts
// them by layer. Components of equal layer keep their order, so they never swap from frame to
// frame. Each listed component knows its place, so taking one out costs the same however long
// the list is: the place is left empty and the gaps are closed when the list is sorted (or
// when they outnumber the components).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Nimbic {

class DisplayComponent;

class DisplayList {
 public:
  // Components up to this layer draw before the particle systems, the rest after them.
  static constexpr int32_t kLastLayerBeforeParticles = 0xFFFF;

  // Appends; a component already listed keeps its place.
  void Add(DisplayComponent* component);
  // False when the component is not in the list.
  bool Remove(DisplayComponent* component);
  bool Contains(const DisplayComponent* component) const;
  std::size_t GetCount() const { return mSlots.size() - mEmptySlots; }
  void Sort();
  void DrawBeforeParticles(float timeStep, bool keepLast);
  void DrawAfterParticles(float timeStep, bool keepLast);

 private:
  void DrawPass(bool afterParticles, float timeStep, bool keepLast);
  // Closes the gaps (keeping the order, or sorting by layer) and tells every component its place.
  void Rebuild(bool sortByLayer);

  // Null where a component was taken out.
  std::vector<DisplayComponent*> mSlots;
  std::size_t mEmptySlots = 0;
  // Passes under way: a component drawn may add or remove others (a script reached from a draw),
  // so places do not move until they end.
  int mPassesDrawing = 0;
};

}  // namespace Nimbic
