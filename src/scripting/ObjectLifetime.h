#pragma once
// Script objects and their lifetime: instance userdata (the object lives in the block),
// reference userdata (a pointer to a natively owned object, or into a value the script owns),
// the weak "$instantiations_table$", the dead state "$deleted_mt$", `delete`, the destructor
// closures and "$make_destructable_table$".
//
// Instances of a class with a trivial destructor (vectors, matrices) are values: nothing runs
// when one dies, so they get neither a finalizer nor an entry in "$instantiations_table$" and
// the collector frees them in one cycle. A reference that a call returns into the block of any
// instance the script owns keeps that instance alive; an instance with a destructor may still
// be destroyed by `delete`, so such a reference checks its owner on every use.
#include <type_traits>
#include <typeinfo>

extern "C" {
#include <lua.h>
}

#include "engine/TrackedObject.h"
#include "scripting/BindingRecords.h"

namespace Nimbic::Binding {

// Creates "$deleted_mt$", "delete", "$make_destructable_table$" and "$instantiations_table$".
void OpenLifetimeGlobals(lua_State* L);

// The record behind the metatable of the value at index, or null when it is not a full
// userdata of a bound class. A block too small for its record (a forged metatable) gives null.
const MetaRecord* ReadMetaRecord(lua_State* L, int index);
// The address of the native object of the userdata at index, whose block is block and whose
// record is meta; null for a reference whose object has been destroyed.
void* ObjectAddress(lua_State* L, int index, void* block, const MetaRecord& meta);
// Raises "<class> has been deleted (<member>)" for the dead reference at index used through
// member, or, when argument is positive, the argument error "<class> has been deleted".
[[noreturn]] void RaiseDeletedReference(lua_State* L, int index, int argument, const char* member = nullptr);
// True when the value at index carries "$deleted_mt$".
bool IsDeletedObject(lua_State* L, int index);

// Pushes a new userdata block for an instance of type and returns where the object goes.
void* NewInstanceBlock(lua_State* L, const TypeRecord& type);
// Gives the block at index its instance metatable and, unless its class has a trivial
// destructor, enters it in "$instantiations_table$".
void FinishInstance(lua_State* L, int index, const TypeRecord& type);
// The block of a reference userdata. An object derived from TrackedObject is checked through its
// handle on every use; any other (the engine, the managers) lives as long as the script state.
struct ReferenceTarget {
  void* object = nullptr;
  TrackedObject::Handle handle;  // slot 0: not tracked
  const std::type_info* dynamicType = nullptr;  // names the class once the object is gone
  // The object lies inside an instance the script owns, which the userdata's environment table
  // holds at [1] so that the instance lives at least as long as the reference.
  bool keepsOwner = false;
  // That instance has a destructor, which `delete` may run while the reference lives.
  bool ownerMayBeDeleted = false;
};

template <class T>
ReferenceTarget ReferenceTo(T* object) {
  ReferenceTarget target;
  target.object = const_cast<void*>(static_cast<const void*>(object));
  if constexpr (std::is_base_of_v<TrackedObject, T>) {
    if (object) {
      target.handle = static_cast<const TrackedObject*>(object)->GetHandle();
      if constexpr (std::is_polymorphic_v<T>) {
        target.dynamicType = &typeid(*object);
      } else {
        target.dynamicType = &typeid(T);
      }
    }
  }
  return target;
}

// Pushes a reference userdata to the target (nil for a null pointer).
void PushReference(lua_State* L, const TypeRecord& type, const ReferenceTarget& target);
// Pushes a class result returned by pointer or reference; the stack holds the call's arguments,
// and bit i of ownedArguments is set when argument i + 1 may lie in an instance the script owns
// (see above). A pointer into the block of such an instance must not outlive it: the result is a
// reference that keeps the instance alive, or, when it is a value and the result is the same
// object of the same class, the value itself (so chained calls keep its identity).
void PushResultReference(lua_State* L, const TypeRecord& type, const ReferenceTarget& target,
                         unsigned ownedArguments);

// The "__gc" closure of type's instance and const metatables.
void PushDestructor(lua_State* L, TypeRecord& type);

// Where the metatable record hangs in each metatable: array slot 1, read on every call without
// hashing (a light userdata key cost a hash lookup whose chain depended on the key's address).
constexpr int kMetaRecordSlot = 1;
// The instance metatable keeps "$instantiations_table$" in array slot 2, so entering a new
// instance reads it from the metatable at hand instead of looking it up in the registry.
constexpr int kInstantiationsSlot = 2;

// Pushes "$instantiations_table$".
void PushInstantiations(lua_State* L);

}  // namespace Nimbic::Binding
