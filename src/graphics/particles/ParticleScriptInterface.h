#pragma once
// The script classes Particle and ParticleSystem.
namespace Nimbic {

class Scripting;

void BindParticleScriptInterface(Scripting& scripting);

}  // namespace Nimbic
