#pragma once
// How each native parameter and result type crosses the script boundary.
//
// An argument is taken in two steps so that no C++ object with a destructor is alive while a
// Lua error can unwind (Lua 5.1 raises with longjmp): Check reads and validates the script
// value into a trivially destructible Raw and raises the argument error on a wrong value;
// only after every argument passed, Holder objects (strings, converted temporaries) are built
// from the Raws, which cannot fail in Lua.
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

extern "C" {
#include <lua.h>
}

#include "scripting/BindingRecords.h"
#include "scripting/ObjectLifetime.h"

namespace Nimbic::Binding {

// ---- classification -------------------------------------------------------------------------

using Category = TypeCategory;

template <class T>
constexpr bool kIsStringType = std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>;

template <class T>
constexpr bool kIsBasicValue = std::is_arithmetic_v<T> || std::is_enum_v<T> || kIsStringType<T>;

template <class T>
constexpr bool kIsClassType = std::is_class_v<T> && !kIsStringType<T>;

// The registry key and category of a declared parameter or result type P.
template <class P>
struct TypeOf {
  using Bare = std::remove_cvref_t<P>;
  using Pointee = std::remove_cv_t<std::remove_pointer_t<Bare>>;
  static constexpr bool kIsText = std::is_same_v<Bare, const char*>;
  static constexpr bool kMutableReference =
      std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;

  static constexpr Category kCategory = [] {
    if constexpr (std::is_rvalue_reference_v<P>) {
      return Category::Unknown;
    } else if constexpr (kIsText) {
      return Category::Basic;
    } else if constexpr (kIsBasicValue<Bare>) {
      return kMutableReference ? Category::PointerToBasic : Category::Basic;
    } else if constexpr (std::is_pointer_v<Bare> && kIsBasicValue<Pointee>) {
      return Category::PointerToBasic;
    } else if constexpr (std::is_pointer_v<Bare> && kIsClassType<Pointee>) {
      return Category::Class;
    } else if constexpr (kIsClassType<Bare>) {
      return Category::Class;
    } else {
      return Category::Unknown;
    }
  }();

  static const std::type_info& Key() {
    if constexpr (kCategory == Category::PointerToBasic && !std::is_pointer_v<Bare>) {
      return typeid(Bare*);
    } else if constexpr (kCategory == Category::PointerToBasic) {
      return typeid(Pointee*);
    } else if constexpr (kCategory == Category::Class && std::is_pointer_v<Bare>) {
      return typeid(Pointee);
    } else {
      return typeid(Bare);
    }
  }
};

template <class P>
constexpr bool kCanCross = TypeOf<P>::kCategory == Category::Basic || TypeOf<P>::kCategory == Category::Class;

// ---- non-template checks (TypeConversion.cpp); each raises the argument error -----------------

// Number or numeric string; label is the expected-type name such as "[float] number".
lua_Number CheckNumber(lua_State* L, int index, const char* label);
// Rounded half to even and wrapped to the low `bits` bits, so -1 reaches an unsigned parameter
// as its all-ones value (a size of -1, a packed colour computed as a negative number); NaN and
// infinities have no integer value and are refused.
std::uint64_t CheckWrapped(lua_State* L, int index, const char* label, int bits);
float CheckFloat(lua_State* L, int index, const char* label);
bool CheckBoolean(lua_State* L, int index);
// String or number (converted in place to its text).
const char* CheckText(lua_State* L, int index, const char* label, std::size_t* length);

struct ClassRaw {
  void* address;
  // Set when the object stands for the expected class through a registered conversion.
  const TypeRecord::Conversion* conversion;
  // The object lies in an instance the script owns (see ObjectLifetime.h): a pointer the call
  // returns into it must keep that instance alive.
  bool inOwnedBlock;
};
// An object of expected, of a class derived from it, or (when allowConversion) of a class
// convertible to it; never a light userdata (it cannot be checked) nor a deleted object.
ClassRaw CheckClass(lua_State* L, int index, const TypeRecord* expected, bool allowConversion);

// ---- expected-type names --------------------------------------------------------------------

template <class N>
constexpr const char* NumberLabel() {
  if constexpr (std::is_enum_v<N>) {
    return NumberLabel<std::underlying_type_t<N>>();
  } else if constexpr (std::is_same_v<N, int>) {
    return "[int] number";
  } else if constexpr (std::is_same_v<N, unsigned>) {
    return "[unsigned int] number";
  } else if constexpr (std::is_same_v<N, unsigned short>) {
    return "[unsigned short] number";
  } else if constexpr (std::is_same_v<N, short>) {
    return "[short] number";
  } else if constexpr (std::is_same_v<N, float>) {
    return "[float] number";
  } else if constexpr (std::is_same_v<N, double>) {
    return "[double] number";
  } else if constexpr (std::is_same_v<N, long>) {
    return "[long] number";
  } else if constexpr (std::is_same_v<N, unsigned long>) {
    return "[unsigned long] number";
  } else if constexpr (std::is_same_v<N, long long>) {
    return "[long long] number";
  } else if constexpr (std::is_same_v<N, unsigned long long>) {
    return "[unsigned long long] number";
  } else if constexpr (std::is_same_v<N, unsigned char>) {
    return "[unsigned char] number";
  } else if constexpr (std::is_same_v<N, signed char>) {
    return "[signed char] number";
  } else {
    return "[char] number";
  }
}

// ---- arguments ------------------------------------------------------------------------------

template <class P, class Enable = void>
struct Arg;

template <class P>
struct Arg<P, std::enable_if_t<std::is_same_v<std::remove_cvref_t<P>, bool>>> {
  using Raw = bool;
  using Holder = bool;
  static Raw Check(lua_State* L, int index, const TypeRecord*) { return CheckBoolean(L, index); }
  static bool Pass(Holder& value) { return value; }
};

template <class P>
struct Arg<P, std::enable_if_t<(std::is_arithmetic_v<std::remove_cvref_t<P>> || std::is_enum_v<std::remove_cvref_t<P>>) &&
                               !std::is_same_v<std::remove_cvref_t<P>, bool>>> {
  using N = std::remove_cvref_t<P>;
  using Raw = N;
  using Holder = N;
  static Raw Check(lua_State* L, int index, const TypeRecord*) {
    if constexpr (std::is_same_v<N, float>) {
      return CheckFloat(L, index, NumberLabel<N>());
    } else if constexpr (std::is_floating_point_v<N>) {
      return static_cast<N>(CheckNumber(L, index, NumberLabel<N>()));
    } else {
      using I = typename std::conditional_t<std::is_enum_v<N>, std::underlying_type<N>, std::type_identity<N>>::type;
      constexpr double lowest = static_cast<double>(std::numeric_limits<I>::lowest());
      constexpr double endExclusive = static_cast<double>(std::numeric_limits<I>::max() / 2 + 1) * 2.0;
      // Whole numbers in range, the common case, need neither rounding nor the checks below.
      if constexpr (endExclusive <= 9223372036854775808.0) {  // the range fits a long long
        const lua_Number value = lua_tonumber(L, index);
        // (0 is also what a value that is no number gives: that goes the checked way.)
        if (value != 0 && value >= lowest && value < endExclusive &&
            value == static_cast<double>(static_cast<long long>(value))) {
          return static_cast<N>(static_cast<I>(value));
        }
      }
      using U = std::make_unsigned_t<I>;
      const std::uint64_t low = CheckWrapped(L, index, NumberLabel<N>(), std::numeric_limits<U>::digits);
      return static_cast<N>(static_cast<I>(static_cast<U>(low)));
    }
  }
  static N Pass(Holder& value) { return value; }
};

template <class P>
struct Arg<P, std::enable_if_t<std::is_same_v<std::remove_cvref_t<P>, const char*>>> {
  using Raw = const char*;
  using Holder = const char*;
  static Raw Check(lua_State* L, int index, const TypeRecord*) {
    std::size_t length = 0;
    return CheckText(L, index, "[const char*] string", &length);
  }
  static const char* Pass(Holder& value) { return value; }
};

template <class P>
struct Arg<P, std::enable_if_t<kIsStringType<std::remove_cvref_t<P>>>> {
  using S = std::remove_cvref_t<P>;
  using Raw = std::string_view;
  using Holder = S;
  static Raw Check(lua_State* L, int index, const TypeRecord*) {
    std::size_t length = 0;
    const char* text = CheckText(L, index, std::is_same_v<S, std::string> ? "[std::string] string" : "[std::string_view] string",
                                 &length);
    return {text, length};
  }
  static S&& Pass(Holder& value) { return std::move(value); }
};

// The object behind a class argument: the script's own object, or a temporary built by a
// registered conversion, destroyed when the call is over.
template <class T>
class ClassHolder {
 public:
  ClassHolder(const ClassRaw& raw) {  // NOLINT: built in place inside the argument tuple
    if (raw.conversion) {
      raw.conversion->convert(raw.address, mStorage);
      mObject = std::launder(reinterpret_cast<T*>(mStorage));
      mOwnsObject = true;
    } else {
      mObject = static_cast<T*>(raw.address);
    }
  }
  ~ClassHolder() {
    if constexpr (std::is_destructible_v<T>) {
      if (mOwnsObject) mObject->~T();
    }
  }
  ClassHolder(const ClassHolder&) = delete;
  ClassHolder& operator=(const ClassHolder&) = delete;

  T* Get() const { return mObject; }
  // True when address lies in a temporary this holder built.
  bool Holds(const void* address) const {
    const auto* at = static_cast<const unsigned char*>(address);
    return mOwnsObject && at >= mStorage && at < mStorage + sizeof mStorage;
  }

 private:
  alignas(T) unsigned char mStorage[sizeof(T)];
  T* mObject = nullptr;
  bool mOwnsObject = false;
};

// Only a class holder ever holds a temporary.
template <class H>
bool HolderHolds(const H&, const void*) {
  return false;
}
template <class T>
bool HolderHolds(const ClassHolder<T>& holder, const void* address) {
  return holder.Holds(address);
}

template <class P>
struct Arg<P, std::enable_if_t<TypeOf<P>::kCategory == Category::Class>> {
  using Bare = std::remove_cvref_t<P>;
  using T = std::remove_cv_t<std::remove_pointer_t<Bare>>;
  using Raw = ClassRaw;
  using Holder = ClassHolder<T>;
  // A converted temporary only stands for values and const references: through a pointer or a
  // mutable reference the callee could keep it or change it in vain.
  static constexpr bool kConvertible =
      !std::is_pointer_v<Bare> && (!std::is_reference_v<P> || std::is_const_v<std::remove_reference_t<P>>);
  static Raw Check(lua_State* L, int index, const TypeRecord* type) { return CheckClass(L, index, type, kConvertible); }
  static decltype(auto) Pass(Holder& holder) {
    if constexpr (std::is_pointer_v<Bare>) {
      return holder.Get();
    } else if constexpr (std::is_reference_v<P>) {
      return static_cast<P>(*holder.Get());
    } else {
      return static_cast<const T&>(*holder.Get());
    }
  }
};

// ---- results --------------------------------------------------------------------------------

// A result crosses in two steps too: Keep turns it, inside the guarded phase, into a trivially
// destructible Kept (a text is copied into one reused buffer, so it may point into an argument
// holder); Push pushes the Kept once the holders are gone, because pushing can raise a memory
// error. Push returns the number of values pushed. A class returned by value is built straight
// into a new instance block by the invoker instead (see kIntoInstanceBlock).
template <class R, class Enable = void>
struct Result {
  using V = std::remove_cvref_t<R>;
  static_assert(std::is_arithmetic_v<V> || std::is_enum_v<V>);
  static constexpr bool kIntoInstanceBlock = false;
  using Kept = V;
  static Kept Keep(R value) { return value; }
  static int Push(lua_State* L, const TypeRecord*, Kept value) {
    if constexpr (std::is_same_v<V, bool>) {
      lua_pushboolean(L, value ? 1 : 0);
    } else if constexpr (std::is_enum_v<V>) {
      lua_pushnumber(L, static_cast<lua_Number>(static_cast<std::underlying_type_t<V>>(value)));
    } else {
      lua_pushnumber(L, static_cast<lua_Number>(value));
    }
    return 1;
  }
};

// The buffer that holds a text result until it is pushed (TypeConversion.cpp).
std::string& PendingText();

struct KeptText {
  const char* data;  // null for a null const char*
  std::size_t size;
};

template <class R>
struct Result<R, std::enable_if_t<std::is_same_v<std::remove_cvref_t<R>, const char*> ||
                                  kIsStringType<std::remove_cvref_t<R>>>> {
  static constexpr bool kIntoInstanceBlock = false;
  using Kept = KeptText;
  static Kept Keep(R value) {
    std::string& text = PendingText();
    if constexpr (std::is_same_v<std::remove_cvref_t<R>, const char*>) {
      if (!value) return {nullptr, 0};
      text.assign(value);
    } else if constexpr (std::is_same_v<std::remove_cvref_t<R>, std::string> && !std::is_reference_v<R>) {
      text = std::move(value);
    } else {
      text.assign(value.data(), value.size());
    }
    return {text.data(), text.size()};
  }
  static int Push(lua_State* L, const TypeRecord*, const Kept& value) {
    if (value.data) {
      lua_pushlstring(L, value.data, value.size);
    } else {
      lua_pushnil(L);
    }
    return 1;
  }
};

// ownedArguments marks the arguments on the stack that lie in instances the script owns (bit 0:
// the first), which a pointer into them must keep alive.
template <class R>
struct Result<R, std::enable_if_t<TypeOf<R>::kCategory == Category::Class &&
                                  (std::is_pointer_v<std::remove_cvref_t<R>> || std::is_reference_v<R>)>> {
  static constexpr bool kIntoInstanceBlock = false;
  using Kept = ReferenceTarget;
  static Kept Keep(R value) {
    if constexpr (std::is_pointer_v<std::remove_cvref_t<R>>) {
      return ReferenceTo(value);
    } else {
      return ReferenceTo(&value);
    }
  }
  static int Push(lua_State* L, const TypeRecord* type, const Kept& value, unsigned ownedArguments) {
    PushResultReference(L, *type, value, ownedArguments);
    return 1;
  }

  // A result inside a temporary that a conversion built for the call is gone once the call
  // returns, so it is copied into intoBlock, a new instance block, and kept points there. A
  // class that cannot be copied refuses the call.
  using Pointee = std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<R>>>;
  static constexpr bool kCopyable = std::is_copy_constructible_v<Pointee> && std::is_destructible_v<Pointee>;
  static void CopyOutOfTemporary(Kept& kept, void* intoBlock) {
    if constexpr (kCopyable) {
      new (intoBlock) Pointee(*static_cast<const Pointee*>(kept.object));
      kept.object = intoBlock;
    } else {
      static_cast<void>(kept), static_cast<void>(intoBlock);
      throw std::logic_error("the result refers to a converted argument, which is gone once the call returns");
    }
  }
};

template <class R>
struct Result<R, std::enable_if_t<TypeOf<R>::kCategory == Category::Class &&
                                  !(std::is_pointer_v<std::remove_cvref_t<R>> || std::is_reference_v<R>)>> {
  static constexpr bool kIntoInstanceBlock = true;
};

}  // namespace Nimbic::Binding
