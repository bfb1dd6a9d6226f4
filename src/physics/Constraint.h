#pragma once
// A constraint between two bodies named by instance id (-1 or a body the solver may not move
// stands for the World). Constructing one appends it to its system's list, which owns it; the
// list order is the solve order.
#include <cstdint>

#include "physics/BodyFrame.h"
#include "physics/ContactKey.h"
#include "physics/JacobianRow.h"

namespace Nimbic {

class PhysicsSystem;

class Constraint {
 public:
  Constraint(PhysicsSystem& system, std::int32_t bodyA, std::int32_t bodyB, bool temporary);
  virtual ~Constraint() = default;
  Constraint(const Constraint&) = delete;
  Constraint& operator=(const Constraint&) = delete;

  // The row from the two bodies as they are now (the World standing in for either when it is not
  // a body the solver may move).
  void BuildRow(JacobianRow& out) const;
  // The row from the bodies' frames, which the solver works out once per body for all its rows.
  virtual void BuildRow(const BodyFrame& a, const BodyFrame& b, JacobianRow& out) const = 0;
  virtual float GetLambda() const { return mLambda; }
  virtual void SetLambda(float lambda) { mLambda = lambda; }

  std::int32_t GetBodyA() const { return mBodyA; }
  std::int32_t GetBodyB() const { return mBodyB; }
  // Destroyed after the solve that uses it.
  bool IsTemporary() const { return mTemporary; }

  // A contact row names itself so that its solve starts from the multiplier the same contact
  // had in the last step; a constraint without a key starts from GetLambda.
  void SetContactKey(const ContactKey& key) {
    mContactKey = key;
    mHasContactKey = true;
  }
  const ContactKey* GetContactKey() const { return mHasContactKey ? &mContactKey : nullptr; }

  // A friction row is bounded by the load its contact carries: the forces of the contact's
  // penetration rows, the count rows starting rowsBack rows before this one in the list (a count
  // of 0: none, the row keeps its own bounds).
  void SetLoadRows(int rowsBack, int count) {
    mLoadRowsBack = rowsBack;
    mLoadRowCount = count;
  }
  int GetLoadRowsBack() const { return mLoadRowsBack; }
  int GetLoadRowCount() const { return mLoadRowCount; }

 private:
  std::int32_t mBodyA;
  std::int32_t mBodyB;
  bool mTemporary;
  PhysicsSystem* mSystem;
  float mLambda = 0.0f;
  ContactKey mContactKey;
  bool mHasContactKey = false;
  int mLoadRowsBack = 0;
  int mLoadRowCount = 0;
};

}  // namespace Nimbic
