/*
 * Defines Scripting's binding templates. Each one turns a native constructor, function, method,
 * data member or conversion into registry records: an Overload holding the TypeRecords of its
 * parameters and result, an invoke pointer when every type can cross, and the stored target, or a
 * MemberAccessor for a data member. TypeFor gets or creates the TypeRecord for a native type and
 * stamps its Lua type on every call. MemberAccess provides the getter and setter a MemberAccessor
 * points to, recovering the member pointer from the raw bytes that BindMember stored.
 */
#pragma once
// The typed binding operations of Scripting: each builds the records of one binding from the
// native types and hands them to the ClassRegistry, which checks them and enters them into
// the script state. Included at the end of Scripting.h.
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

#include "scripting/ClassRegistry.h"
#include "scripting/Dispatch.h"
#include "scripting/TypeConversion.h"

namespace Nimbic {
namespace Binding {

template <class T, class M>
struct MemberAccess {
  // True for class-typed members held by value; pointer members are not copied.
  static constexpr bool kCopiesObject = TypeOf<M>::kCategory == Category::Class && !std::is_pointer_v<M>;
  // The setter converts like a parameter: a class member by const reference, the rest by value.
  using Parameter = std::conditional_t<kCopiesObject, const M&, M>;

  // The member pointer is stored as raw bytes in accessor.member; it must be read back with the
  // same T and M used when it was written in BindMember.
  static M T::*Member(const MemberAccessor& accessor) {
    M T::*member;
    std::memcpy(&member, accessor.member, sizeof member);
    return member;
  }

  // A class-typed member is read as a copy the script owns, so nothing dangles when the
  // object holding it goes away.
  static int Get(lua_State* L, void* object, const MemberAccessor& accessor) {
    const M& value = static_cast<T*>(object)->*Member(accessor);
    if constexpr (kCopiesObject) {
      // The copy is built in script-owned storage. Any exception is captured first and raised only
      // after the try block, so RaiseFailure is never called inside the handler.
      void* block = NewInstanceBlock(L, *accessor.memberType);
      CallFailure failure;
      bool copied = false;
      try {
        new (block) M(value);
        copied = true;
      } catch (...) {
        failure.Take(std::current_exception(), "member copy", false);
      }
      if (!copied) RaiseFailure(L, failure);
      // The instance is finished only after the copy succeeded.
      FinishInstance(L, -1, *accessor.memberType);
      return 1;
    } else if constexpr (std::is_same_v<typename Result<const M&>::Kept, ReferenceTarget>) {
      // A pointer member may point into the object itself (argument 1), which the script may own.
      using Out = Result<const M&>;
      return Out::Push(L, accessor.memberType, Out::Keep(value), 1u);
    } else {
      using Out = Result<const M&>;
      return Out::Push(L, accessor.memberType, Out::Keep(value));
    }
  }

  static void Set(lua_State* L, void* object, int valueIndex, const MemberAccessor& accessor) {
    // The script value is converted before anything is written, so a wrong type leaves the member
    // unchanged.
    typename Arg<Parameter>::Raw raw = Arg<Parameter>::Check(L, valueIndex, accessor.memberType);
    CallFailure failure;
    bool stored = false;
    try {
      // The holder keeps the converted value alive for the assignment; a throw from it or from
      // operator= is caught like a copy failure.
      typename Arg<Parameter>::Holder holder(raw);
      static_cast<T*>(object)->*Member(accessor) = Arg<Parameter>::Pass(holder);
      stored = true;
    } catch (...) {
      failure.Take(std::current_exception(), "member assignment", false);
    }
    if (!stored) RaiseFailure(L, failure);
  }
};

// The fold is true for an empty pack, so functions without parameters always qualify.
template <class... A>
constexpr bool kAllCross = (kCanCross<A> && ...);

// The Lua type of the script values a parameter of type P takes.
template <class P>
constexpr int kScriptTypeOf = [] {
  using Bare = std::remove_cvref_t<P>;
  // Class types are tested first, and bool before the arithmetic types because bool is arithmetic;
  // anything unmatched gives LUA_TNONE.
  if constexpr (TypeOf<P>::kCategory == Category::Class) {
    return LUA_TUSERDATA;
  } else if constexpr (std::is_same_v<Bare, bool>) {
    return LUA_TBOOLEAN;
  } else if constexpr (TypeOf<P>::kIsText || kIsStringType<Bare>) {
    return LUA_TSTRING;
  } else if constexpr (std::is_arithmetic_v<Bare> || std::is_enum_v<Bare>) {
    return LUA_TNUMBER;
  } else {
    return LUA_TNONE;
  }
}();

template <class R>
constexpr bool kResultCrosses = [] {
  // A void result pushes nothing, so it never blocks an invoker.
  if constexpr (std::is_void_v<R>) {
    return true;
  } else {
    return kCanCross<R>;
  }
}();

}  // namespace Binding

template <class P>
TypeRecord& Scripting::TypeFor() {
  // The record is shared per TypeOf key; scriptType is rewritten with the same value on every
  // call.
  TypeRecord& type = mRegistry->Type(Binding::TypeOf<P>::Key(), Binding::TypeOf<P>::kCategory);
  type.scriptType = Binding::kScriptTypeOf<P>;
  return type;
}

template <class R>
const TypeRecord* Scripting::ResultTypeFor() {
  // A null result type means the binding returns nothing.
  if constexpr (std::is_void_v<R>) {
    return nullptr;
  } else {
    return &TypeFor<R>();
  }
}

template <class T, class Base>
void Scripting::BindClass(const char* name) {
  static_assert(std::is_class_v<T>, "only classes are bound");
  TypeRecord* parent = nullptr;
  void* (*toParent)(void*) = nullptr;
  if constexpr (!std::is_void_v<Base>) {
    static_assert(std::is_base_of_v<Base, T>, "Base must be a base class of T");
    parent = &TypeFor<Base>();
    // The static_cast applies the base-class offset, so a Base at a nonzero offset inside T is
    // still reached correctly.
    toParent = [](void* object) -> void* { return static_cast<Base*>(static_cast<T*>(object)); };
  }
  // destroy stays null for trivially destructible types and for types that cannot be destroyed.
  ClassRegistry::ClassShape shape{sizeof(T), alignof(T), nullptr, std::is_trivially_destructible_v<T>};
  if constexpr (std::is_destructible_v<T> && !std::is_trivially_destructible_v<T>) {
    shape.destroy = [](void* object) { static_cast<T*>(object)->~T(); };
  }
  mRegistry->BindClass(TypeFor<T>(), name, shape, parent, toParent);
}

template <class T, class... A>
void Scripting::BindConstructor(const char* parameterText) {
  auto overload = std::make_unique<Overload>();
  overload->parameters = {&TypeFor<A>()...};
  // When some parameter cannot cross, invoke stays null but the overload and its parameter types
  // are still registered.
  if constexpr (Binding::kAllCross<A...>) {
    static_assert(std::is_constructible_v<T, A...>, "T has no constructor taking these parameters");
    overload->invoke = &Binding::ConstructorInvoker<T, A...>::Invoke;
  }
  mRegistry->BindConstructor(TypeFor<T>(), parameterText, std::move(overload));
}

template <class T, class Self, class Method, class R, class... A>
void Scripting::BindMemberFunction(const char* name, Method method) {
  auto overload = std::make_unique<Overload>();
  // The object comes first among the parameters, which is why ApiReferenceModel's Describe skips
  // one parameter for methods.
  overload->parameters = {&TypeFor<T>(), &TypeFor<A>()...};
  overload->result = ResultTypeFor<R>();
  // Self is T or const T, matching the constness of the bound method.
  if constexpr (Binding::kAllCross<A...> && Binding::kResultCrosses<R>) {
    overload->invoke = &Binding::MethodInvoker<Self, Method, R, A...>::Invoke;
    overload->dispatchAlone = &Binding::DispatchAlone<&Binding::MethodInvoker<Self, Method, R, A...>::Invoke>;
  }
  Binding::StoreTarget(*overload, method);
  mRegistry->BindMethod(TypeFor<T>(), name, std::move(overload));
}

template <class T, class C, class R, class... A>
void Scripting::BindMethod(const char* name, R (C::*method)(A...)) {
  static_assert(std::is_base_of_v<C, T>, "the method must belong to T or one of its bases");
  BindMemberFunction<T, T, R (C::*)(A...), R, A...>(name, method);
}

template <class T, class C, class R, class... A>
void Scripting::BindMethod(const char* name, R (C::*method)(A...) const) {
  static_assert(std::is_base_of_v<C, T>, "the method must belong to T or one of its bases");
  BindMemberFunction<T, const T, R (C::*)(A...) const, R, A...>(name, method);
}

template <class T, class R, class Self, class... A>
void Scripting::BindMethod(const char* name, R (*function)(Self, A...)) {
  // Self may be T, T&, T* or their const forms; all reduce to T here.
  static_assert(std::is_same_v<std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<Self>>>, T>,
                "a function bound as a method takes the object (T& or T*) first");
  auto overload = std::make_unique<Overload>();
  overload->parameters = {&TypeFor<Self>(), &TypeFor<A>()...};
  overload->result = ResultTypeFor<R>();
  if constexpr (Binding::kAllCross<Self, A...> && Binding::kResultCrosses<R>) {
    overload->invoke = &Binding::FunctionInvoker<R, Self, A...>::Invoke;
    overload->dispatchAlone = &Binding::DispatchAlone<&Binding::FunctionInvoker<R, Self, A...>::Invoke>;
  }
  Binding::StoreTarget(*overload, function);
  mRegistry->BindMethod(TypeFor<T>(), name, std::move(overload));
}

template <class T, class M, class Owner>
void Scripting::BindMember(const char* name, M Owner::*member) {
  static_assert(std::is_base_of_v<Owner, T>, "the member must belong to T or one of its bases");
  // Converts a base's member pointer to one of T, so MemberAccess<T, M> can read it back with
  // exactly this type.
  M T::*ownMember = member;
  auto accessor = std::make_unique<MemberAccessor>();
  accessor->memberType = &TypeFor<M>();
  // A type that cannot cross gets neither getter nor setter, yet the member is still registered.
  if constexpr (Binding::kCanCross<M>) {
    using Access = Binding::MemberAccess<T, M>;
    accessor->get = &Access::Get;
    // A const member cannot be written; a const char* member would keep a pointer into a script
    // string that the collector may free.
    if constexpr (!std::is_const_v<M> && !std::is_same_v<M, const char*> && std::is_copy_assignable_v<M>) {
      accessor->set = &Access::Set;
    }
  }
  // Ensures the pointer's bytes fit the fixed storage before they are copied.
  static_assert(sizeof ownMember <= sizeof accessor->member);
  std::memcpy(accessor->member, &ownMember, sizeof ownMember);
  mRegistry->BindMember(TypeFor<T>(), name, std::move(accessor));
}

template <class From, class To>
void Scripting::AllowConversion() {
  static_assert(std::is_constructible_v<To, const From&>, "To must be constructible from a const From&");
  // The registry supplies storage; the lambda builds a To there from a const From.
  mRegistry->AllowConversion(TypeFor<From>(), TypeFor<To>(), [](const void* from, void* storage) {
    new (storage) To(*static_cast<const From*>(from));
  });
}

template <class R, class... A>
void Scripting::BindFunction(const char* name, R (*function)(A...)) {
  auto overload = std::make_unique<Overload>();
  overload->parameters = {&TypeFor<A>()...};
  overload->result = ResultTypeFor<R>();
  if constexpr (Binding::kAllCross<A...> && Binding::kResultCrosses<R>) {
    overload->invoke = &Binding::FunctionInvoker<R, A...>::Invoke;
    overload->dispatchAlone = &Binding::DispatchAlone<&Binding::FunctionInvoker<R, A...>::Invoke>;
  }
  Binding::StoreTarget(*overload, function);
  mRegistry->BindFunction(name, std::move(overload));
}

template <class T, class R, class... A>
void Scripting::BindOperator(const char* event, R (*function)(A...)) {
  auto overload = std::make_unique<Overload>();
  overload->parameters = {&TypeFor<A>()...};
  overload->result = ResultTypeFor<R>();
  // Unlike BindFunction and the method bindings, no dispatchAlone pointer is set for operators.
  if constexpr (Binding::kAllCross<A...> && Binding::kResultCrosses<R>) {
    overload->invoke = &Binding::FunctionInvoker<R, A...>::Invoke;
  }
  Binding::StoreTarget(*overload, function);
  mRegistry->BindOperator(TypeFor<T>(), event, std::move(overload));
}

template <class T, std::size_t (*kBytes)(const T&)>
void Scripting::ReportNativeSize() {
  // kBytes is a template argument, so the lambda needs no capture and converts to a plain function
  // pointer.
  TypeFor<T>().nativeBytes = [](const void* object) { return kBytes(*static_cast<const T*>(object)); };
}

template <class T>
void Scripting::AddGlobalReference(const char* name, T* object) {
  // The object is registered under name as a reference to the native pointer.
  mRegistry->AddGlobalReference(TypeFor<T>(), name, Binding::ReferenceTo(object));
}

}  // namespace Nimbic
