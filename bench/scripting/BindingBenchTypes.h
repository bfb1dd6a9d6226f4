#pragma once
// The native classes every peer of the binding benchmark binds: the same work behind each call.
// Global namespace and plain declarations, so the tolua++ package can name them too.

class Counter {
 public:
  int value = 0;
  int Add(int a) { return value += a; }
  int Mix(int a) { return value + a; }
  int Mix(int a, int b) { return value + a * b; }
  int Mix(int a, int b, int c) { return value + a * b + c; }
};

class Vec3 {
 public:
  float x, y, z;
  Vec3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
};

inline int Twice(int a) { return 2 * a; }
