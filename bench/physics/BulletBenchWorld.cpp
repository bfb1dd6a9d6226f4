/*
 * Implements the benchmark world over Bullet's discrete dynamics world. Every body goes through
 * AddBody, which keeps the shape in mShapes and gives a new motion state and rigid body to the
 * world; the destructor removes and deletes them in reverse order. Dynamic boxes are also listed
 * in mBoxes, and their positions there are the indices that the getters and SetVelocity take.
 * Sleeping has to be set before boxes are added, because each box's activation state is fixed when
 * it is added.
 */
#include <btBulletDynamicsCommon.h>

#include "BenchWorlds.h"

namespace Nimbic::Bench {

namespace {

class BulletWorld final : public BenchWorld {
 public:
  BulletWorld()
      : mDispatcher(&mConfiguration), mWorld(&mDispatcher, &mBroadphase, &mSolver, &mConfiguration) {
    mWorld.setGravity(btVector3(0, -20, 0));
    mWorld.getSolverInfo().m_numIterations = 20;
  }
  ~BulletWorld() override {
    // This runs in the destructor body, before any member is destroyed, so bodies leave the world
    // while their shapes in mShapes and the world itself still exist.
    for (int k = mWorld.getNumCollisionObjects() - 1; k >= 0; --k) {
      btCollisionObject* object = mWorld.getCollisionObjectArray()[k];
      if (btRigidBody* body = btRigidBody::upcast(object)) delete body->getMotionState();
      mWorld.removeCollisionObject(object);
      delete object;
    }
  }
  const char* Name() const override { return "Bullet"; }

  void AddStaticBox(Vec centre, Vec size) override {
    AddBody(std::make_unique<btBoxShape>(btVector3(size.x * 0.5f, size.y * 0.5f, size.z * 0.5f)), centre, 0.0f);
  }
  int AddDynamicBox(Vec centre, Vec size) override {
    btRigidBody* body = AddBody(std::make_unique<btBoxShape>(btVector3(size.x * 0.5f, size.y * 0.5f, size.z * 0.5f)),
                                centre, size.x * size.y * size.z);
    // DISABLE_DEACTIVATION keeps the body awake for good. It is applied per body at the moment it
    // is added, so a later SetSleeping call leaves earlier boxes as they were.
    if (!mSleeping) body->setActivationState(DISABLE_DEACTIVATION);
    mBoxes.push_back(body);
    return static_cast<int>(mBoxes.size()) - 1;
  }
  double AddMesh(const std::vector<float>& positions, const std::vector<std::uint32_t>& indices,
                 std::size_t& bytes) override {
    mMeshPositions = positions;
    // The indices are copied into ints to match the 3 × sizeof(int) stride given below. Both
    // copies live in members because the vertex array only points at them.
    mMeshIndices.assign(indices.begin(), indices.end());
    // The timed span covers the vertex array and the shape's construction, where the BVH is built
    // (true selects quantized AABB compression). It does not cover the copies above.
    const double start = ThreadSeconds();
    mMeshArray = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(mMeshIndices.size() / 3), mMeshIndices.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(mMeshPositions.size() / 3), mMeshPositions.data(), 3 * static_cast<int>(sizeof(float)));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(mMeshArray.get(), true);
    const double seconds = ThreadSeconds() - start;
    // The reported memory is the BVH's serialized size plus the copied positions and indices.
    bytes = shape->getOptimizedBvh()->calculateSerializeBufferSize() + mMeshPositions.size() * sizeof(float) +
            mMeshIndices.size() * sizeof(int);
    AddBody(std::move(shape), {0, 0, 0}, 0.0f);
    return seconds;
  }
  // With maxSubSteps 0, Bullet advances exactly 0.01 s on each call, with no fixed-step
  // accumulation or interpolation.
  void Step() override { mWorld.stepSimulation(0.01f, 0); }
  Vec Position(int box) const override {
    // Shapes are centred on the body origin, so the centre of mass is the box centre.
    const btVector3& p = mBoxes[box]->getCenterOfMassPosition();
    return {p.x(), p.y(), p.z()};
  }
  Vec Velocity(int box) const override { return ToVec(mBoxes[box]->getLinearVelocity()); }
  Vec AngularVelocity(int box) const override { return ToVec(mBoxes[box]->getAngularVelocity()); }
  void SetVelocity(int box, Vec velocity) override {
    // Activating first wakes a sleeping body, so the new velocity takes effect on the next step.
    mBoxes[box]->activate(true);
    mBoxes[box]->setLinearVelocity(btVector3(velocity.x, velocity.y, velocity.z));
  }
  void SetSleeping(bool enabled) override { mSleeping = enabled; }
  float Ray(Vec from, Vec direction) override {
    const btVector3 start(from.x, from.y, from.z);
    const btVector3 end = start + btVector3(direction.x, direction.y, direction.z) * 1000.0f;
    btCollisionWorld::ClosestRayResultCallback result(start, end);
    mWorld.rayTest(start, end, result);
    // The length to the hit point is in world units, not the hit fraction; e.g. a ray from y = 40
    // straight down onto a surface at y = 0 returns 40.
    return result.hasHit() ? (result.m_hitPointWorld - start).length() : -1.0f;
  }

 private:
  static Vec ToVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

  btRigidBody* AddBody(std::unique_ptr<btCollisionShape> shape, Vec centre, float mass) {
    btTransform transform;
    transform.setIdentity();
    transform.setOrigin(btVector3(centre.x, centre.y, centre.z));
    btVector3 inertia(0, 0, 0);
    // A zero mass makes the body static, and its inertia stays zero.
    if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
    auto* motion = new btDefaultMotionState(transform);
    auto* body = new btRigidBody(btRigidBody::btRigidBodyConstructionInfo(mass, motion, shape.get(), inertia));
    mWorld.addRigidBody(body);
    mShapes.push_back(std::move(shape));
    return body;
  }

  btDefaultCollisionConfiguration mConfiguration;
  btCollisionDispatcher mDispatcher;
  btDbvtBroadphase mBroadphase;
  btSequentialImpulseConstraintSolver mSolver;
  btDiscreteDynamicsWorld mWorld;
  // The mesh data outlives the shapes that read it.
  std::vector<float> mMeshPositions;
  std::vector<int> mMeshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> mMeshArray;
  std::vector<std::unique_ptr<btCollisionShape>> mShapes;
  // Holds only dynamic boxes, in the order they were added, so an index from AddDynamicBox
  // addresses this list.
  std::vector<btRigidBody*> mBoxes;
  bool mSleeping = false;
};

}  // namespace

std::unique_ptr<BenchWorld> MakeBulletWorld() { return std::make_unique<BulletWorld>(); }

}  // namespace Nimbic::Bench
