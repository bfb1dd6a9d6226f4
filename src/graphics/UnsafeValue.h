#pragma once
// The "unsafe" script forms of the math values: the same bytes under another script class,
// converted to and from the plain value wherever one is expected.
namespace Nimbic {

template <class T>
struct UnsafeValue {
  T value;
  UnsafeValue() = default;
  UnsafeValue(const T& plain) : value(plain) {}
  operator T() const { return value; }
};

}  // namespace Nimbic
