#pragma once
// A pool of point particles with a fixed capacity, one texture and one blend mode. Scripts
// emit particles; the graphics manager advances every registered system in DrawScene with a
// small fixed sub-step, copies the particles into the system's dynamic vertex buffer and draws
// them as point sprites with the "particle_system" shader's DrawParticle technique.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/Device.h"
#include "graphics/particles/Particle.h"

namespace Nimbic {

class Graphics;

class ParticleSystem {
 public:
  // The largest pool a system may have; larger requests are capped (with a message). Every
  // particle is simulated at each 6.25 ms sub-step, about 11 ns apiece in a Release build
  // (bench/graphics/ParticleBench.cpp): a full system of this size then takes about a tenth of
  // real time, 5 ms of a 60 Hz frame. Past some 580,000 particles the simulation falls behind
  // real time for good, and each late frame brings more sub-steps until frames take seconds.
  static constexpr unsigned kMostParticles = 1u << 16;
  static constexpr float kSubStep = 0.00625f;
  static constexpr float kLongestStep = 1.0f;

  // In the running engine's graphics manager.
  ParticleSystem(unsigned maxParticles, const char* texture);
  ParticleSystem(Graphics& graphics, unsigned maxParticles, const char* texture);
  ~ParticleSystem();
  ParticleSystem(const ParticleSystem&) = delete;
  ParticleSystem& operator=(const ParticleSystem&) = delete;

  // Script methods.
  void SetParticleTexture(const char* name) { mTextureName = name ? name : ""; }
  void SetDrag(float drag) { mDrag = drag; }
  void SetGravity(const Vector3& gravity) { mGravity = gravity; }
  void SetRandomness(float randomness) { mRandomness = randomness; }
  void SetAlphaCutoff(float cutoff) { mAlphaCutoff = cutoff; }
  void CreateParticle(const Particle& particle);
  void Generate(unsigned count, float minSpeed, float maxSpeed, float minLife, float maxLife, float minSize,
                float maxSize, const Vector3& position, const Vector3& direction, float spread);
  void GenerateNoRotation(unsigned count, float minSpeed, float maxSpeed, float minLife, float maxLife,
                          float minSize, float maxSize, const Vector3& position, const Vector3& direction,
                          float spread);
  void GenerateSegment(float density, float minSpeed, float maxSpeed, float minLife, float maxLife, float minSize,
                       float maxSize, const Vector3& start, const Vector3& end);
  unsigned GetNumParticles() const { return static_cast<unsigned>(mParticles.size()); }
  void SetBlendMode(unsigned operation, unsigned source, unsigned destination, bool depthWrite);

  // Called by the graphics manager.
  void Update(float timeStep);
  void Upload();
  void Draw();
  void CreateDeviceResources();
  void ReleaseDeviceResources() { mVertexBuffer.reset(); }
  // The manager is going away: the system keeps its particles but draws no more.
  void Detach();

  const std::vector<Particle>& GetParticles() const { return mParticles; }
  unsigned GetMaxParticles() const { return mMaxParticles; }
  gfx::VertexBuffer* GetVertexBuffer() const { return mVertexBuffer.get(); }

 private:
  void Emit(unsigned count, float minSpeed, float maxSpeed, float minLife, float maxLife, float minSize,
            float maxSize, const Vector3& position, const Vector3& direction, float spread, bool rotate);
  // Life, fade-out, angular velocity and size, drawn in that order.
  Particle StartParticle(float minLife, float maxLife, float minSize, float maxSize, bool rotate);
  void Step(float step);
  bool IsFull() const { return mParticles.size() >= mMaxParticles; }

  std::vector<Particle> mParticles;
  unsigned mBlendOperation = 1;    // add
  unsigned mSourceBlend = 5;       // source alpha
  unsigned mDestinationBlend = 6;  // inverse source alpha
  bool mDepthWrite = true;
  std::string mTextureName;
  float mAlphaCutoff = 0.1f;
  float mRandomness = 0.0f;
  float mDrag = 0.0f;
  Vector3 mGravity{0.0f, -9.81f, 0.0f};
  unsigned mMaxParticles = 0;
  std::unique_ptr<gfx::VertexBuffer> mVertexBuffer;
  Graphics* mEngine = nullptr;
};

}  // namespace Nimbic
