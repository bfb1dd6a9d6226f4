#pragma once
// Script objects and their lifetime: instance userdata (the object lives in the block),
// reference userdata (a pointer to a natively owned object), the weak "$instantiations_table$",
// the dead state "$deleted_mt$", `delete`, the destructor closures and
// "$make_destructable_table$".
extern "C" {
#include <lua.h>
}

#include "scripting/BindingRecords.h"

namespace Nimbic::Binding {

// Creates "$deleted_mt$", "delete", "$make_destructable_table$" and "$instantiations_table$".
void OpenLifetimeGlobals(lua_State* L);

// The record behind the metatable of the value at index, or null when it is not a full
// userdata of a bound class. A block too small for its record (a forged metatable) gives null.
const MetaRecord* ReadMetaRecord(lua_State* L, int index);
// The address of the native object of a userdata described by meta.
void* ObjectAddress(lua_State* L, int index, const MetaRecord& meta);
// True when the value at index carries "$deleted_mt$".
bool IsDeletedObject(lua_State* L, int index);

// Pushes a new userdata block for an instance of type and returns where the object goes.
void* NewInstanceBlock(lua_State* L, const TypeRecord& type);
// Gives the block at index its instance metatable and enters it in "$instantiations_table$".
void FinishInstance(lua_State* L, int index, const TypeRecord& type);
// Pushes a reference userdata to object (nil for a null pointer).
void PushReference(lua_State* L, const TypeRecord& type, void* object);

// The "__gc" closure of type's instance and const metatables.
void PushDestructor(lua_State* L, TypeRecord& type);

// Where the metatable records hang in each metatable: a light userdata key no script can write.
void PushMetaRecordKey(lua_State* L);

}  // namespace Nimbic::Binding
