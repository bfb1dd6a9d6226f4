#pragma once
// Constant force and torque accumulators plus named generators. The generator tables are ordered
// by name so the float sums come out the same in every run.
#include <map>
#include <memory>
#include <string>

#include "physics/ForceGenerator.h"

namespace Nimbic {

class ForceSet {
 public:
  // force + every force generator, in name order.
  PhysVector3 EvaluateForce(const ForceContext& context) const;
  // torque + every torque generator, in name order.
  PhysVector3 EvaluateTorque(const ForceContext& context) const;

  // The set owns the generator. A generator already under that name is replaced and destroyed.
  void AddForceGenerator(const std::string& name, std::unique_ptr<ForceGenerator> generator);
  void AddTorqueGenerator(const std::string& name, std::unique_ptr<ForceGenerator> generator);

  // The accumulators: the constraint solver adds to them before a step, the body clears them after.
  void AddForce(const PhysVector3& value) { mForce += value; }
  void AddTorque(const PhysVector3& value) { mTorque += value; }
  void ClearAccumulators() { mForce = mTorque = PhysVector3(); }

 private:
  using GeneratorTable = std::map<std::string, std::unique_ptr<ForceGenerator>>;
  static PhysVector3 Sum(const PhysVector3& start, const GeneratorTable& table, const ForceContext& context);
  static void Enter(GeneratorTable& table, const std::string& name, std::unique_ptr<ForceGenerator> generator);

  PhysVector3 mForce;
  PhysVector3 mTorque;
  GeneratorTable mForceGenerators;
  GeneratorTable mTorqueGenerators;
};

}  // namespace Nimbic
