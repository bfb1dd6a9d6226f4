#pragma once
// Member functions stored under a name so that managers and components can call each other
// without typed pointers. Each entry keeps the identity of its signature: a caller that asks
// with another signature gets its default instead of undefined behaviour.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Nimbic {

class RTTI_Object;

// One stored member function: a thunk that casts the target to its class and calls the member.
class NamedFunction {
 public:
  template <class R, class... A>
  using Thunk = R (*)(RTTI_Object& target, A... args);

  template <class R, class... A>
  explicit NamedFunction(Thunk<R, A...> thunk)
      : mSignature(&typeid(R(A...))), mReturnsNothing(std::is_void_v<R>), mThunk(reinterpret_cast<ErasedThunk>(thunk)) {}

  bool ReturnsNothing() const { return mReturnsNothing; }
  // The identity of R(A...) for a function callable as R(A...).
  const std::type_info& Signature() const { return *mSignature; }

  // The thunk as R(A...); only valid when Signature() is typeid(R(A...)).
  template <class R, class... A>
  Thunk<R, A...> As() const {
    return reinterpret_cast<Thunk<R, A...>>(mThunk);
  }

 private:
  using ErasedThunk = void (*)();
  const std::type_info* mSignature;
  bool mReturnsNothing;
  ErasedThunk mThunk;
};

// Function name to entry; one per class, kept until the process ends. Named calls are made per
// frame and per object, so the lookup is an open-addressed table probed by a cheap hash of the
// name's length and ends; names are compared in full before an entry is used.
class NamedFunctionTable {
 public:
  // The first registration of a name stays; later ones are discarded.
  void Add(std::string name, const NamedFunction& function);
  const NamedFunction* Find(std::string_view name) const;
  std::size_t Size() const { return mCount; }

 private:
  struct Slot {
    std::string name;
    NamedFunction function{NamedFunction::Thunk<void>(nullptr)};
    bool used = false;
  };
  static std::size_t Hash(std::string_view name) {
    if (name.empty()) return 0;
    return name.size() * 0x9E3779B1u ^ static_cast<unsigned char>(name.front()) * 0x85EBCA77u ^
           static_cast<unsigned char>(name.back()) * 0xC2B2AE3Du ^
           static_cast<unsigned char>(name[name.size() / 2]) * 0x27D4EB2Fu;
  }
  void Grow();

  std::vector<Slot> mSlots;  // size is a power of two, at most half full
  std::size_t mCount = 0;
};

// The registered name of a member-function expression text: the text after its last ':'
// ("&Graphics::GetWidth" registers "GetWidth").
std::string NamedFunctionName(std::string_view expressionText);

// Keeps every class table alive for the whole process.
NamedFunctionTable* CreateProcessFunctionTable();

}  // namespace Nimbic
