#pragma once
// Call dispatch: the dispatcher closures that choose an overload, and the typed wrappers
// (invokers) that check and convert the arguments, call the native target and push the result.
//
// An invoker runs in two phases. The check phase may raise Lua errors and keeps only trivially
// destructible values. The guarded phase builds the argument holders, calls the target and
// pushes the result inside a try block; a C++ exception becomes a script error raised after
// the holders are gone.
#include <cstring>
#include <exception>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>

extern "C" {
#include <lua.h>
}

#include "scripting/BindingRecords.h"
#include "scripting/ObjectLifetime.h"
#include "scripting/TypeConversion.h"

namespace Nimbic {

// Thrown by a native function bound for scripts to reject one of its arguments: the script
// sees the standard argument error for that position (1 = the first declared parameter).
class ScriptArgumentError : public std::invalid_argument {
 public:
  ScriptArgumentError(int position, const char* text) : std::invalid_argument(text), mPosition(position) {}
  int Position() const { return mPosition; }

 private:
  int mPosition;
};

namespace Binding {

// Dispatchers.
int DispatchOverloads(lua_State* L);    // upvalue 1: OverloadSet
int DispatchConstructor(lua_State* L);  // upvalue 1: TypeRecord
int DispatchOperator(lua_State* L);     // upvalue 1: OverloadSet of one operator event
// Pushes the dispatcher closure of set.
void PushDispatcher(lua_State* L, OverloadSet& set);

// The dispatcher of a set that held one overload when the closure was made (upvalue 1:
// OverloadSet): while that is still so it enters the overload's wrapper, inlined, without
// choosing; once more overloads are bound it chooses as DispatchOverloads does.
template <Overload::Invoke kInvoke>
int DispatchAlone(lua_State* L) {
  const auto& set = *static_cast<const OverloadSet*>(lua_touserdata(L, lua_upvalueindex(1)));
  if (set.overloads.size() == 1) [[likely]] {
    return kInvoke(L, *set.overloads.front());
  }
  return DispatchOverloads(L);
}

// Raises "invalid number of arguments ..." for a call that has given arguments, not declared.
[[noreturn]] void RaiseArgumentCount(lua_State* L, int given, int declared);
// Raises the error of a method called with '.' instead of ':' (its first argument is no object),
// after the count message when the counts differ too.
[[noreturn]] void RaiseCalledWithDot(lua_State* L, const Overload& overload, int given, int declared);

// Raises "invalid number of arguments ..." unless the call has declared arguments (the object
// of a method not counted).
inline void CheckArgumentCount(lua_State* L, const Overload& overload, int declared) {
  // A method called without even its object counts as given none.
  int given = lua_gettop(L) - (overload.isMethod ? 1 : 0);
  if (given < 0) given = 0;
  // Every object is a full userdata (light userdata are refused), so anything else first means
  // the script wrote obj.Method(...).
  if (overload.isMethod && lua_type(L, 1) != LUA_TUSERDATA) [[unlikely]] {
    RaiseCalledWithDot(L, overload, given, declared);
  }
  if (given != declared) RaiseArgumentCount(L, given, declared);
}

// What went wrong in the guarded phase; trivially destructible, so it survives the unwinding.
struct CallFailure {
  char text[512];
  int argument;  // stack index of a rejected argument, 0 for a general failure
  // functionName names the failed call; isMethod shifts argument positions past the object.
  void Take(const std::exception_ptr& error, const char* functionName, bool isMethod);
};
[[noreturn]] void RaiseFailure(lua_State* L, const CallFailure& failure);

template <class... A>
using RawArguments = std::tuple<typename Arg<A>::Raw...>;

template <class... A, std::size_t... I>
RawArguments<A...> CheckArguments(lua_State* L, const Overload& overload, std::index_sequence<I...>) {
  static_cast<void>(L), static_cast<void>(overload);  // unused when there are no arguments
  // Braced initialisation: the arguments are checked left to right.
  return RawArguments<A...>{Arg<A>::Check(L, static_cast<int>(I) + 1, overload.parameters[I])...};
}

// What the guarded phase leaves for the push: nothing for void and for a class built into its
// instance block, else the result's trivially destructible Kept form.
struct NoResult {};
template <class R>
struct KeptResultOf {
  using Type = NoResult;
};
template <class R>
  requires(!std::is_void_v<R> && !Result<R>::kIntoInstanceBlock)
struct KeptResultOf<R> {
  using Type = typename Result<R>::Kept;
};
template <class R>
using KeptResult = typename KeptResultOf<R>::Type;

// Bit I set when argument I + 1 is an object inside an instance the script owns
// (ClassRaw::inOwnedBlock).
template <class... A, std::size_t... I>
unsigned OwnedArguments(const RawArguments<A...>& raws, std::index_sequence<I...>) {
  static_assert(sizeof...(A) <= 32);
  static_cast<void>(raws);  // unused when there are no arguments
  return (0u | ... | [&] {
    if constexpr (std::is_same_v<typename Arg<A>::Raw, ClassRaw>) {
      return std::get<I>(raws).inOwnedBlock ? 1u << I : 0u;
    } else {
      return 0u;
    }
  }());
}

template <class P>
constexpr bool kMayConvert = [] {
  if constexpr (std::is_same_v<typename Arg<P>::Raw, ClassRaw>) {
    return Arg<P>::kConvertible;
  } else {
    return false;
  }
}();

// True when R is a class pointer or reference that may point into a temporary a conversion
// built for one of the arguments A.
template <class R, class... A>
constexpr bool kResultMayPointIntoTemporary = [] {
  if constexpr (std::is_same_v<KeptResult<R>, ReferenceTarget>) {
    return (kMayConvert<A> || ...);
  } else {
    return false;
  }
}();

// True when some argument stands for its class through a conversion.
template <class... A, std::size_t... I>
bool AnyConverted(const RawArguments<A...>& raws, std::index_sequence<I...>) {
  return (false || ... || [&] {
    if constexpr (std::is_same_v<typename Arg<A>::Raw, ClassRaw>) {
      return std::get<I>(raws).conversion != nullptr;
    } else {
      return false;
    }
  }());
}

// Calls target with the converted arguments and keeps its result; false with failure filled
// when it threw. intoBlock receives a class result returned by value, or the copy of a class
// result that lies in a converted temporary.
template <class R, class... A, class Target, std::size_t... I>
[[gnu::always_inline]] inline bool CallGuarded(const Overload& overload, RawArguments<A...>& raws, Target& target, void* intoBlock,
                 KeptResult<R>& kept, CallFailure& failure, std::index_sequence<I...>) {
  try {
    std::tuple<typename Arg<A>::Holder...> holders(std::get<I>(raws)...);
    if constexpr (std::is_void_v<R>) {
      static_cast<void>(intoBlock), static_cast<void>(kept);
      target(Arg<A>::Pass(std::get<I>(holders))...);
    } else if constexpr (Result<R>::kIntoInstanceBlock) {
      static_cast<void>(kept);
      new (intoBlock) std::remove_cv_t<R>(target(Arg<A>::Pass(std::get<I>(holders))...));
    } else {
      static_cast<void>(intoBlock);
      kept = Result<R>::Keep(target(Arg<A>::Pass(std::get<I>(holders))...));
      if constexpr (kResultMayPointIntoTemporary<R, A...>) {
        if (kept.object && (HolderHolds(std::get<I>(holders), kept.object) || ...)) {
          Result<R>::CopyOutOfTemporary(kept, intoBlock);
        }
      }
    }
    return true;
  } catch (...) {
    failure.Take(std::current_exception(), overload.displayName.c_str(), overload.isMethod);
  }
  return false;
}

// The whole call of one overload: count, checks, the guarded call, then the result, pushed only
// after every argument holder is gone.
template <class R, class... A, class Target>
[[gnu::always_inline]] inline int InvokeTarget(lua_State* L, const Overload& overload, Target& target) {
  CheckArgumentCount(L, overload, overload.isMethod ? static_cast<int>(sizeof...(A)) - 1 : static_cast<int>(sizeof...(A)));
  RawArguments<A...> raws = CheckArguments<A...>(L, overload, std::index_sequence_for<A...>{});
  void* block = nullptr;
  if constexpr (!std::is_void_v<R>) {
    if constexpr (Result<R>::kIntoInstanceBlock) block = NewInstanceBlock(L, *overload.result);
  }
  if constexpr (kResultMayPointIntoTemporary<R, A...>) {
    if (Result<R>::kCopyable && AnyConverted<A...>(raws, std::index_sequence_for<A...>{})) {
      block = NewInstanceBlock(L, *overload.result);
    }
  }
  KeptResult<R> kept{};
  CallFailure failure;
  if (!CallGuarded<R, A...>(overload, raws, target, block, kept, failure, std::index_sequence_for<A...>{})) {
    RaiseFailure(L, failure);
  }
  if constexpr (std::is_void_v<R>) {
    return 0;
  } else if constexpr (Result<R>::kIntoInstanceBlock) {
    FinishInstance(L, -1, *overload.result);
    return 1;
  } else if constexpr (std::is_same_v<KeptResult<R>, ReferenceTarget>) {
    if constexpr (kResultMayPointIntoTemporary<R, A...>) {
      if (block && kept.object == block) {
        FinishInstance(L, -1, *overload.result);
        return 1;
      }
      if (block) lua_pop(L, 1);
    }
    return Result<R>::Push(L, overload.result, kept, OwnedArguments<A...>(raws, std::index_sequence_for<A...>{}));
  } else {
    return Result<R>::Push(L, overload.result, kept);
  }
}

template <class Target>
Target LoadTarget(const Overload& overload) {
  static_assert(sizeof(Target) <= sizeof overload.target && std::is_trivially_copyable_v<Target>);
  Target target;
  std::memcpy(&target, overload.target, sizeof target);
  return target;
}

template <class Target>
void StoreTarget(Overload& overload, Target target) {
  static_assert(sizeof(Target) <= sizeof overload.target && std::is_trivially_copyable_v<Target>);
  std::memcpy(overload.target, &target, sizeof target);
}

// A free function, or a method written as a free function whose first parameter is the object.
template <class R, class... A>
struct FunctionInvoker {
  static int Invoke(lua_State* L, const Overload& overload) {
    auto function = LoadTarget<R (*)(A...)>(overload);
    return InvokeTarget<R, A...>(L, overload, function);
  }
};

// A member function of C called on an object of class T (T is C or derived from it).
template <class T, class Method, class R, class... A>
struct MethodInvoker {
  using Self = std::conditional_t<std::is_const_v<T>, const std::remove_const_t<T>*, T*>;
  static int Invoke(lua_State* L, const Overload& overload) {
    auto call = [method = LoadTarget<Method>(overload)](Self self, A... args) -> R {
      return (self->*method)(std::forward<A>(args)...);
    };
    return InvokeTarget<R, Self, A...>(L, overload, call);
  }
};

template <class T, class... A>
struct ConstructorInvoker {
  static int Invoke(lua_State* L, const Overload& overload) {
    CheckArgumentCount(L, overload, static_cast<int>(sizeof...(A)));
    RawArguments<A...> raws = CheckArguments<A...>(L, overload, std::index_sequence_for<A...>{});
    void* block = NewInstanceBlock(L, *overload.result);
    auto construct = [block](A... args) { new (block) T(std::forward<A>(args)...); };
    NoResult none;
    CallFailure failure;
    if (!CallGuarded<void, A...>(overload, raws, construct, nullptr, none, failure, std::index_sequence_for<A...>{})) {
      RaiseFailure(L, failure);
    }
    FinishInstance(L, -1, *overload.result);
    return 1;
  }
};

}  // namespace Binding
}  // namespace Nimbic
