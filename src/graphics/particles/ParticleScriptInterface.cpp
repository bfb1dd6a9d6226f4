#include "graphics/particles/ParticleScriptInterface.h"

#include "graphics/particles/ParticleSystem.h"
#include "scripting/Scripting.h"

namespace Nimbic {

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
  s.BindConstructor<P, unsigned, const char*>("unsigned max_particles, const char* texture");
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
