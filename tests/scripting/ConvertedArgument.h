#pragma once
// A parameter type scripts reach only by conversion: a call that takes a Grown is handed a Seed,
// and the argument holder builds the Grown. sLive counts the Growns alive, so a test sees whether
// an error on the way out of a call left one behind.
#include "scripting/Scripting.h"

namespace Nimbic::Testing {

struct Seed {
  int value = 0;
};

struct Grown {
  static inline int sLive = 0;
  int value;
  explicit Grown(const Seed& seed) : value(seed.value) { ++sLive; }
  Grown(const Grown& other) : value(other.value) { ++sLive; }
  ~Grown() { --sLive; }
};

// Binds Seed (with its constructor) and Grown, and lets a Seed stand for a Grown.
inline void BindConvertedArgument(Scripting& scripting) {
  scripting.BindClass<Seed>("Seed");
  scripting.BindConstructor<Seed>("");
  scripting.BindClass<Grown>("Grown");
  scripting.AllowConversion<Seed, Grown>();
  Grown::sLive = 0;
}

}  // namespace Nimbic::Testing
