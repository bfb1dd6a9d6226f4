#pragma once
// Base of everything that can be called by name: managers and components.
#include <type_traits>

#include "engine/Log.h"
#include "engine/NamedFunction.h"

namespace Nimbic {

struct MI_1 {
  virtual ~MI_1() = default;
};
struct MI_2 {
  virtual ~MI_2() = default;
};
struct AllowCast : MI_1, MI_2 {};

class RTTI_Object : public AllowCast {
 public:
  NamedFunctionTable* GetFunctionTable() const { return mFunctionTable; }

 protected:
  // Attaches this instance to class C's table, creating it on first need. Returns true exactly
  // once per class: the caller then registers C's functions.
  template <class C>
  bool UseClassTable() {
    static NamedFunctionTable* table = nullptr;
    bool registrationPending = false;
    if (!table) {
      table = CreateProcessFunctionTable();
      registrationPending = true;
    }
    mFunctionTable = table;
    return registrationPending;
  }

  // Enters Method under the name its expression text gives.
  template <auto Method>
  void RegisterNamed(const char* expressionText) {
    if (mFunctionTable) mFunctionTable->Add(NamedFunctionName(expressionText), MemberThunk<Method>::Make());
  }

 private:
  template <auto Method, class Type = decltype(Method)>
  struct MemberThunk;
  template <auto Method, class C, class R, class... A>
  struct MemberThunk<Method, R (C::*)(A...)> {
    static R Call(RTTI_Object& target, A... args) { return (static_cast<C&>(target).*Method)(std::forward<A>(args)...); }
    static NamedFunction Make() { return NamedFunction(NamedFunction::Thunk<R, A...>(&Call)); }
  };
  template <auto Method, class C, class R, class... A>
  struct MemberThunk<Method, R (C::*)(A...) const> {
    static R Call(RTTI_Object& target, A... args) { return (static_cast<C&>(target).*Method)(std::forward<A>(args)...); }
    static NamedFunction Make() { return NamedFunction(NamedFunction::Thunk<R, A...>(&Call)); }
  };

  NamedFunctionTable* mFunctionTable = nullptr;
};

// Registration sites write the member-function expression; its text gives the name, as in
// NIMBIC_REGISTER_FUNCTION(&Graphics::GetWidth) registering "GetWidth".
#define NIMBIC_REGISTER_FUNCTION(member) RegisterNamed<member>(#member)
#define NIMBIC_REGISTER_PROCEDURE(member) RegisterNamed<member>(#member)

// The entry of target's function `name` callable as R(A...), or null when there is none.
// An entry registered with another signature is reported once and not used.
template <class R, class... A>
NamedFunction::Thunk<R, A...> FindNamedFunction(RTTI_Object& target, std::string_view name) {
  NamedFunctionTable* table = target.GetFunctionTable();
  const NamedFunction* entry = table ? table->Find(name) : nullptr;
  if (!entry) return nullptr;
  if (entry->Signature() != typeid(R(A...))) {
    Log(LogOnce, "Named function '%.*s' was called as %s but registered as %s.\n", static_cast<int>(name.size()),
        name.data(), typeid(R(A...)).name(), entry->Signature().name());
    return nullptr;
  }
  return entry->As<R, A...>();
}

template <class Sig>
struct NamedCall;

template <class R, class... A>
struct NamedCall<R(A...)> {
  using Result = R;
  // Calls target's function `name`; a missing table, a missing name or another signature
  // leaves the caller's fallback.
  template <class Fallback, class... Given>
  static R Call(RTTI_Object& target, std::string_view name, Fallback&& fallback, Given&&... args) {
    if (auto thunk = FindNamedFunction<R, A...>(target, name)) return thunk(target, std::forward<Given>(args)...);
    if constexpr (!std::is_void_v<R>) return static_cast<R>(std::forward<Fallback>(fallback));
  }
};

// CallNamed<int()>(target, "GetWidth") yields int{} when the call cannot be made;
// CallNamedOr<int()>(target, "GetWidth", 800) yields 800. Reference results need CallNamedOr.
template <class Sig, class... Given>
auto CallNamed(RTTI_Object& target, std::string_view name, Given&&... args) -> typename NamedCall<Sig>::Result {
  using R = typename NamedCall<Sig>::Result;
  if constexpr (std::is_void_v<R>) {
    NamedCall<Sig>::Call(target, name, 0, std::forward<Given>(args)...);
  } else {
    return NamedCall<Sig>::Call(target, name, R{}, std::forward<Given>(args)...);
  }
}

template <class Sig, class Fallback, class... Given>
auto CallNamedOr(RTTI_Object& target, std::string_view name, Fallback&& fallback, Given&&... args)
    -> typename NamedCall<Sig>::Result {
  return NamedCall<Sig>::Call(target, name, std::forward<Fallback>(fallback), std::forward<Given>(args)...);
}

}  // namespace Nimbic
