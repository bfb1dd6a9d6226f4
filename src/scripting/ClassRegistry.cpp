/*
 * Enters native bindings into the Lua state and checks them first. Records come from Type, one per
 * native type and kept for the registry's life, so metatables and closures can hold bare pointers
 * to them. BindClass marks a record bound and builds its metatables and class table. Constructors,
 * methods, functions and operators pass CheckSignature, then join an overload set in AddOverload,
 * and the first overload of a set installs a dispatcher closure pointing at the set, which later
 * overloads only extend. A parent must be bound before its derived class, and a class before its
 * members, constructors, methods, operators, conversions and global references. Each rejected
 * binding is reported through Scripting::Report and left out, with no Lua error raised.
 */
#include "scripting/ClassRegistry.h"

#include <set>

extern "C" {
#include <lauxlib.h>
}

#include "scripting/Dispatch.h"
#include "scripting/MemberLookup.h"
#include "scripting/NativeTypeName.h"
#include "scripting/ObjectLifetime.h"
#include "scripting/ParameterText.h"
#include "scripting/Scripting.h"

namespace Nimbic {
namespace {

// Callers pass table as an absolute index (a lua_gettop result), since the push would shift a
// relative one.
void SetFunction(lua_State* L, int table, const char* key, lua_CFunction function) {
  lua_pushcfunction(L, function);
  lua_setfield(L, table, key);
}

void SetNewTable(lua_State* L, int table, const char* key) {
  lua_newtable(L);
  lua_setfield(L, table, key);
}

// The pointed-to MetaRecord is owned by mMetaRecords, so this light userdata stays valid as long
// as the registry.
void SetMetaRecord(lua_State* L, int table, MetaRecord* meta) {
  lua_pushlightuserdata(L, meta);
  lua_rawseti(L, table, Binding::kMetaRecordSlot);
}

}  // namespace

ClassRegistry::ClassRegistry(Scripting& scripting, lua_State* L) : mScripting(scripting), mState(L) {
  // Free functions are kept in this table, which the globals' metatable has as __index (a
  // table, so the lookup costs no call): a global of a bound function's name that a script
  // shadowed and then cleared reads as the function again.
  lua_newtable(L);
  lua_pushvalue(L, -1);
  mFunctions = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_newtable(L);
  // Stack here is [functions, meta]; moving meta below lets "__index" take the functions table,
  // and lua_setmetatable then pops meta onto the globals, replacing any metatable they had.
  lua_insert(L, -2);
  lua_setfield(L, -2, "__index");
  lua_setmetatable(L, LUA_GLOBALSINDEX);
}

TypeRecord& ClassRegistry::Type(const std::type_info& type, TypeCategory category) {
  // operator[] inserts a null entry on the first lookup, so only that first call's category
  // counts; later calls with another category get the record unchanged. Unknown sets neither flag,
  // which CheckSignature reports as an unknown type.
  std::unique_ptr<TypeRecord>& record = mTypes[std::type_index(type)];
  if (!record) {
    record = std::make_unique<TypeRecord>();
    record->nativeName = NativeTypeName(type);
    record->isBasic = category == TypeCategory::Basic;
    record->isClass = category == TypeCategory::Class;
    if (category == TypeCategory::PointerToBasic) record->unsupportedReason = "pointers to basic data types are not supported";
  }
  return *record;
}

const TypeRecord* ClassRegistry::FindBound(const std::type_info& type) const {
  const auto found = mTypes.find(std::type_index(type));
  // Records also exist for types that only appeared in signatures, so those are treated as not
  // found.
  return found != mTypes.end() && found->second->bound ? found->second.get() : nullptr;
}

int ClassRegistry::NewRegistryTable() {
  lua_newtable(mState);
  return luaL_ref(mState, LUA_REGISTRYINDEX);
}

void ClassRegistry::BindClass(TypeRecord& type, const char* name, const ClassShape& shape, TypeRecord* parent,
                              void* (*toParent)(void*)) {
  // Each check returns before anything is written, so a rejected class stays unbound and can be
  // bound again.
  if (parent && !parent->bound) {
    mScripting.Report(
        "Lua: base class must bound before binding derived classes (C++ base type: '%s', derived type: '%s')\n",
        parent->nativeName.c_str(), type.nativeName.c_str());
    return;
  }
  if (type.bound) {
    mScripting.Report("Lua: class is already bound as '%s' (C++ type: '%s')\n", type.scriptName.c_str(),
                      type.nativeName.c_str());
    return;
  }
  // The instance metatable is registered under the plain script name, so a metatable already
  // registered under that name means another type holds it.
  luaL_getmetatable(mState, name);
  const bool nameTaken = !lua_isnil(mState, -1);
  lua_pop(mState, 1);
  if (nameTaken) {
    mScripting.Report("Lua: class name '%s' is already bound to another type (C++ type: '%s')\n", name,
                      type.nativeName.c_str());
    return;
  }
  // CreateMetatables reads scriptName and parent, so these fields are set before it runs.
  type.bound = true;
  type.scriptName = name;
  type.size = shape.size;
  type.alignment = shape.alignment;
  type.destroy = shape.destroy;
  type.trivialDestructor = shape.trivialDestructor;
  type.parent = parent;
  type.toParent = toParent;
  CreateMetatables(type);
}

// Instance, reference and const metatables, and the class table with its own metatable.
void ClassRegistry::CreateMetatables(TypeRecord& type) {
  lua_State* L = mState;
  const std::string& name = type.scriptName;
  type.members = NewRegistryTable();
  type.setters = NewRegistryTable();
  // Metatables store these records as light userdata, hence the unique_ptr in mMetaRecords.
  auto newMeta = [this, &type](MetaRecord::Kind kind) {
    mMetaRecords.push_back(std::make_unique<MetaRecord>(MetaRecord{&type, kind}));
    return mMetaRecords.back().get();
  };

  // The const metatable is built first and stays at constTable while the loop runs, so the
  // instance and reference metatables can link it as "__const"; it is referenced only after the
  // loop, once it is back on top.
  luaL_newmetatable(L, ("const " + name).c_str());
  const int constTable = lua_gettop(L);
  SetMetaRecord(L, constTable, newMeta(MetaRecord::Const));
  SetFunction(L, constTable, "__index", &Binding::IndexMember);
  SetFunction(L, constTable, "__newindex", &Binding::AssignMember);
  // A const metatable gets "__gc" whenever destroy is set, without the trivialDestructor test the
  // instance metatable has.
  if (type.destroy) {
    Binding::PushDestructor(L, type);
    lua_setfield(L, constTable, "__gc");
  }
  lua_pushstring(L, ("const " + name).c_str());
  lua_setfield(L, constTable, "__type");
  SetNewTable(L, constTable, "__propget");

  const struct {
    std::string registeredName;
    MetaRecord::Kind kind;
    // The member pointer lets one loop store each metatable's reference in its own field and fetch
    // the parent's metatable of the same kind, so "Derived_ref" gets the parent's reference
    // metatable as "__parent".
    int TypeRecord::*ref;
  } kinds[] = {{name, MetaRecord::Instance, &TypeRecord::instanceMetatable},
               {name + "_ref", MetaRecord::Reference, &TypeRecord::referenceMetatable}};
  for (const auto& kind : kinds) {
    luaL_newmetatable(L, kind.registeredName.c_str());
    const int table = lua_gettop(L);
    SetMetaRecord(L, table, newMeta(kind.kind));
    SetFunction(L, table, "__index", &Binding::IndexMember);
    SetFunction(L, table, "__newindex", &Binding::AssignMember);
    // Reference metatables never get "__gc" or the instantiations table, so only instances run the
    // destructor.
    if (kind.kind == MetaRecord::Instance && !type.trivialDestructor) {
      if (type.destroy) {
        Binding::PushDestructor(L, type);
        lua_setfield(L, table, "__gc");
      }
      Binding::PushInstantiations(L);
      lua_rawseti(L, table, Binding::kInstantiationsSlot);
    }
    if (kind.kind == MetaRecord::Reference) {
      lua_pushboolean(L, 1);
      lua_setfield(L, table, "__ref");
    }
    SetNewTable(L, table, "__conv");
    lua_pushstring(L, name.c_str());
    lua_setfield(L, table, "__type");
    lua_pushlightuserdata(L, &type);
    lua_setfield(L, table, "__typeid");
    SetNewTable(L, table, "__propget");
    SetNewTable(L, table, "__propset");
    lua_pushvalue(L, constTable);
    lua_setfield(L, table, "__const");
    if (type.parent) {
      // The parent was checked bound in BindClass, so its reference here is already set.
      lua_rawgeti(L, LUA_REGISTRYINDEX, type.parent->*kind.ref);
      lua_setfield(L, table, "__parent");
    }
    // luaL_ref pops the new metatable, leaving the const metatable on top for the next round and
    // for 285.
    type.*kind.ref = luaL_ref(L, LUA_REGISTRYINDEX);
  }
  type.constMetatable = luaL_ref(L, LUA_REGISTRYINDEX);

  lua_newtable(L);  // the class table
  lua_newtable(L);  // its metatable
  const int classMeta = lua_gettop(L);
  SetMetaRecord(L, classMeta, newMeta(MetaRecord::ClassTable));
  SetFunction(L, classMeta, "__index", &Binding::IndexMember);
  SetFunction(L, classMeta, "__newindex", &Binding::AssignMember);
  SetNewTable(L, classMeta, "__propget");
  SetNewTable(L, classMeta, "__propset");
  lua_pushlightuserdata(L, &type);
  // DispatchConstructor gets the class table as its first argument and removes it before choosing
  // an overload.
  lua_pushcclosure(L, &Binding::DispatchConstructor, 1);
  lua_setfield(L, classMeta, "__call");
  lua_pushvalue(L, classMeta);
  // luaL_ref pops the copy; the original is then popped by lua_setmetatable onto the class table.
  type.classTableMetatable = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_setmetatable(L, -2);
  lua_pushstring(L, name.c_str());
  lua_insert(L, -2);
  // A raw set writes the global without going through the globals' metatable and replaces any
  // global of that name.
  lua_rawset(L, LUA_GLOBALSINDEX);
}

// Class parameters and results must be bound when the overload is bound, so bind those classes
// first. A null result passes unchecked, and a null invoke fails without a report.
bool ClassRegistry::CheckSignature(const Overload& overload) {
  const char* function = overload.displayName.c_str();
  for (const TypeRecord* parameter : overload.parameters) {
    if (parameter->unsupportedReason) {
      mScripting.Report("Lua: %s, in function '%s' (C++ type: '%s')\n", parameter->unsupportedReason, function,
                        parameter->nativeName.c_str());
      return false;
    }
    if (!parameter->isBasic && !parameter->bound) {
      mScripting.Report("Lua: unknown argument type in function '%s' (C++ type: '%s')\n", function,
                        parameter->nativeName.c_str());
      return false;
    }
  }
  const TypeRecord* result = overload.result;
  if (result && result->unsupportedReason) {
    mScripting.Report("Lua: return type error: %s, in function '%s' (C++ type: '%s')\n", result->unsupportedReason,
                      function, result->nativeName.c_str());
    return false;
  }
  if (result && !result->isBasic && !result->bound) {
    mScripting.Report("Lua: unknown return type in function '%s' (C++ type: '%s')\n", function,
                      result->nativeName.c_str());
    return false;
  }
  return overload.invoke != nullptr;
}

OverloadSet* ClassRegistry::AddOverload(SetsByKey& sets, const std::string& key, const std::string& name,
                                        OverloadSet::Kind kind, std::unique_ptr<Overload> overload) {
  // The set is created before the clash test, so a new key always gets a set, and the first
  // overload can never clash.
  std::unique_ptr<OverloadSet>& set = sets[key];
  if (!set) {
    set = std::make_unique<OverloadSet>();
    set->key = key;
    set->name = name;
    set->kind = kind;
  }
  for (const auto& existing : set->overloads) {
    // Operators are chosen by their parameter types, the others by their number.
    const bool clash = kind == OverloadSet::Operator ? existing->parameters == overload->parameters
                                                     : existing->parameters.size() == overload->parameters.size();
    if (clash) {
      mScripting.Report(
          "Lua: ambiguous binding for '%s', possible causes:\n"
          "   - binding functions whose signatures differ only by numeric/string type,\n"
          "   - binding functions whose signatures differ only by derived/base type,\n"
          "   - binding functions with the same name and signature,\n"
          "   - binding the same function more than once\n",
          name.c_str());
      // The rejected overload is destroyed with the unique_ptr.
      return nullptr;
    }
  }
  set->overloads.push_back(std::move(overload));
  return set.get();
}

void ClassRegistry::BindConstructor(TypeRecord& type, const char* parameterText, std::unique_ptr<Overload> overload) {
  if (!type.bound) {
    mScripting.Report("Lua: class must be bound before constructors can be bound (C++ type: '%s')\n",
                      type.nativeName.c_str());
    return;
  }
  // A null text is parsed as empty; the parsed names must number exactly as many as the
  // parameters, since named calls map each name to one position.
  auto names = ParseParameterNames(parameterText ? parameterText : "");
  if (!names || names->size() != overload->parameters.size()) {
    mScripting.Report("Lua: class '%s' constructor was given invalid parameter name(s) (C++ type: '%s')\n",
                      type.scriptName.c_str(), type.nativeName.c_str());
    return;
  }
  overload->parameterNames = std::move(*names);
  overload->displayName = type.scriptName + " constructor";
  // The constructed class is the result type, so CheckSignature requires it bound, which the test
  // above has already ensured.
  overload->result = &type;
  if (!CheckSignature(*overload)) return;
  if (OverloadSet* set = AddOverload(mOverloadSets, type.scriptName + "$ctor$", type.scriptName,
                                     OverloadSet::Constructor, std::move(overload))) {
    // Every constructor of a class lands in the same "$ctor$" set, so this stores the same pointer
    // each time.
    type.constructors = set;
  }
}

void ClassRegistry::BindMethod(TypeRecord& type, const char* name, std::unique_ptr<Overload> overload) {
  if (!type.bound) {
    mScripting.Report("Lua: attempt to bind method '%s' on an unbound class (C++ type: '%s')\n", name,
                      type.nativeName.c_str());
    return;
  }
  overload->displayName = name;
  overload->isMethod = true;
  if (!CheckSignature(*overload)) return;
  OverloadSet* set =
      AddOverload(mOverloadSets, type.scriptName + "$" + name, name, OverloadSet::Method, std::move(overload));
  // Only the first overload installs the closure; it already points at the set, which later
  // overloads extend in place.
  if (!set || set->overloads.size() != 1) return;
  lua_rawgeti(mState, LUA_REGISTRYINDEX, type.members);
  Binding::PushDispatcher(mState, *set);
  // Methods and getters share the members table, so this replaces a getter of the same name, and
  // BindMember never replaces a method: the method wins in either order.
  lua_setfield(mState, -2, name);
  lua_pop(mState, 1);
}

void ClassRegistry::BindFunction(const char* name, std::unique_ptr<Overload> overload) {
  overload->displayName = name;
  if (!CheckSignature(*overload)) return;
  OverloadSet* set = AddOverload(mOverloadSets, name, name, OverloadSet::Function, std::move(overload));
  if (!set || set->overloads.size() != 1) return;
  lua_rawgeti(mState, LUA_REGISTRYINDEX, mFunctions);
  Binding::PushDispatcher(mState, *set);
  lua_pushvalue(mState, -1);
  // Pops the copy into the functions table, leaving [functions, dispatcher].
  lua_setfield(mState, -3, name);
  // Also a global, unless a script already took the name: a call then finds the function in
  // one lookup instead of missing in the globals first. The table above stays behind the
  // globals, so the function is found again once a script assigns nil to the name.
  lua_pushstring(mState, name);
  lua_rawget(mState, LUA_GLOBALSINDEX);
  const bool taken = !lua_isnil(mState, -1);
  lua_pop(mState, 1);
  // Unlike AddGlobalReference, an existing global is no error here: the function stays reachable
  // through the functions table once the global becomes nil.
  if (!taken) {
    lua_pushstring(mState, name);
    // Puts the name under the dispatcher so lua_rawset pops both.
    lua_insert(mState, -2);
    lua_rawset(mState, LUA_GLOBALSINDEX);
  } else {
    lua_pop(mState, 1);
  }
  // Pops the functions table, leaving the stack as it was on entry.
  lua_pop(mState, 1);
}

void ClassRegistry::BindOperator(TypeRecord& type, const char* event, std::unique_ptr<Overload> overload) {
  // The metamethods Lua looks up for operators and tostring; the rest of a metatable belongs
  // to the binding layer.
  static const std::set<std::string> kOperatorEvents = {"__add", "__sub", "__mul", "__div", "__mod",     "__pow",
                                                        "__unm", "__eq",  "__lt",  "__le",  "__concat", "__len",
                                                        "__tostring"};
  if (!type.bound) {
    mScripting.Report("Lua: attempt to bind operator '%s' on an unbound class (C++ type: '%s')\n", event,
                      type.nativeName.c_str());
    return;
  }
  if (!kOperatorEvents.count(event)) {
    mScripting.Report("Lua: '%s' is not an operator event that can be bound (C++ type: '%s')\n", event,
                      type.nativeName.c_str());
    return;
  }
  overload->displayName = event;
  if (!CheckSignature(*overload)) return;
  // Operator sets live apart from the others, keyed "Name$__event", so a method named like an
  // event cannot share their set.
  OverloadSet* set =
      AddOverload(mOperatorSets, type.scriptName + "$" + event, event, OverloadSet::Operator, std::move(overload));
  if (!set || set->overloads.size() != 1) return;
  // One closure in every metatable of the class: Lua calls "__eq" only when both operands
  // carry the same function.
  lua_pushlightuserdata(mState, set);
  lua_pushcclosure(mState, &Binding::DispatchOperator, 1);
  // The class table's metatable is left out, so operators apply only to objects, not to the class
  // table.
  for (int metatable : {type.instanceMetatable, type.referenceMetatable, type.constMetatable}) {
    lua_rawgeti(mState, LUA_REGISTRYINDEX, metatable);
    lua_pushvalue(mState, -2);
    lua_setfield(mState, -2, event);
    lua_pop(mState, 1);
  }
  lua_pop(mState, 1);
}

void ClassRegistry::BindMember(TypeRecord& type, const char* name, std::unique_ptr<MemberAccessor> accessor) {
  if (!type.bound) {
    mScripting.Report("Lua: class must be bound before member variables can be bound (C++ type: '%s')\n",
                      type.nativeName.c_str());
    return;
  }
  const TypeRecord& member = *accessor->memberType;
  // Checks run in this order, so an unbound class member is reported as unbound before any other
  // fault.
  if (member.isClass && !member.bound) {
    mScripting.Report("Lua: member variable class type must be bound before binding member variable (C++ type: '%s')\n",
                      member.nativeName.c_str());
    return;
  }
  if (member.unsupportedReason) {
    mScripting.Report("Lua: %s, in function '%s' (C++ type: '%s')\n", member.unsupportedReason, name,
                      member.nativeName.c_str());
    return;
  }
  if (!member.isBasic && !member.isClass) {
    mScripting.Report("Lua: unknown argument type in function '%s' (C++ type: '%s')\n", name, member.nativeName.c_str());
    return;
  }
  MemberAccessor* entry = accessor.get();
  // The accessor is kept in mAccessors because the members and setters tables store its address as
  // light userdata.
  mAccessors.push_back(std::move(accessor));
  mMembers.push_back({name, &type, entry});
  lua_rawgeti(mState, LUA_REGISTRYINDEX, type.members);
  lua_getfield(mState, -1, name);
  // When a method already holds the name, the getter is not entered, but a setter still is below.
  const bool isMethod = lua_isfunction(mState, -1);
  lua_pop(mState, 1);
  if (!isMethod) {
    lua_pushlightuserdata(mState, entry);
    lua_setfield(mState, -2, name);
  }
  lua_pop(mState, 1);
  // A member with no setter gets no setters entry.
  if (!entry->set) return;
  lua_rawgeti(mState, LUA_REGISTRYINDEX, type.setters);
  lua_pushlightuserdata(mState, entry);
  lua_setfield(mState, -2, name);
  lua_pop(mState, 1);
}

void ClassRegistry::AllowConversion(TypeRecord& from, const TypeRecord& to, void (*convert)(const void*, void*)) {
  if (!from.bound) {
    mScripting.Report("Lua: the from-class must be bound when allowing conversions (C++ from type: '%s')\n",
                      from.nativeName.c_str());
    return;
  }
  if (!to.bound) {
    mScripting.Report("Lua: the to-class must be bound when allowing conversions (C++ to type: '%s')\n",
                      to.nativeName.c_str());
    return;
  }
  for (const auto& conversion : from.conversions) {
    // A repeated conversion to the same class is dropped silently; the first convert function
    // stays.
    if (conversion.to == &to) return;
  }
  from.conversions.push_back({&to, convert});
  // "__conv" marks the target by script name on the instance and reference metatables only; the
  // const metatable has no "__conv".
  for (int metatable : {from.instanceMetatable, from.referenceMetatable}) {
    lua_rawgeti(mState, LUA_REGISTRYINDEX, metatable);
    lua_getfield(mState, -1, "__conv");
    lua_pushboolean(mState, 1);
    lua_setfield(mState, -2, to.scriptName.c_str());
    lua_pop(mState, 2);
  }
}

void ClassRegistry::AddGlobalReference(TypeRecord& type, const char* name, const Binding::ReferenceTarget& object) {
  if (!type.bound) {
    mScripting.Report("Lua: attempt to add a global reference '%s' to an unbound class (C++ type: '%s')\n", name,
                      type.nativeName.c_str());
    return;
  }
  lua_pushstring(mState, name);
  lua_rawget(mState, LUA_GLOBALSINDEX);
  const bool taken = !lua_isnil(mState, -1);
  lua_pop(mState, 1);
  // An existing global of the name is never replaced; the reference is reported and not created.
  if (taken) {
    mScripting.Report(
        "Lua: attempt overwrite already existing global when adding a global reference '%s' (C++ type: '%s')\n", name,
        type.nativeName.c_str());
    return;
  }
  lua_pushstring(mState, name);
  Binding::PushReference(mState, type, object);
  lua_rawset(mState, LUA_GLOBALSINDEX);
  // Recorded only when the global was written, so Globals lists exactly the references scripts can
  // see.
  mGlobals.push_back({name, &type});
}

}  // namespace Nimbic
