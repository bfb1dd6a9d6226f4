/*
 * Evaluates force and torque as a starting accumulator plus each named generator's output.
 * Generators are held in name-keyed maps that own them: a new entry under an existing name
 * replaces the old one, and a null entry is refused with a log.
 */
#include "physics/ForceSet.h"

#include "engine/Log.h"

namespace Nimbic {

PhysVector3 ForceSet::Sum(const PhysVector3& start, const GeneratorTable& table, const ForceContext& context) {
  PhysVector3 total = start;
  // Map iteration runs in name order. Each generator writes into a fresh zero vector.
  for (const auto& [name, generator] : table) {
    PhysVector3 part;
    generator->Compute(context, part);
    total += part;
  }
  return total;
}

void ForceSet::Enter(GeneratorTable& table, const std::string& name, std::unique_ptr<ForceGenerator> generator) {
  // A null generator leaves any existing entry under that name in place.
  if (!generator) {
    Log(LogOnce, "ForceSet: no generator given for \"%s\"\n", name.c_str());
    return;
  }
  table[name] = std::move(generator);
}

PhysVector3 ForceSet::EvaluateForce(const ForceContext& context) const { return Sum(mForce, mForceGenerators, context); }

PhysVector3 ForceSet::EvaluateTorque(const ForceContext& context) const {
  return Sum(mTorque, mTorqueGenerators, context);
}

void ForceSet::AddForceGenerator(const std::string& name, std::unique_ptr<ForceGenerator> generator) {
  Enter(mForceGenerators, name, std::move(generator));
}

void ForceSet::AddTorqueGenerator(const std::string& name, std::unique_ptr<ForceGenerator> generator) {
  Enter(mTorqueGenerators, name, std::move(generator));
}

}  // namespace Nimbic
