// Handles name one object for its life: they die with it, are never revived by a later object in
// the same slot, and a copy is another object.
#include <gtest/gtest.h>

#include <memory>

#include "engine/TrackedObject.h"

namespace Nimbic {
namespace {

struct Tracked : TrackedObject {
  int value = 0;
};

TEST(TrackedObjectTest, AHandleDiesWithItsObjectAndStaysDeadWhenTheSlotIsReused) {
  auto first = std::make_unique<Tracked>();
  const TrackedObject::Handle handle = first->GetHandle();
  EXPECT_TRUE(TrackedObject::IsAlive(handle));
  EXPECT_EQ(first->GetHandle().serial, handle.serial) << "one handle per object";
  first.reset();
  EXPECT_FALSE(TrackedObject::IsAlive(handle));

  auto second = std::make_unique<Tracked>();
  const TrackedObject::Handle reused = second->GetHandle();
  EXPECT_EQ(reused.slot, handle.slot) << "the freed slot is taken again";
  EXPECT_TRUE(TrackedObject::IsAlive(reused));
  EXPECT_FALSE(TrackedObject::IsAlive(handle)) << "the old handle is not revived";
}

TEST(TrackedObjectTest, ACopyIsAnotherObject) {
  Tracked original;
  const TrackedObject::Handle handle = original.GetHandle();
  {
    Tracked copy(original);
    EXPECT_NE(copy.GetHandle().serial, handle.serial);
    Tracked assigned;
    assigned = original;
    EXPECT_NE(assigned.GetHandle().serial, handle.serial);
  }
  EXPECT_TRUE(TrackedObject::IsAlive(handle)) << "copies dying leave the original alive";
}

}  // namespace
}  // namespace Nimbic
