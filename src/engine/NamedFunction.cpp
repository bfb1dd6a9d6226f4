/*
 * Implements the name table as linear-probed open addressing over a power-of-two slot array, plus
 * helpers that turn expression text into a name and keep each table alive.
 */
#include "engine/NamedFunction.h"

#include <vector>

namespace Nimbic {

void NamedFunctionTable::Add(std::string name, const NamedFunction& function) {
  if (Find(name)) return;
  // Grows before the count would pass half the slots; an empty table goes straight from 0 to 16
  // slots.
  if ((mCount + 1) * 2 > mSlots.size()) Grow();
  // The size is a power of two, so masking with size - 1 wraps the probe to the start.
  const std::size_t mask = mSlots.size() - 1;
  std::size_t at = Hash(name) & mask;
  while (mSlots[at].used) at = (at + 1) & mask;
  mSlots[at] = Slot{std::move(name), function, true};
  ++mCount;
}

const NamedFunction* NamedFunctionTable::Find(std::string_view name) const {
  if (mSlots.empty()) return nullptr;
  const std::size_t mask = mSlots.size() - 1;
  // The table is never more than half full, so a free slot always ends the probe.
  for (std::size_t at = Hash(name) & mask; mSlots[at].used; at = (at + 1) & mask) {
    if (mSlots[at].name == name) return &mSlots[at].function;
  }
  return nullptr;
}

void NamedFunctionTable::Grow() {
  std::vector<Slot> old = std::move(mSlots);
  // Re-adding through Add rehashes every name into the doubled array.
  mSlots = std::vector<Slot>(old.empty() ? 16 : old.size() * 2);
  mCount = 0;
  for (Slot& slot : old) {
    if (slot.used) Add(std::move(slot.name), slot.function);
  }
}

// Text with no ':' is taken whole.
std::string NamedFunctionName(std::string_view expressionText) {
  const auto colon = expressionText.rfind(':');
  return std::string(colon == std::string_view::npos ? expressionText : expressionText.substr(colon + 1));
}

NamedFunctionTable* CreateProcessFunctionTable() {
  // Never deleted, so the tables outlive static destruction.
  static auto* tables = new std::vector<std::unique_ptr<NamedFunctionTable>>;
  tables->push_back(std::make_unique<NamedFunctionTable>());
  return tables->back().get();
}

}  // namespace Nimbic
