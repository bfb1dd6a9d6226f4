#pragma once
// The binding registry: every native type seen in a binding, the overload sets by key and the
// member accessors, with the script-side objects each binding creates. The typed binding
// operations of Scripting build the records; this class checks them, reports the binding-time
// errors and enters them into the script state.
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

extern "C" {
#include <lua.h>
}

#include "scripting/BindingRecords.h"
#include "scripting/ObjectLifetime.h"

namespace Nimbic {

class Scripting;

class ClassRegistry {
 public:
  ClassRegistry(Scripting& scripting, lua_State* L);
  ClassRegistry(const ClassRegistry&) = delete;
  ClassRegistry& operator=(const ClassRegistry&) = delete;

  // The record of a native type, created on first use.
  TypeRecord& Type(const std::type_info& type, TypeCategory category);

  struct ClassShape {
    std::size_t size;
    std::size_t alignment;
    void (*destroy)(void* object);  // null when the class cannot be destroyed from scripts
    bool trivialDestructor;         // destroy is null too: nothing runs when an instance dies
  };
  // parent: the record of the base class, or null; toParent adjusts a pointer to it.
  void BindClass(TypeRecord& type, const char* name, const ClassShape& shape, TypeRecord* parent,
                 void* (*toParent)(void*));
  void BindConstructor(TypeRecord& type, const char* parameterText, std::unique_ptr<Overload> overload);
  void BindMethod(TypeRecord& type, const char* name, std::unique_ptr<Overload> overload);
  void BindFunction(const char* name, std::unique_ptr<Overload> overload);
  // event: a metamethod name ("__add", "__eq", "__tostring", ...), set on the class's instance,
  // reference and const metatables.
  void BindOperator(TypeRecord& type, const char* event, std::unique_ptr<Overload> overload);
  void BindMember(TypeRecord& type, const char* name, std::unique_ptr<MemberAccessor> accessor);
  void AllowConversion(TypeRecord& from, const TypeRecord& to, void (*convert)(const void*, void*));
  void AddGlobalReference(TypeRecord& type, const char* name, const Binding::ReferenceTarget& object);
  // The record of a bound class, or null.
  const TypeRecord* FindBound(const std::type_info& type) const;

  // What the bindings made, read by tools that describe them (the script API reference).
  struct BoundMember {
    std::string name;
    const TypeRecord* owner;
    const MemberAccessor* accessor;
  };
  struct BoundGlobal {
    std::string name;
    const TypeRecord* type;
  };
  const std::unordered_map<std::type_index, std::unique_ptr<TypeRecord>>& Types() const { return mTypes; }
  const std::unordered_map<std::string, std::unique_ptr<OverloadSet>>& OverloadSets() const { return mOverloadSets; }
  // Keyed "N$__event"; apart from the others, as they are no names a script calls.
  const std::unordered_map<std::string, std::unique_ptr<OverloadSet>>& OperatorSets() const { return mOperatorSets; }
  const std::vector<BoundMember>& Members() const { return mMembers; }
  const std::vector<BoundGlobal>& Globals() const { return mGlobals; }

 private:
  bool CheckSignature(const Overload& overload);
  using SetsByKey = std::unordered_map<std::string, std::unique_ptr<OverloadSet>>;
  OverloadSet* AddOverload(SetsByKey& sets, const std::string& key, const std::string& name, OverloadSet::Kind kind,
                           std::unique_ptr<Overload> overload);
  void CreateMetatables(TypeRecord& type);
  int NewRegistryTable();

  Scripting& mScripting;
  lua_State* mState;
  std::unordered_map<std::type_index, std::unique_ptr<TypeRecord>> mTypes;
  // Keyed "N$m" for methods, "N$ctor$" for constructors, the name for free functions.
  SetsByKey mOverloadSets;
  SetsByKey mOperatorSets;
  std::vector<std::unique_ptr<MetaRecord>> mMetaRecords;
  std::vector<std::unique_ptr<MemberAccessor>> mAccessors;
  std::vector<BoundMember> mMembers;
  std::vector<BoundGlobal> mGlobals;
  int mFunctions;  // registry table: function name -> dispatcher
};

}  // namespace Nimbic
