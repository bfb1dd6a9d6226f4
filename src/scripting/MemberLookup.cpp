/*
 * Resolves member reads and writes for bound objects and for class tables by walking the type's
 * parent chain. For an object it searches each level's registry tables of members, then the const
 * metatable, converting the object address to each parent with toParent. For a class table it
 * searches the members, then the "__propget" or "__propset" functions kept in the class-table
 * metatables. Both entry points expect the metamethod stack: object at 1, key at 2, and the value
 * at 3 for an assignment.
 */
#include "scripting/MemberLookup.h"

extern "C" {
#include <lauxlib.h>
}

#include "scripting/BindingRecords.h"
#include "scripting/ObjectLifetime.h"

namespace Nimbic::Binding {
namespace {

// Only strings and numbers print as themselves; any other key is named by its type name, so a
// table or userdata key never reaches lua_tostring.
const char* KeyText(lua_State* L, int index) {
  const char* text = lua_type(L, index) == LUA_TSTRING || lua_type(L, index) == LUA_TNUMBER ? lua_tostring(L, index) : nullptr;
  return text ? text : luaL_typename(L, index);
}

// Pushes the registry table ref and then its entry under the key at index 2; the caller drops
// both with lua_settop.
void PushRegistryTableEntry(lua_State* L, int ref) {
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
  lua_pushvalue(L, 2);
  lua_rawget(L, -2);
}

// Only a light userdata in kMetaRecordSlot whose record is of kind ClassTable counts, so an
// ordinary table or one without a metatable yields null.
const MetaRecord* ClassTableRecord(lua_State* L) {
  if (!lua_getmetatable(L, 1)) return nullptr;
  lua_rawgeti(L, -1, kMetaRecordSlot);
  const auto* meta =
      lua_type(L, -1) == LUA_TLIGHTUSERDATA ? static_cast<const MetaRecord*>(lua_touserdata(L, -1)) : nullptr;
  lua_pop(L, 2);
  return meta && meta->kind == MetaRecord::ClassTable ? meta : nullptr;
}

// Pushes the property function of the class-table metatables up the parents, or nil.
// Raises when a property entry is not a function.
void PushClassProperty(lua_State* L, const TypeRecord* type, const char* table) {
  for (const TypeRecord* level = type; level; level = level->parent) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, level->classTableMetatable);
    lua_getfield(L, -1, table);
    lua_remove(L, -2);
    if (lua_istable(L, -1)) {
      lua_pushvalue(L, 2);
      lua_rawget(L, -2);
      lua_remove(L, -2);
      if (lua_isfunction(L, -1)) return;
      if (!lua_isnil(L, -1)) {
        luaL_error(L, "\n%s:%d (in C++): critical error - property was not of type function", __FILE_NAME__, __LINE__);
      }
    }
    // Drops the nil entry, or the missing property table, before trying the parent.
    lua_pop(L, 1);
  }
  lua_pushnil(L);
}

int IndexClassTable(lua_State* L) {
  const MetaRecord* meta = ClassTableRecord(L);
  if (!meta) {
    return luaL_error(L, "\n%s:%d (in C++): critical error - no type found when calling __index metamethod on class",
                      __FILE_NAME__, __LINE__);
  }
  lua_settop(L, 2);
  // Only function entries answer here; a light-userdata accessor belongs to instances, so it falls
  // through to the properties.
  for (const TypeRecord* level = meta->type; level; level = level->parent) {
    PushRegistryTableEntry(L, level->members);
    if (lua_isfunction(L, -1)) return 1;
    lua_settop(L, 2);
  }
  PushClassProperty(L, meta->type, "__propget");
  if (lua_isnil(L, -1)) {
    return luaL_error(L, "attempted to find '%s' on class '%s', which isn't a valid property or method", KeyText(L, 2),
                      meta->type->scriptName.c_str());
  }
  // The getter receives the class table as its only argument, and its one result is returned.
  lua_pushvalue(L, 1);
  lua_call(L, 1, 1);
  return 1;
}

int AssignClassTable(lua_State* L) {
  const MetaRecord* meta = ClassTableRecord(L);
  if (!meta) {
    return luaL_error(L, "\n%s:%d (in C++): critical error - no type found when calling __newindex metamethod on class",
                      __FILE_NAME__, __LINE__);
  }
  PushClassProperty(L, meta->type, "__propset");
  if (lua_isnil(L, -1)) return luaL_error(L, "attempt to set '%s', which isn't a valid property", KeyText(L, 2));
  // The setter receives the class table and the assigned value; its results are dropped.
  lua_pushvalue(L, 1);
  lua_pushvalue(L, 3);
  lua_call(L, 2, 0);
  return 0;
}

}  // namespace

int IndexMember(lua_State* L) {
  if (lua_type(L, 1) == LUA_TTABLE) return IndexClassTable(L);
  const MetaRecord* meta = ReadMetaRecord(L, 1);
  if (!meta) {
    return luaL_error(L, "\n%s:%d (in C++): critical error - no type found when calling __index metamethod on class",
                      __FILE_NAME__, __LINE__);
  }
  lua_settop(L, 2);
  void* object = ObjectAddress(L, 1, lua_touserdata(L, 1), *meta);
  // A null address means a reference whose tracked object, or whose owning instance, is gone; the
  // error names the key the script used.
  if (!object) RaiseDeletedReference(L, 1, 0, KeyText(L, 2));
  for (const TypeRecord* level = meta->type; level; level = level->parent) {
    PushRegistryTableEntry(L, level->members);
    const int found = lua_type(L, -1);
    // A light userdata is a MemberAccessor getter; the stack is cut back to object and key before
    // it pushes its result. Any other non-nil entry, such as a method, is returned as found.
    if (found == LUA_TLIGHTUSERDATA) {
      const auto* accessor = static_cast<const MemberAccessor*>(lua_touserdata(L, -1));
      lua_settop(L, 2);
      return accessor->get(L, object, *accessor);
    }
    if (found != LUA_TNIL) return 1;
    lua_settop(L, 2);
    // Objects whose record is not of kind Const also search this level's const metatable.
    if (meta->kind != MetaRecord::Const) {
      PushRegistryTableEntry(L, level->constMetatable);
      if (!lua_isnil(L, -1)) return 1;
      lua_settop(L, 2);
    }
    // With A derived from B derived from C, an accessor found on C receives the address passed
    // through two toParent calls.
    if (level->parent) object = level->toParent(object);
  }
  return luaL_error(L, "attempted to find '%s' on class '%s', which isn't a valid property or method", KeyText(L, 2),
                    meta->type->scriptName.c_str());
}

int AssignMember(lua_State* L) {
  if (lua_type(L, 1) == LUA_TTABLE) return AssignClassTable(L);
  const MetaRecord* meta = ReadMetaRecord(L, 1);
  if (!meta) {
    return luaL_error(L, "\n%s:%d (in C++): critical error - no type found when calling __newindex metamethod on class",
                      __FILE_NAME__, __LINE__);
  }
  lua_settop(L, 3);
  void* object = ObjectAddress(L, 1, lua_touserdata(L, 1), *meta);
  if (!object) RaiseDeletedReference(L, 1, 0, KeyText(L, 2));
  // Only setters are consulted, so a method name or an unknown key raises once the chain is
  // exhausted.
  for (const TypeRecord* level = meta->type; level; level = level->parent) {
    PushRegistryTableEntry(L, level->setters);
    if (lua_type(L, -1) == LUA_TLIGHTUSERDATA) {
      const auto* accessor = static_cast<const MemberAccessor*>(lua_touserdata(L, -1));
      lua_settop(L, 3);
      accessor->set(L, object, 3, *accessor);
      return 0;
    }
    lua_settop(L, 3);
    if (level->parent) object = level->toParent(object);
  }
  return luaL_error(L, "attempt to set '%s', which isn't a property", KeyText(L, 2));
}

}  // namespace Nimbic::Binding
