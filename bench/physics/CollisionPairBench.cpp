// MPR beside Bullet's GJK/EPA pair test on the same box hulls, and the constraint solver alone at
// 100, 1000 and 5000 rows. Agreement of the two pair tests (hit or miss, depth) is reported as
// counters beside the throughput.
#include <benchmark/benchmark.h>

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "physics/ConstraintSolver.h"
#include "physics/DynamicObject.h"
#include "physics/LinearDownwardGravity.h"
#include "physics/MPR.h"
#include "physics/PenetrationConstraint.h"
#include "physics/PhysicsSystem.h"

namespace Nimbic {
namespace {

// A box as eight world-space corners, turned about an arbitrary axis.
struct BoxHull {
  // Holds the eight corners already in world space. The centre is handed to MPR along with the
  // corners.
  std::vector<PhysVector3> points;
  PhysVector3 centre;
};

// Makes one random box with edges 0.5 to 2, its centre in a cube of ±1.2, and a rotation given by
// a unit quaternion about a random normalised axis.
BoxHull MakeBox(std::mt19937& rng) {
  std::uniform_real_distribution<float> size(0.5f, 2.0f), place(-1.2f, 1.2f), angle(-3.14159f, 3.14159f);
  const PhysVector3 half(size(rng) * 0.5f, size(rng) * 0.5f, size(rng) * 0.5f);
  const PhysVector3 axis(angle(rng), angle(rng), angle(rng));
  const float length = Length(axis);
  // The quaternion stores the cosine and sine of half the rotation angle, so the turn is halved
  // before use.
  const float turn = angle(rng) * 0.5f;
  const PhysQuaternion q(std::cos(turn), axis.x / length * std::sin(turn), axis.y / length * std::sin(turn),
                         axis.z / length * std::sin(turn));
  const PhysMatrix4 rotation = PhysMatrix4::FromQuaternion(q);
  BoxHull box;
  box.centre = PhysVector3(place(rng), place(rng), place(rng));
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f})
        box.points.push_back(box.centre + rotation.TransformNormal(PhysVector3(sx * half.x, sy * half.y, sz * half.z)));
  return box;
}

struct PairSet {
  std::vector<BoxHull> a, b;
  // bulletA[i] and bulletB[i] are built from the same corners as a[i] and b[i], so both tests see
  // identical shapes.
  std::vector<std::unique_ptr<btConvexHullShape>> bulletA, bulletB;
};

std::unique_ptr<btConvexHullShape> ToBullet(const BoxHull& box) {
  auto shape = std::make_unique<btConvexHullShape>();
  for (const PhysVector3& p : box.points) shape->addPoint(btVector3(p.x, p.y, p.z), false);
  shape->recalcLocalAabb();
  // A zero margin stops Bullet from inflating the hull, so its surface lies on the corners. The
  // points are already in world space, which is why RunBullet uses identity transforms.
  shape->setMargin(0.0f);
  return shape;
}

const PairSet& Pairs() {
  // Built once on the first call with a fixed seed, so every benchmark and every run sees the same
  // 1024 pairs.
  static const PairSet set = [] {
    PairSet s;
    std::mt19937 rng(20261212);
    for (int i = 0; i < 1024; ++i) {
      s.a.push_back(MakeBox(rng));
      s.b.push_back(MakeBox(rng));
      s.bulletA.push_back(ToBullet(s.a.back()));
      s.bulletB.push_back(ToBullet(s.b.back()));
    }
    return s;
  }();
  return set;
}

struct Answer {
  bool hit;
  float depth;
};

Answer RunMPR(const BoxHull& a, const BoxHull& b) {
  Collision::ShapePair pair;
  // MPR reads the corners through a pointer into the hull's vector, so the BoxHull must outlive
  // the call.
  pair.a = {a.points.data(), static_cast<std::uint32_t>(a.points.size()), a.centre};
  pair.b = {b.points.data(), static_cast<std::uint32_t>(b.points.size()), b.centre};
  Collision::ContactResult result;
  Collision::MPR mpr;
  // A pair counts as a hit only if Collide returns true and the result also reports a hit.
  const bool hit = mpr.Collide(pair, result, nullptr) && result.hit;
  return {hit, result.depth};
}

Answer RunBullet(btConvexHullShape& a, btConvexHullShape& b) {
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver epa;
  btGjkPairDetector detector(&a, &b, &simplex, &epa);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA.setIdentity();
  input.m_transformB.setIdentity();
  btPointCollector output;
  detector.getClosestPoints(input, output, nullptr);
  // Bullet reports penetration as a negative distance, so depth is its negation, e.g. distance
  // -0.2 gives depth 0.2. A miss gives depth 0.
  const bool hit = output.m_hasResult && output.m_distance < 0.0f;
  return {hit, hit ? -output.m_distance : 0.0f};
}

void BM_PairTest_MPR(benchmark::State& state) {
  const PairSet& set = Pairs();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(RunMPR(set.a[i], set.b[i]));
    // Masking with 1023 cycles the index through the 1024 pairs. This works only because the count
    // is a power of two.
    i = (i + 1) & 1023;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PairTest_MPR);

void BM_PairTest_BulletGjkEpa(benchmark::State& state) {
  const PairSet& set = Pairs();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(RunBullet(*set.bulletA[i], *set.bulletB[i]));
    i = (i + 1) & 1023;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PairTest_BulletGjkEpa);

// Not timed for speed: how often the two agree, and how far their depths lie apart where both hit.
void BM_PairTest_Agreement(benchmark::State& state) {
  const PairSet& set = Pairs();
  double agree = 0, bothHit = 0, mprOnly = 0, bulletOnly = 0, depthError = 0, worstDepthError = 0, shallower = 0;
  for (auto _ : state) {
    // Resetting each iteration makes the counters describe one pass over the 1024 pairs, whatever
    // the iteration count.
    agree = bothHit = mprOnly = bulletOnly = depthError = worstDepthError = shallower = 0;
    for (std::size_t i = 0; i < set.a.size(); ++i) {
      const Answer m = RunMPR(set.a[i], set.b[i]);
      const Answer b = RunBullet(*set.bulletA[i], *set.bulletB[i]);
      if (m.hit == b.hit) agree += 1;
      if (m.hit && !b.hit) mprOnly += 1;
      if (!m.hit && b.hit) bulletOnly += 1;
      if (m.hit && b.hit) {
        bothHit += 1;
        const double error = std::fabs(static_cast<double>(m.depth) - b.depth);
        depthError += error;
        worstDepthError = std::max(worstDepthError, error);
        // The 1e-3 tolerance counts a pair only when MPR's depth is more than 0.001 below EPA's.
        if (m.depth < b.depth - 1e-3f) shallower += 1;
      }
    }
  }
  const double n = static_cast<double>(set.a.size());
  // Only hit-or-miss agreement is turned into a fraction. The other counters are raw counts out of
  // 1024.
  state.counters["agree_hit_miss"] = agree / n;
  state.counters["both_hit"] = bothHit;
  state.counters["mpr_only_hit"] = mprOnly;
  state.counters["bullet_only_hit"] = bulletOnly;
  state.counters["mean_depth_diff"] = bothHit > 0 ? depthError / bothHit : 0;
  state.counters["max_depth_diff"] = worstDepthError;
  // EPA finds the least penetration; MPR's depth is along the centres' line refined to a face, so
  // it can only be deeper or equal where both are right.
  state.counters["mpr_shallower"] = shallower;
}
// A single iteration suffices, because the result is the counters and not the time.
BENCHMARK(BM_PairTest_Agreement)->Iterations(1);

// The solver alone: N boxes far apart, each with one penetration row against the World.
void BM_SolverOnly(benchmark::State& state) {
  // Boxes sit on a grid 100 wide and 3 apart, so none touch; e.g. 5000 boxes make 50 rows along z.
  const int count = static_cast<int>(state.range(0));
  PhysicsSystem system;
  system.GetGlobalForces().AddForceGenerator("gravity", std::make_unique<LinearDownwardGravity>(-20.0f));
  std::vector<std::unique_ptr<DynamicObject>> boxes;
  for (int i = 0; i < count; ++i)
    boxes.push_back(std::make_unique<DynamicObject>(system, PhysVector3(3.0f * (i % 100), 0.5f, 3.0f * (i / 100)),
                                                    PhysVector3(1, 1, 1)));
  std::vector<std::unique_ptr<Constraint>> rows;
  ConstraintSolver solver;
  for (auto _ : state) {
    state.PauseTiming();
    // Built outside the system's list so the step's own pair tests stay out of the figure.
    for (const auto& box : boxes) {
      // The pointer is not kept, because the constraint is expected to add itself to the system's
      // constraint list, which the swap below takes over. The row has a contact point 0.1 along -x
      // and 0.5 below the centre, normal (0, -1, 0), and depth 0.01.
      new PenetrationConstraint(system, box->GetInstanceId(), -1, box->GetBoundingCentre() - PhysVector3(0.1f, 0.5f, 0),
                                {0, -1, 0}, 0.01f);
    }
    // Clearing destroys the previous iteration's rows. The swap then moves the new rows here and
    // leaves the system's list empty.
    rows.clear();
    // GetConstraints returns a const reference, and the cast lets the benchmark take the list
    // without running a step.
    auto& owned = const_cast<std::vector<std::unique_ptr<Constraint>>&>(system.GetConstraints());
    rows.swap(owned);
    state.ResumeTiming();
    solver.Solve(system, rows, PhysicsSystem::kStepLength);
  }
  // Each iteration solves count rows, so items are rows solved.
  state.SetItemsProcessed(state.iterations() * count);
  boxes.clear();
}
BENCHMARK(BM_SolverOnly)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Nimbic

BENCHMARK_MAIN();
