/*
 * Tests Object's component slots, whose index for each type name comes from ComponentTypeRegistry
 * in the order RegisterStandardComponentTypes adds the standard names. A new Object has ten slots
 * and grows when a component is added at a higher index, and an empty or out-of-range slot reads
 * as the shared EmptyComponent. A component's owner is fixed by its constructor and is separate
 * from the slots that hold it. When either side is destroyed it unlinks itself from the other, so
 * no slot or owner pointer is left dangling.
 */
#include <gtest/gtest.h>

#include <memory>

#include "StandardComponentTypes.h"
#include "engine/Object.h"

namespace Nimbic {
namespace {

// The smallest concrete component, constructed with its owner object.
class Part : public Component {
 public:
  using Component::Component;
};

class ObjectTest : public ::testing::Test {
 protected:
  // The registry is process-wide and this runs before every test, so the fixed indices below rely
  // on re-adding a name leaving its index unchanged.
  void SetUp() override { RegisterStandardComponentTypes(); }
};

TEST_F(ObjectTest, TypeIndicesFollowTheManagerOrder) {
  EXPECT_EQ(GetComponentTypeIndex("AssetManager"), 0u);
  // Physics is fifth in kStandardManagerNames, so index 4; UserInterface is last at 11; Sound is
  // not registered at all.
  EXPECT_EQ(GetComponentTypeIndex("Physics"), 4u);
  EXPECT_EQ(GetComponentTypeIndex("UserInterface"), 11u);
  EXPECT_FALSE(GetComponentTypeIndex("Sound").has_value());
}

TEST_F(ObjectTest, NewObjectHasTenEmptySlots) {
  Object object;
  // Ten slots cover indices 0 to 9, through Audio; PerformanceViewer (10) and UserInterface (11)
  // lie beyond them.
  EXPECT_EQ(object.SlotCount(), 10u);
  EXPECT_FALSE(object.Has("Graphics"));
  EXPECT_EQ(object.Get("Graphics"), &EmptyComponent::Instance());
  EXPECT_EQ(object.Get("UserInterface"), &EmptyComponent::Instance()) << "index beyond the last slot";
}

TEST_F(ObjectTest, AddComponentGrowsSlotsAndIgnoresUnknownNames) {
  Object object;
  Part part(&object);
  // An unknown type name neither grows the slots nor fills one.
  object.AddComponent(&part, "Sound");
  EXPECT_EQ(object.SlotCount(), 10u);
  EXPECT_FALSE(object.Has("Sound"));
  // UserInterface at index 11 grows the slots to 12, and index 10 is created empty on the way.
  object.AddComponent(&part, "UserInterface");
  EXPECT_EQ(object.SlotCount(), 12u);
  EXPECT_TRUE(object.Has("UserInterface"));
  EXPECT_FALSE(object.Has("PerformanceViewer")) << "slots filled while growing stay empty";
}

TEST_F(ObjectTest, SecondComponentOfATypeReplacesTheFirstWhichKeepsItsOwner) {
  Object object;
  Part first(&object);
  Part second(&object);
  object.AddComponent(&first, "Physics");
  object.AddComponent(&second, "Physics");
  EXPECT_EQ(object.Get("Physics"), &second);
  // Being replaced in a slot does not clear the component's owner.
  EXPECT_EQ(first.GetOwner(), &object);
}

TEST_F(ObjectTest, DestroyingAComponentEmptiesItsSlot) {
  Object object;
  auto part = std::make_unique<Part>(&object);
  object.AddComponent(part.get(), "Audio");
  // The component's destructor empties the slot that held it.
  part.reset();
  EXPECT_FALSE(object.Has("Audio"));
  EXPECT_EQ(object.Get("Audio"), &EmptyComponent::Instance());
}

TEST_F(ObjectTest, DestroyingAnObjectOrphansAllItsComponentsIncludingReplacedOnes) {
  auto object = std::make_unique<Object>();
  Part replaced(object.get());
  Part slotted(object.get());
  object->AddComponent(&replaced, "Graphics");
  object->AddComponent(&slotted, "Graphics");
  // Destroying the object nulls the owner of both parts, including the one no longer in any slot.
  object.reset();
  EXPECT_EQ(replaced.GetOwner(), nullptr);
  EXPECT_EQ(slotted.GetOwner(), nullptr);
}

// A component added to an object other than its owner is still removed from every slot when it
// dies, and an object that dies first leaves nothing behind in the component.
TEST_F(ObjectTest, AComponentMovedToAnotherObjectLeavesNoDanglingSlot) {
  // Runs once for each destruction order of the holder and the part.
  for (const bool holderDiesFirst : {false, true}) {
    SCOPED_TRACE(holderDiesFirst ? "holder destroyed first" : "component destroyed first");
    Object owner;
    auto holder = std::make_unique<Object>();
    auto part = std::make_unique<Part>(&owner);
    // The same part sits in its owner's Physics slot and in two slots of a second object.
    owner.AddComponent(part.get(), "Physics");
    holder->AddComponent(part.get(), "Physics");
    holder->AddComponent(part.get(), "Audio");
    EXPECT_EQ(holder->Get("Physics"), part.get());
    EXPECT_EQ(part->GetOwner(), &owner) << "moving does not change the owner";
    if (holderDiesFirst) {
      holder.reset();
      // The holder is already gone, so the part's destruction must not reach back into it.
      part.reset();
    } else {
      part.reset();
      EXPECT_FALSE(holder->Has("Physics"));
      EXPECT_FALSE(holder->Has("Audio"));
    }
    EXPECT_FALSE(owner.Has("Physics"));
  }
}

// An orphan (its owner destroyed) can be given to a new object and still empties that slot when it dies.
TEST_F(ObjectTest, AnOrphanAddedToANewObjectEmptiesItsSlotWhenItDies) {
  auto first = std::make_unique<Object>();
  auto part = std::make_unique<Part>(first.get());
  // The part's owner dies first, leaving it an orphan.
  first.reset();
  Object second;
  second.AddComponent(part.get(), "Graphics");
  EXPECT_TRUE(second.Has("Graphics"));
  part.reset();
  EXPECT_FALSE(second.Has("Graphics"));
}

}  // namespace
}  // namespace Nimbic
