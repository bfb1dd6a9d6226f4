#pragma once
// Member functions stored under a name so that managers and components can call each other
// without typed pointers. Each entry keeps the identity of its signature: a caller that asks
// with another signature gets its default instead of undefined behaviour.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Nimbic {

class RTTI_Object;

class NamedFunction {
 public:
  explicit NamedFunction(bool returnsNothing) : mReturnsNothing(returnsNothing) {}
  virtual ~NamedFunction() = default;
  bool ReturnsNothing() const { return mReturnsNothing; }
  virtual const std::type_info& Signature() const = 0;

 private:
  bool mReturnsNothing;
};

// A named function callable as R(A...) on its target.
template <class R, class... A>
class TypedNamedFunction : public NamedFunction {
 public:
  using NamedFunction::NamedFunction;
  virtual R Invoke(RTTI_Object& target, A... args) = 0;
  const std::type_info& Signature() const override { return typeid(R(A...)); }
};

// The stored member function of class C.
template <class C, class Method, class R, class... A>
class MemberNamedFunction final : public TypedNamedFunction<R, A...> {
 public:
  explicit MemberNamedFunction(Method method)
      : TypedNamedFunction<R, A...>(std::is_void_v<R>), mMethod(method) {}
  R Invoke(RTTI_Object& target, A... args) override {
    return (static_cast<C&>(target).*mMethod)(std::forward<A>(args)...);
  }

 private:
  Method mMethod;
};

// Ordered map from function name to its entry; one per class, kept until the process ends.
class NamedFunctionTable {
 public:
  // The first registration of a name stays; later ones are discarded.
  void Add(std::string name, std::unique_ptr<NamedFunction> function);
  NamedFunction* Find(std::string_view name) const;
  std::size_t Size() const { return mFunctions.size(); }

 private:
  std::map<std::string, std::unique_ptr<NamedFunction>, std::less<>> mFunctions;
};

// The registered name of a member-function expression text: the text after its last ':'
// ("&Graphics::GetWidth" registers "GetWidth").
std::string NamedFunctionName(std::string_view expressionText);

// Keeps every class table alive for the whole process.
NamedFunctionTable* CreateProcessFunctionTable();

}  // namespace Nimbic
