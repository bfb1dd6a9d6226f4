#pragma once
// The "unsafe" script forms of the math values: the same bytes under another script class,
// converted to and from the plain value wherever one is expected. Derived from the value so
// the script class can offer the value's members.
namespace Nimbic {

template <class T>
struct UnsafeValue : T {
  UnsafeValue() = default;
  UnsafeValue(const T& plain) : T(plain) {}
};

}  // namespace Nimbic
