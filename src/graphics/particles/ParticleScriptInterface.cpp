/*
 * Exposes particles and particle systems to scripts: Particle's fields by name with a no-argument
 * constructor, and ParticleSystem's constructor and methods, with a size callback so the script
 * collector can weigh each system's native memory.
 */
#include "graphics/particles/ParticleScriptInterface.h"

#include <cstddef>

#include "graphics/particles/ParticleSystem.h"
#include "scripting/Scripting.h"

namespace Nimbic {
namespace {

// The pool and its vertex buffer: a script may make and drop systems like small values, and
// the collector must know what each one holds.
std::size_t ParticleSystemBytes(const ParticleSystem& system) {
  // Each slot is one 44-byte particle, and a vertex buffer holds the same count again. For
  // example, 1000 particles report 44000 bytes, or 88000 with a buffer.
  const std::size_t pool = std::size_t{system.GetMaxParticles()} * sizeof(Particle);
  return system.GetVertexBuffer() ? 2 * pool : pool;
}

}  // namespace

void BindParticleScriptInterface(Scripting& s) {
  s.BindClass<Particle>("Particle");
  s.BindConstructor<Particle>("");
  s.BindMember<Particle>("position", &Particle::position);
  s.BindMember<Particle>("velocity", &Particle::velocity);
  s.BindMember<Particle>("angle", &Particle::angle);
  s.BindMember<Particle>("angular_velocity", &Particle::angular_velocity);
  s.BindMember<Particle>("life", &Particle::life);
  s.BindMember<Particle>("fadeout", &Particle::fadeout);
  s.BindMember<Particle>("size", &Particle::size);

  using P = ParticleSystem;
  s.BindClass<P>("ParticleSystem");
  // This is the constructor that finds the running graphics itself; a system a script makes while
  // no graphics runs stays CPU-only.
  s.BindConstructor<P, unsigned, const char*>("unsigned max_particles, const char* texture");
  s.ReportNativeSize<P, &ParticleSystemBytes>();
  s.BindMethod<P>("SetParticleTexture", &P::SetParticleTexture);
  s.BindMethod<P>("SetDrag", &P::SetDrag);
  s.BindMethod<P>("SetGravity", &P::SetGravity);
  s.BindMethod<P>("SetRandomness", &P::SetRandomness);
  s.BindMethod<P>("SetAlphaCutoff", &P::SetAlphaCutoff);
  s.BindMethod<P>("CreateParticle", &P::CreateParticle);
  s.BindMethod<P>("Generate", &P::Generate);
  s.BindMethod<P>("GenerateNoRotation", &P::GenerateNoRotation);
  s.BindMethod<P>("GenerateSegment", &P::GenerateSegment);
  s.BindMethod<P>("GetNumParticles", &P::GetNumParticles);
  s.BindMethod<P>("SetBlendMode", &P::SetBlendMode);
}

}  // namespace Nimbic
