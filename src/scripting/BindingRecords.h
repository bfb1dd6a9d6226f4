#pragma once
// Plain records of the binding registry: what the script side needs to know about a native
// type, an overload and a member accessor. The registry owns them at stable addresses, so
// metatables and dispatcher closures carry bare pointers to them.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

namespace Nimbic {

struct Overload;

// How a native type can cross the boundary: basic types (numbers, booleans, strings) and
// classes can; pointers to basic types never can; anything else is unknown.
enum class TypeCategory { Basic, PointerToBasic, Class, Unknown };

// One native type that may appear in a binding: a basic type (numbers, booleans, strings), a
// type that can never cross (pointers to basic types) or a class.
struct TypeRecord {
  std::string nativeName;
  const char* unsupportedReason = nullptr;
  bool isBasic = false;
  bool isClass = false;
  // The Lua type of the script values it takes (LUA_TNUMBER, LUA_TSTRING, LUA_TBOOLEAN, or
  // LUA_TUSERDATA for a class); operators choose their overload by it.
  int scriptType = LUA_TNONE;

  // Classes only, once bound.
  bool bound = false;
  std::string scriptName;
  std::size_t alignment = 1;
  std::size_t size = 0;
  // Null when nothing must run as an instance dies: the class cannot be destroyed from
  // scripts, or its destructor is trivial.
  void (*destroy)(void* object) = nullptr;
  // Instances of a class with a trivial destructor die silently: their metatables have no
  // "__gc" and they are not entered in "$instantiations_table$", so making one costs no more
  // than the block.
  bool trivialDestructor = false;
  TypeRecord* parent = nullptr;
  // Adjusts a pointer to this class into a pointer to the parent subobject.
  void* (*toParent)(void* object) = nullptr;

  struct Conversion {
    const TypeRecord* to;
    // Builds a `to` object in storage from the object at from.
    void (*convert)(const void* from, void* storage);
  };
  std::vector<Conversion> conversions;

  // Registry references of the script-side objects (LUA_NOREF until bound).
  int instanceMetatable = LUA_NOREF;
  int referenceMetatable = LUA_NOREF;
  int constMetatable = LUA_NOREF;
  int classTableMetatable = LUA_NOREF;
  // Name -> method dispatcher closure, or a getter's MemberAccessor as a light userdata (a method
  // takes the name first): one lookup finds either.
  int members = LUA_NOREF;
  int setters = LUA_NOREF;  // member name -> light userdata MemberAccessor
  // The constructor overload set, once a constructor is bound.
  struct OverloadSet* constructors = nullptr;
  // Memory an instance holds outside its block, or null. The collector sees only the block, so
  // the rest is reported to it whenever a script gets a new instance (see FinishInstance).
  std::size_t (*nativeBytes)(const void* object) = nullptr;
};

// What a metatable stands for; slot 1 of each of a class's metatables holds one of these.
struct MetaRecord {
  enum Kind { Instance, Reference, Const, ClassTable };
  TypeRecord* type = nullptr;
  Kind kind = Instance;
};

// A bound callable: the wrapper converts the arguments, calls target and pushes the result.
struct Overload {
  using Invoke = int (*)(lua_State* L, const Overload& overload);
  // Parameter types in order; a method's list begins with its class.
  std::vector<const TypeRecord*> parameters;
  const TypeRecord* result = nullptr;
  std::vector<std::string> parameterNames;  // constructors only
  std::string displayName;
  bool isMethod = false;
  Invoke invoke = nullptr;
  // The dispatcher function for a set of this overload alone: it enters invoke directly while
  // the set holds no other overload (Binding::DispatchAlone).
  lua_CFunction dispatchAlone = nullptr;
  // The native target (function or member function pointer), copied in by the typed binder.
  alignas(std::max_align_t) unsigned char target[32] = {};
};

struct OverloadSet {
  // An operator set holds the functions of one metamethod of a class ("__add"); unlike the
  // others its overloads may share a parameter count and are told apart by argument types.
  enum Kind { Function, Method, Constructor, Operator };
  std::string key;   // "N$m", "N$ctor$", "N$__event" or the function name
  std::string name;  // the name used in messages
  Kind kind = Function;
  std::vector<std::unique_ptr<Overload>> overloads;
};

// Getter and setter of one bound member variable.
struct MemberAccessor {
  // Pushes the member of object (already adjusted to the declaring class); returns 1.
  int (*get)(lua_State* L, void* object, const MemberAccessor& accessor) = nullptr;
  // Converts the value at valueIndex and stores it; raises the argument error on a wrong value.
  void (*set)(lua_State* L, void* object, int valueIndex, const MemberAccessor& accessor) = nullptr;
  const TypeRecord* memberType = nullptr;
  alignas(std::max_align_t) unsigned char member[16] = {};
};

}  // namespace Nimbic
