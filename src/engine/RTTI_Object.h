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

  template <class C, class R, class... A>
  void RegisterNamed(const char* expressionText, R (C::*method)(A...)) {
    AddNamed<C, R (C::*)(A...), R, A...>(expressionText, method);
  }
  template <class C, class R, class... A>
  void RegisterNamed(const char* expressionText, R (C::*method)(A...) const) {
    AddNamed<C, R (C::*)(A...) const, R, A...>(expressionText, method);
  }

 private:
  template <class C, class Method, class R, class... A>
  void AddNamed(const char* expressionText, Method method) {
    static_assert(std::is_base_of_v<RTTI_Object, C>, "named functions belong to RTTI_Object classes");
    if (!mFunctionTable) return;
    mFunctionTable->Add(NamedFunctionName(expressionText),
                        std::make_unique<MemberNamedFunction<C, Method, R, A...>>(method));
  }

  NamedFunctionTable* mFunctionTable = nullptr;
};

// Registration sites write the member-function expression; its text gives the name, as in
// NIMBIC_REGISTER_FUNCTION(&Graphics::GetWidth) registering "GetWidth".
#define NIMBIC_REGISTER_FUNCTION(member) RegisterNamed(#member, member)
#define NIMBIC_REGISTER_PROCEDURE(member) RegisterNamed(#member, member)

// The entry of target's function `name` callable as R(A...), or null when there is none.
// An entry registered with another signature is reported once and not used.
template <class R, class... A>
TypedNamedFunction<R, A...>* FindNamedFunction(RTTI_Object& target, std::string_view name) {
  NamedFunctionTable* table = target.GetFunctionTable();
  NamedFunction* entry = table ? table->Find(name) : nullptr;
  if (!entry) return nullptr;
  auto* typed = dynamic_cast<TypedNamedFunction<R, A...>*>(entry);
  if (!typed) {
    Log(LogOnce, "Named function '%.*s' was called as %s but registered as %s.\n", static_cast<int>(name.size()),
        name.data(), typeid(R(A...)).name(), entry->Signature().name());
  }
  return typed;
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
    if (auto* function = FindNamedFunction<R, A...>(target, name)) {
      return function->Invoke(target, std::forward<Given>(args)...);
    }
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
