/*
 * Small native types that the scripting tests bind. `Vec2` and `Vec3` cover values, constructors,
 * methods and conversion. `Counted` records live and destroyed objects in static counters.
 * `First`, `Second` and `Both` give multiple inheritance with `Second` at an offset. `Holder`
 * offers members of several kinds, including a const member and a pointer.
 */
#pragma once
// Small native classes that exercise the binding layer.
#include <stdexcept>
#include <string>

namespace Nimbic::Testing {

struct Vec2 {
  float x = 0, y = 0;
  Vec2() = default;
  Vec2(float ax, float ay) : x(ax), y(ay) {}
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  Vec3() = default;
  Vec3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
  // The constructor is explicit, so a `Vec2` becomes a `Vec3` only through an explicit conversion,
  // with z set to 0.
  explicit Vec3(const Vec2& v) : x(v.x), y(v.y), z(0) {}
  float Sum() const { return x + y + z; }
  Vec3 Scaled(float factor) const { return {x * factor, y * factor, z * factor}; }
  void Scale(float factor) { x *= factor, y *= factor, z *= factor; }
};

// Counts live objects so tests can see construction and destruction.
struct Counted {
  // `inline` statics are shared by all tests. `Reset` zeroes both counters between tests.
  static inline int sLive = 0;
  static inline int sDestroyed = 0;
  int value = 0;
  Counted() { ++sLive; }
  explicit Counted(int v) : value(v) { ++sLive; }
  // For example, (1, 2) gives 102.
  Counted(int a, int b) : value(a * 100 + b) { ++sLive; }
  Counted(const Counted& other) : value(other.value) { ++sLive; }
  ~Counted() {
    --sLive;
    ++sDestroyed;
  }
  int Get() const { return value; }
  int Add(int a) const { return value + a; }
  int Add(int a, int b) const { return value + a + b; }
  // This method always throws, to see how a native exception reaches a script.
  void Throw() const { throw std::runtime_error("native failure"); }
  static void Reset() { sLive = 0, sDestroyed = 0; }
};

// Two bases: the second sits at a non-zero offset inside Both.
struct First {
  virtual ~First() = default;
  int first = 11;
};
struct Second {
  virtual ~Second() = default;
  int second = 22;
  int ReadSecond() const { return second; }
};
struct Both : First, Second {
  int both = 33;
};

struct Holder {
  Vec3 position{1, 2, 3};
  int count = 7;
  std::string label = "start";
  // The const member can be read but not assigned.
  const int fixed = 5;
  // The pointer starts null, so it points at no `Counted`.
  Counted* target = nullptr;
};

}  // namespace Nimbic::Testing
