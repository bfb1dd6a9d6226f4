#pragma once
// The same scenes built in Nimbic's physics and in Bullet, behind one small interface, so every
// figure compares the two on identical input: 0.01 s steps, gravity -20, 20 solver iterations,
// no sleeping unless a scene turns it on.
#include <cstdint>
#include <memory>
#include <vector>

namespace Nimbic::Bench {

struct Vec {
  float x, y, z;
};

class BenchWorld {
 public:
  virtual ~BenchWorld() = default;
  virtual const char* Name() const = 0;
  // A static box (full edge lengths).
  virtual void AddStaticBox(Vec centre, Vec size) = 0;
  // A dynamic box of unit density; returns its index among the dynamic boxes.
  virtual int AddDynamicBox(Vec centre, Vec size) = 0;
  // Static triangles; returns the seconds the acceleration structure took to build and, through
  // bytes, its memory.
  virtual double AddMesh(const std::vector<float>& positions, const std::vector<std::uint32_t>& indices,
                         std::size_t& bytes) = 0;
  virtual void Step() = 0;
  virtual Vec Position(int box) const = 0;
  virtual Vec Velocity(int box) const = 0;
  // World-frame or body-frame, as the engine keeps it: only its length is compared.
  virtual Vec AngularVelocity(int box) const = 0;
  virtual void SetVelocity(int box, Vec velocity) = 0;
  // Lets bodies at rest sleep (each engine by its own rules); off by default. Call before adding
  // boxes.
  virtual void SetSleeping(bool enabled) = 0;
  // Distance to the nearest hit along from + direction × 1000, or a negative value on a miss.
  virtual float Ray(Vec from, Vec direction) = 0;
};

// CPU seconds of the calling thread: the machine is shared, so wall time would measure the
// neighbours.
double ThreadSeconds();

// useBroadphase false runs Nimbic's all-pairs loop.
std::unique_ptr<BenchWorld> MakeNimbicWorld(bool useBroadphase);
std::unique_ptr<BenchWorld> MakeBulletWorld();

}  // namespace Nimbic::Bench
