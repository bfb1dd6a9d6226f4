#include "scripting/ObjectLifetime.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

extern "C" {
#include <lauxlib.h>
}

#include "scripting/ClassRegistry.h"
#include "scripting/Scripting.h"

namespace Nimbic::Binding {
namespace {

// Addresses used as registry keys: unique in the process, so no script name can collide.
const char kDeletedMetatableKey = 0;
const char kInstantiationsKey = 0;

// Lua 5.1 aligns userdata blocks for double, void* and long.
constexpr std::size_t kBlockAlignment = alignof(double) > alignof(void*) ? alignof(double) : alignof(void*);

// At least a pointer, so that a destroyed instance can keep its class (Destroy).
std::size_t InstanceBlockSize(const TypeRecord& type) {
  const std::size_t size = type.size + (type.alignment > kBlockAlignment ? type.alignment - 1 : 0);
  return size < sizeof(const TypeRecord*) ? sizeof(const TypeRecord*) : size;
}

void* AlignUp(void* block, std::size_t alignment) {
  const auto address = reinterpret_cast<std::uintptr_t>(block);
  return reinterpret_cast<void*>((address + alignment - 1) & ~(static_cast<std::uintptr_t>(alignment) - 1));
}

void PushRegistryEntry(lua_State* L, const char* key) {
  lua_pushlightuserdata(L, const_cast<char*>(key));
  lua_rawget(L, LUA_REGISTRYINDEX);
}

// Stores the value on the stack top in the registry under key and as the global name.
void PublishRegistryEntry(lua_State* L, const char* key, const char* name) {
  lua_pushlightuserdata(L, const_cast<char*>(key));
  lua_pushvalue(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
  lua_setfield(L, LUA_GLOBALSINDEX, name);
}

// True when the value at index 1 is an instance of type: its instance metatable (the common
// case, the collector's call, checked without reading the record) or another metatable of the
// class that is not a reference's, on a block large enough for the object.
bool IsLiveInstance(lua_State* L, const TypeRecord& type) {
  if (lua_type(L, 1) != LUA_TUSERDATA || !lua_getmetatable(L, 1)) return false;
  lua_rawgeti(L, LUA_REGISTRYINDEX, type.instanceMetatable);
  const bool instanceMetatable = lua_rawequal(L, -1, -2) != 0;
  lua_pop(L, 2);
  if (instanceMetatable) return lua_objlen(L, 1) >= InstanceBlockSize(type);
  const MetaRecord* meta = ReadMetaRecord(L, 1);
  return meta && meta->type == &type && meta->kind != MetaRecord::Reference;
}

// True when address lies in the block of the userdata at index.
bool InsideBlock(lua_State* L, int index, const void* address) {
  const auto* begin = static_cast<const char*>(lua_touserdata(L, index));
  const auto* at = static_cast<const char*>(address);
  return begin && at >= begin && at < begin + lua_objlen(L, index);
}

// Replaces the owner table on the stack top (the owning instance at [1]) with a reference to
// target that keeps it as its environment.
void PushOwningReference(lua_State* L, const TypeRecord& type, ReferenceTarget target, bool ownerMayBeDeleted) {
  target.keepsOwner = true;
  target.ownerMayBeDeleted = ownerMayBeDeleted;
  PushReference(L, type, target);
  lua_insert(L, -2);
  lua_setfenv(L, -2);
}

// True when the instance kept by the reference at index has been deleted: its block lives on,
// but its object was destroyed.
bool OwnerDeleted(lua_State* L, int index) {
  lua_getfenv(L, index);
  lua_rawgeti(L, -1, 1);
  const bool deleted = IsDeletedObject(L, -1);
  lua_pop(L, 2);
  return deleted;
}

// The object of a reference whose owner may have been deleted. Out of line and reached by a tail
// call, so that ObjectAddress stays a leaf on every other path.
[[gnu::noinline]] void* ObjectOfOwnedReference(lua_State* L, int index, const ReferenceTarget& target) {
  return OwnerDeleted(L, index) ? nullptr : target.object;
}

// The class of the destroyed instance at index, which its destructor left at the start of the
// block; null when it left none (a value, a proxy) or the value is no such block. The pointer is
// only compared with the registry's records, never followed, until it is known to be one.
const TypeRecord* DestroyedInstanceType(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TUSERDATA || lua_objlen(L, index) < sizeof(const TypeRecord*)) return nullptr;
  const TypeRecord* candidate = nullptr;
  std::memcpy(&candidate, lua_touserdata(L, index), sizeof candidate);
  const Scripting* scripting = Scripting::FromState(L);
  if (!scripting || !candidate) return nullptr;
  for (const auto& [key, type] : scripting->GetRegistry().Types()) {
    if (type.get() == candidate) return type->bound ? candidate : nullptr;
  }
  return nullptr;
}

// The "__index" and "__newindex" of "$deleted_mt$" (object, key[, value]): the written text, then
// the class and the member the script used.
int RaiseDeleted(lua_State* L) {
  const char* member = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : luaL_typename(L, 2);
  if (const TypeRecord* type = DestroyedInstanceType(L, 1)) {
    return luaL_error(L, "class has been deleted, unable to access class members: %s has been deleted (%s)",
                      type->scriptName.c_str(), member);
  }
  return luaL_error(L, "class has been deleted, unable to access class members (%s)", member);
}

void GiveDeletedMetatable(lua_State* L, int index) {
  PushRegistryEntry(L, &kDeletedMetatableKey);
  lua_setmetatable(L, index);
}

// Collector work as if bytes had been allocated in the script state: a step that large finishes
// the collection under way, so instances dropped before it are destroyed now, not when the
// small blocks alone would have started one.
void ReportNativeBytes(lua_State* L, std::size_t bytes) {
  // LuaJIT counts the step in 32 bits of bytes.
  constexpr std::size_t kLargestStepKilobytes = std::size_t{1} << 21;
  const std::size_t kilobytes = std::min(bytes / 1024, kLargestStepKilobytes);
  if (kilobytes > 0) lua_gc(L, LUA_GCSTEP, static_cast<int>(kilobytes));
}

// The destructor closure (upvalues: the TypeRecord, "$deleted_mt$", "$instantiations_table$",
// carried so that the collector's many calls look nothing up). Reachable from scripts through
// the const metatable, so it accepts nothing but a live instance of its own class.
int Destroy(lua_State* L) {
  const auto* type = static_cast<const TypeRecord*>(lua_touserdata(L, lua_upvalueindex(1)));
  lua_settop(L, 1);
  if (!IsLiveInstance(L, *type)) {
    const char* name = type->scriptName.c_str();
    if (lua_type(L, 1) == LUA_TUSERDATA && IsDeletedObject(L, 1)) {
      return luaL_error(L, "unknown destructor error for class '%s' (already called delete on class?)", name);
    }
    return luaL_error(L, "unknown destructor type did not match class type '%s'", name);
  }
  void* object = AlignUp(lua_touserdata(L, 1), type->alignment);
  lua_pushvalue(L, lua_upvalueindex(2));
  lua_setmetatable(L, 1);
  type->destroy(object);
  // The dead block keeps its class, so a later use can say what was deleted.
  std::memcpy(lua_touserdata(L, 1), &type, sizeof type);
  lua_pushvalue(L, lua_upvalueindex(3));
  lua_pushvalue(L, 1);
  lua_pushnil(L);
  lua_rawset(L, 2);
  return 0;
}

int Delete(lua_State* L) {
  if (lua_gettop(L) != 1) {
    return luaL_error(L, "incorrect usage of function 'delete', must only delete one object at a time");
  }
  const int type = lua_type(L, 1);
  if (type == LUA_TTABLE) return 0;
  if (type != LUA_TUSERDATA) {
    return luaL_error(L, "incorrect usage of function 'delete', unable to delete type '%s'", lua_typename(L, type));
  }
  if (!lua_getmetatable(L, 1)) return luaL_error(L, "unable to delete userdata type (no metatable/gc event found)");
  lua_pushliteral(L, "__gc");
  lua_rawget(L, 2);
  if (lua_isfunction(L, -1)) {
    lua_pushvalue(L, 1);
    lua_call(L, 1, 0);
    return 0;
  }
  lua_pop(L, 1);
  // A live value has no finalizer to call: there is nothing to destroy, it only dies.
  const MetaRecord* meta = ReadMetaRecord(L, 1);
  if (meta && meta->kind == MetaRecord::Instance && meta->type->trivialDestructor) {
    GiveDeletedMetatable(L, 1);
    return 0;
  }
  lua_getfield(L, LUA_GLOBALSINDEX, "ALLOW_MULTI_DELETE");
  if (!lua_isnil(L, -1)) return 0;
  lua_pop(L, 1);
  lua_pushliteral(L, "__type");
  lua_rawget(L, 2);
  const char* typeName = lua_isstring(L, -1) ? lua_tostring(L, -1) : "unknown";
  const char* trace = "";
  lua_getfield(L, LUA_GLOBALSINDEX, "$deleted_stack_traces$");
  if (lua_istable(L, -1)) {
    lua_pushvalue(L, 1);
    lua_rawget(L, -2);
    if (lua_isstring(L, -1)) trace = lua_tostring(L, -1);
  }
  return luaL_error(L, "unable to delete userdata type '%s', no gc event found (multiple delete?)\n%s", typeName, trace);
}

// The "__gc" of a destructable table (upvalues: the table, its proxy). Runs from the collector,
// so errors of the script's "delete" are reported instead of raised.
int FinalizeProxy(lua_State* L) {
  lua_getfield(L, LUA_GLOBALSINDEX, "delete");
  lua_pushvalue(L, lua_upvalueindex(1));
  if (lua_pcall(L, 1, 0, 0) != 0) {
    if (Scripting* scripting = Scripting::FromState(L)) scripting->ReportError(L, -1);
    lua_pop(L, 1);
  }
  GiveDeletedMetatable(L, lua_upvalueindex(2));
  return 0;
}

int MakeDestructableTable(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  lua_settop(L, 1);
  lua_pushvalue(L, 1);
  lua_setfield(L, 1, "__index");
  lua_pushvalue(L, 1);
  lua_setfield(L, 1, "__newindex");
  lua_newuserdata(L, 0);  // 2: the proxy
  lua_pushvalue(L, 1);
  lua_pushvalue(L, 2);
  lua_pushcclosure(L, &FinalizeProxy, 2);
  lua_setfield(L, 1, "__gc");
  lua_pushvalue(L, 1);
  lua_setmetatable(L, 2);
  return 1;
}

}  // namespace

void OpenLifetimeGlobals(lua_State* L) {
  lua_newtable(L);
  lua_pushcfunction(L, &RaiseDeleted);
  lua_pushvalue(L, -1);
  lua_setfield(L, -3, "__index");
  lua_setfield(L, -2, "__newindex");
  PublishRegistryEntry(L, &kDeletedMetatableKey, "$deleted_mt$");

  lua_pushcfunction(L, &Delete);
  lua_setfield(L, LUA_GLOBALSINDEX, "delete");
  lua_pushcfunction(L, &MakeDestructableTable);
  lua_setfield(L, LUA_GLOBALSINDEX, "$make_destructable_table$");

  lua_newtable(L);
  lua_newtable(L);
  lua_pushliteral(L, "k");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  PublishRegistryEntry(L, &kInstantiationsKey, "$instantiations_table$");
}

const MetaRecord* ReadMetaRecord(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index)) return nullptr;
  lua_rawgeti(L, -1, kMetaRecordSlot);
  const auto* meta =
      lua_type(L, -1) == LUA_TLIGHTUSERDATA ? static_cast<const MetaRecord*>(lua_touserdata(L, -1)) : nullptr;
  lua_pop(L, 2);
  if (!meta || meta->kind == MetaRecord::ClassTable) return nullptr;
  const std::size_t needed = meta->kind == MetaRecord::Reference ? sizeof(ReferenceTarget) : InstanceBlockSize(*meta->type);
  return lua_objlen(L, index) >= needed ? meta : nullptr;
}

void* ObjectAddress(lua_State* L, int index, void* block, const MetaRecord& meta) {
  if (meta.kind == MetaRecord::Reference) {
    const auto& target = *static_cast<const ReferenceTarget*>(block);
    if (target.handle.slot != 0 && !TrackedObject::IsAlive(target.handle)) return nullptr;
    if (target.ownerMayBeDeleted) [[unlikely]] return ObjectOfOwnedReference(L, index, target);
    return target.object;
  }
  return AlignUp(block, meta.type->alignment);
}

bool IsDeletedObject(lua_State* L, int index) {
  if (!lua_getmetatable(L, index)) return false;
  PushRegistryEntry(L, &kDeletedMetatableKey);
  const bool deleted = lua_rawequal(L, -1, -2) != 0;
  lua_pop(L, 2);
  return deleted;
}

void* NewInstanceBlock(lua_State* L, const TypeRecord& type) {
  return AlignUp(lua_newuserdata(L, InstanceBlockSize(type)), type.alignment);
}

void FinishInstance(lua_State* L, int index, const TypeRecord& type) {
  if (index < 0) index = lua_gettop(L) + index + 1;
  lua_rawgeti(L, LUA_REGISTRYINDEX, type.instanceMetatable);
  if (type.trivialDestructor) {
    lua_setmetatable(L, index);
    return;
  }
  lua_rawgeti(L, -1, kInstantiationsSlot);
  lua_pushvalue(L, index);
  lua_pushboolean(L, 1);
  lua_rawset(L, -3);
  lua_pop(L, 1);
  lua_setmetatable(L, index);
  if (type.nativeBytes) [[unlikely]] {
    ReportNativeBytes(L, type.nativeBytes(AlignUp(lua_touserdata(L, index), type.alignment)));
  }
}

void PushInstantiations(lua_State* L) { PushRegistryEntry(L, &kInstantiationsKey); }

void RaiseDeletedReference(lua_State* L, int index, int argument, const char* member) {
  const auto& target = *static_cast<const ReferenceTarget*>(lua_touserdata(L, index));
  const MetaRecord* meta = ReadMetaRecord(L, index);
  const TypeRecord* type = nullptr;
  if (target.dynamicType) {
    if (Scripting* scripting = Scripting::FromState(L)) type = scripting->FindBoundType(*target.dynamicType);
  }
  const char* name = type ? type->scriptName.c_str() : meta ? meta->type->scriptName.c_str() : "class";
  if (argument > 0) luaL_argerror(L, argument, lua_pushfstring(L, "%s has been deleted", name));
  if (member) luaL_error(L, "%s has been deleted (%s)", name, member);
  luaL_error(L, "%s has been deleted", name);
  __builtin_unreachable();
}

void PushReference(lua_State* L, const TypeRecord& type, const ReferenceTarget& target) {
  if (!target.object) {
    lua_pushnil(L);
    return;
  }
  new (lua_newuserdata(L, sizeof target)) ReferenceTarget(target);
  lua_rawgeti(L, LUA_REGISTRYINDEX, type.referenceMetatable);
  lua_setmetatable(L, -2);
}

void PushResultReference(lua_State* L, const TypeRecord& type, const ReferenceTarget& target, unsigned ownedArguments) {
  if (!target.object) ownedArguments = 0;
  for (int index = 1; ownedArguments != 0; ++index, ownedArguments >>= 1) {
    if (!(ownedArguments & 1u)) continue;
    const MetaRecord* meta = ReadMetaRecord(L, index);
    if (!meta) continue;
    if (meta->kind != MetaRecord::Reference) {
      if (!InsideBlock(L, index, target.object)) continue;
      const bool isValue = meta->type->trivialDestructor;
      if (isValue && meta->type == &type && ObjectAddress(L, index, lua_touserdata(L, index), *meta) == target.object) {
        lua_pushvalue(L, index);
        return;
      }
      lua_createtable(L, 1, 0);
      lua_pushvalue(L, index);
      lua_rawseti(L, -2, 1);
      PushOwningReference(L, type, target, !isValue);
      return;
    }
    if (meta->kind != MetaRecord::Reference) continue;
    const auto& held = *static_cast<const ReferenceTarget*>(lua_touserdata(L, index));
    if (!held.keepsOwner) continue;
    lua_getfenv(L, index);
    lua_rawgeti(L, -1, 1);
    const bool inside = InsideBlock(L, -1, target.object);
    lua_pop(L, 1);
    if (!inside) {
      lua_pop(L, 1);
      continue;
    }
    if (meta->type == &type && held.object == target.object) {
      lua_pop(L, 1);
      lua_pushvalue(L, index);
      return;
    }
    PushOwningReference(L, type, target, held.ownerMayBeDeleted);
    return;
  }
  PushReference(L, type, target);
}

void PushDestructor(lua_State* L, TypeRecord& type) {
  lua_pushlightuserdata(L, &type);
  PushRegistryEntry(L, &kDeletedMetatableKey);
  PushInstantiations(L);
  lua_pushcclosure(L, &Destroy, 3);
}

}  // namespace Nimbic::Binding
