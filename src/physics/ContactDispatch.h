#pragma once
// The pair handlers by body type: (first type, second type) → handler. A pair found only in the
// other order is handed over swapped, so every handler receives its table argument order.
#include <map>

namespace Nimbic {

class PhysicsObject;

using ContactHandler = void (*)(PhysicsObject& first, PhysicsObject& second);

class ContactDispatch {
 public:
  // Fills the table with the seven contact handlers.
  ContactDispatch();

  void Add(int firstType, int secondType, ContactHandler handler);
  // The handler for (typeA, typeB); swap tells the caller to pass (b, a). Null when none.
  ContactHandler Lookup(int typeA, int typeB, bool& swap) const;

 private:
  std::map<int, std::map<int, ContactHandler>> mTable;
};

}  // namespace Nimbic
