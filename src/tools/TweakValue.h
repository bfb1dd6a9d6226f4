#pragma once
// One value of a debug bar variable held by the bar itself: the copy that is shown and edited,
// read from and written back to the variable's pointer or callbacks as whole values of its type.
#include <cstdint>
#include <string>

#include "tools/TweakType.h"

namespace Nimbic {

class TweakValue {
 public:
  explicit TweakValue(TweakType type = TweakType::Int32) : mType(type) {}

  TweakType GetType() const { return mType; }
  // The value as the variable's type lays it out: the place a pointer is read from or a
  // get-callback writes into.
  void* Data() { return mType == TweakType::String ? static_cast<void*>(&mText) : mBytes; }
  const void* Data() const { return mType == TweakType::String ? static_cast<const void*>(&mText) : mBytes; }
  void ReadFrom(const void* source);
  void WriteTo(void* destination) const;

  template <class T>
  T& As() {
    return *static_cast<T*>(Data());
  }
  // The value as shown on a bar: numbers in the stream's default form, bool as true/false,
  // compound values as their components separated by spaces.
  std::string Format() const;

 private:
  TweakType mType;
  alignas(8) unsigned char mBytes[32] = {};
  std::string mText;
};

}  // namespace Nimbic
