/*
 * Drives animation node trees through an AnimationController over a four-bone skeleton. On each
 * Advance the controller samples the tree from its root node, builds each bone's matrix by
 * composing local poses down the hierarchy, and derives skinning matrices from the bind pose.
 * Nodes are created in and owned by an AnimationNodeSet: finished or killed nodes are dead until
 * DeleteDead frees them, and their handles then report them gone. The tests cover track sampling,
 * loop counts, hand-over to the next node, blending, bone replacement, refusal of trees that would
 * loop, and the rule that a node has only one holder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "graphics/animation/AN_AnimateAuto.h"
#include "graphics/animation/AN_BlendAuto.h"
#include "graphics/animation/AN_BoneReplace.h"
#include "graphics/animation/AN_BoneReplaceRecurse.h"
#include "graphics/animation/AnimationController.h"
#include "graphics/animation/AnimationNodeSet.h"

namespace Nimbic {
namespace {

constexpr float kTolerance = 1e-4f;
// The sine and cosine of 45 degrees, about 0.7071.
const float kHalf = std::sqrt(0.5f);

// Quaternion components in x, y, z, w order with the half angle: a quarter turn gives (0, 0,
// 0.7071, 0.7071).
Quaternion AboutZ(float angle) { return {0, 0, std::sin(angle / 2), std::cos(angle / 2)}; }

// The inverse bind translation is plain negation, which holds only for bones with no bind
// rotation.
Bone MakeBone(const char* name, uint32_t parent, Vector3 bind) {
  Bone bone;
  bone.name = name;
  bone.parent = parent;
  bone.bindTranslation = bind;
  bone.inverseBindTranslation = -bind;
  return bone;
}

// root at the origin; spine 1 up; head 2 up; arm 1 along x from the root.
std::unique_ptr<Skeleton> MakeSkeleton() {
  // Bones are added in order, so root, spine, head and arm are indices 0 to 3, matching the parent
  // indices given.
  auto skeleton = std::make_unique<Skeleton>();
  skeleton->AddBone(MakeBone("root", Skeleton::kNoParent, {0, 0, 0}));
  skeleton->AddBone(MakeBone("spine", 0, {0, 1, 0}));
  skeleton->AddBone(MakeBone("head", 1, {0, 2, 0}));
  skeleton->AddBone(MakeBone("arm", 0, {1, 0, 0}));
  return skeleton;
}

AnimationKey Key(float time, Vector3 translation, Quaternion rotation = {}) { return {time, translation, rotation}; }

// "bend": the spine rises from 1 to 3 and turns a quarter about z over 2 s; the others hold still.
// "lift": every bone shifted; one key each. "blink": shorter than the shortest counted duration.
struct Fixture {
  // The skeleton must be built before the controller, which is constructed from it.
  std::unique_ptr<Skeleton> skeleton = MakeSkeleton();
  AnimationController controller{*skeleton};
  AnimationNodeSet nodes;

  Fixture() {
    Animation bend;
    bend.duration = 2.0f;
    // One track per bone in bone order, holding translations local to the parent; the spine's
    // track goes from 1 up to 3.
    bend.tracks = {{Key(0, {0, 0, 0})},
                   {Key(0, {0, 1, 0}), Key(2, {0, 3, 0}, AboutZ(float(M_PI) / 2))},
                   {Key(0, {0, 1, 0})},
                   {Key(0, {1, 0, 0})}};
    controller.AddAnimation("bend", bend);
    Animation lift;
    lift.duration = 1.0f;
    // A half turn about z, written exactly so the blend below turns the positive way.
    lift.tracks = {{Key(0, {0, 5, 0})}, {Key(0, {0, 1, 0}, Quaternion(0, 0, 1, 0))}, {Key(0, {0, 7, 0})},
                   {Key(0, {2, 0, 0})}};
    controller.AddAnimation("lift", lift);
    Animation blink;
    blink.duration = 0.00005f;
    blink.tracks = lift.tracks;
    controller.AddAnimation("blink", blink);
    // The set's root node becomes the tree the controller samples.
    controller.SetRoot(&nodes.GetRoot());
  }

  // loops -1 plays without end; speed scales how much animation time each step covers.
  AN_AnimateAuto* Play(const char* name, int loops = -1, float speed = 1.0f) {
    auto* node = nodes.Create<AN_AnimateAuto>();
    node->SetAnimationName(name);
    node->SetLoopCount(loops);
    node->SetPlaySpeed(speed);
    return node;
  }
  Vector3 BonePosition(std::size_t bone) const {
    const Matrix m = controller.GetBoneMatrix(bone);
    // The bone's position is row 3 of its matrix.
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
  }
};

void ExpectNear(const Vector3& expected, const Vector3& actual, const std::string& what) {
  EXPECT_NEAR(expected.x, actual.x, kTolerance) << what;
  EXPECT_NEAR(expected.y, actual.y, kTolerance) << what;
  EXPECT_NEAR(expected.z, actual.z, kTolerance) << what;
}

// Skinning matrices have 4 rows of 3 columns; identity means each bone stands at its bind pose.
void ExpectIdentitySkinning(const AnimationController& controller, const std::string& what) {
  for (const SkinningMatrix& s : controller.GetSkinningMatrices()) {
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 3; ++column) {
        EXPECT_NEAR(s.m[row][column], row == column ? 1.0f : 0.0f, kTolerance) << what;
      }
    }
  }
}

TEST(AnimationTreeTest, BindPoseWithoutRootAndThroughIdentity) {
  Fixture f;
  f.controller.SetRoot(nullptr);
  f.controller.Advance(0.1f);
  ASSERT_EQ(f.controller.GetSkinningMatrices().size(), 4u);
  ExpectIdentitySkinning(f.controller, "no root");
  ExpectNear({0, 2, 0}, f.BonePosition(2), "head at bind");

  // A skeleton turned at bind time: identity's local form composes back to the bind pose.
  Skeleton turned;
  Bone root = MakeBone("root", Skeleton::kNoParent, {1, 0, 0});
  root.bindRotation = AboutZ(float(M_PI) / 2);
  root.inverseBindRotation = AboutZ(-float(M_PI) / 2);
  root.inverseBindTranslation = {0, 1, 0};
  turned.AddBone(root);
  Bone child = MakeBone("child", 0, {1, 3, 0});
  child.bindRotation = AboutZ(float(M_PI) / 2);
  child.inverseBindRotation = AboutZ(-float(M_PI) / 2);
  child.inverseBindTranslation = {-3, 1, 0};
  turned.AddBone(child);
  AnimationController controller(turned);
  AN_Identity identity;
  controller.SetAnimation(&identity, 0.5f);
  ExpectIdentitySkinning(controller, "identity node");
}

TEST(AnimationTreeTest, SampledPosesComposeDownTheHierarchy) {
  struct Case {
    float time;
    Vector3 spine, head, arm;
    float spineSkinX, spineSkinY;  // translation row of the spine's skinning matrix
  };
  // At time t the spine stands at 1 + t and has turned t * 45 degrees; the head sits 1 above it
  // along the turned spine.
  const Case cases[] = {
      {0.0f, {0, 1, 0}, {0, 2, 0}, {1, 0, 0}, 0, 0},
      {1.0f, {0, 2, 0}, {-kHalf, 2 + kHalf, 0}, {1, 0, 0}, kHalf, 2 - kHalf},
      {2.0f, {0, 3, 0}, {-1, 3, 0}, {1, 0, 0}, 1, 3},
      {3.0f, {0, 2, 0}, {-kHalf, 2 + kHalf, 0}, {1, 0, 0}, kHalf, 2 - kHalf},  // looped to 1 s
  };
  for (const Case& c : cases) {
    Fixture f;
    AN_AnimateAuto* node = f.Play("bend");
    // For t = 3 the node starts at 0 and one 3-second step wraps the 2-second animation to 1 s.
    node->SetTime(c.time > 2.0f ? 0.0f : c.time);
    f.nodes.GetRoot().SetChild(node);
    if (c.time > 2.0f) f.controller.Advance(c.time);  // the sample is taken before the step
    f.controller.Advance(0.0f);
    const std::string what = "t=" + std::to_string(c.time);
    ExpectNear(c.spine, f.BonePosition(1), what + " spine");
    ExpectNear(c.head, f.BonePosition(2), what + " head");
    ExpectNear(c.arm, f.BonePosition(3), what + " arm");
    const SkinningMatrix& skin = f.controller.GetSkinningMatrices()[1];
    EXPECT_NEAR(skin.m[3][0], c.spineSkinX, kTolerance) << what;
    EXPECT_NEAR(skin.m[3][1], c.spineSkinY, kTolerance) << what;
    // The composed matrix of a child is its local matrix times its parent's.
    const Matrix local = PoseEntryMatrix({{0, 1, 0}, {}});
    const Matrix composed = local * f.controller.GetBoneMatrix(1);
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 4; ++column) {
        EXPECT_NEAR(composed.m[row][column], f.controller.GetBoneMatrix(2).m[row][column], kTolerance) << what;
      }
    }
  }
}

TEST(AnimationTreeTest, TrackSampling) {
  // Keys at 1 s and 3 s move x from 0 to 4, so x rises 2 per second.
  const std::vector<AnimationKey> track = {Key(1, {0, 0, 0}), Key(3, {4, 0, 0}, AboutZ(float(M_PI) / 2))};
  struct Case {
    float t;
    float x;
  };
  // Between keys x is interpolated (2 at t = 2); after the last key it holds at 4; before the
  // first it continues the first segment back to -2 at t = 0.
  for (const Case c : {Case{1, 0}, Case{2, 2}, Case{3, 4}, Case{5, 4}, Case{0, -2}}) {
    PoseEntry entry;
    SampleTrack(track, c.t, entry);
    EXPECT_NEAR(entry.translation.x, c.x, kTolerance) << c.t;
  }
  PoseEntry half;
  SampleTrack(track, 2, half);
  // Halfway in time the rotation is halfway too, an eighth of a turn.
  EXPECT_NEAR(half.rotation.z, AboutZ(float(M_PI) / 4).z, kTolerance);
  EXPECT_NEAR(half.rotation.w, AboutZ(float(M_PI) / 4).w, kTolerance);

  PoseEntry single;
  for (float t : {-1.0f, 0.0f, 9.0f}) {
    // A single key gives its value at any time, before, at or after it.
    SampleTrack({Key(0.5f, {7, 8, 9})}, t, single);
    ExpectNear({7, 8, 9}, single.translation, "single key");
  }
  PoseEntry untouched{{1, 2, 3}, {}};
  // No keys leave the entry as it was.
  SampleTrack({}, 1.0f, untouched);
  ExpectNear({1, 2, 3}, untouched.translation, "no keys");
}

TEST(AnimationTreeTest, LoopCountsAndSpeeds) {
  struct Case {
    const char* animation;
    int loops;
    float speed;
    std::vector<float> steps;
    bool finished;
    int loopsLeft;
    float time;
  };
  // "lift" lasts 1 s: 4 steps of 0.6 s reach 2.4 s, time 0.4; 3.5 s uses three loops and leaves
  // time 0.5; speeds 2 and 0.5 both reach 0.5 without using a loop; each step of "blink" uses one
  // loop.
  const Case cases[] = {
      {"lift", -1, 1, {0.6f, 0.6f, 0.6f, 0.6f}, false, -1, 0.4f},
      {"lift", 2, 1, {0.6f, 0.6f, 0.6f}, false, 1, 0.8f},
      {"lift", 2, 1, {0.6f, 0.6f, 0.6f, 0.6f}, true, 0, 0.4f},
      {"lift", 5, 1, {3.5f}, false, 2, 0.5f},
      {"lift", 3, 1, {3.5f}, true, 0, 0.5f},
      {"lift", 2, 2, {0.25f}, false, 2, 0.5f},
      {"lift", 2, 0.5f, {1.0f}, false, 2, 0.5f},
      {"blink", 3, 1, {0.1f, 0.1f}, false, 1, 0.0f},
      {"blink", 3, 1, {0.1f, 0.1f, 0.1f}, true, 0, 0.0f},
  };
  for (const Case& c : cases) {
    Fixture f;
    AN_AnimateAuto* node = f.Play(c.animation, c.loops, c.speed);
    f.nodes.GetRoot().SetChild(node);
    const TrackedObject::Handle handle = node->GetHandle();
    for (float step : c.steps) f.controller.Advance(step);
    const std::string what = std::string(c.animation) + " loops " + std::to_string(c.loops) + " steps " +
                             std::to_string(c.steps.size());
    EXPECT_EQ(node->IsDead(), c.finished) << what;
    // A finished node is dead and the root holds the shared identity node; DeleteDead then frees
    // it.
    if (c.finished) {
      EXPECT_EQ(f.nodes.GetRoot().GetChild(), &f.nodes.GetIdentity()) << what;
      f.nodes.DeleteDead();
      EXPECT_FALSE(TrackedObject::IsAlive(handle)) << what;
    } else {
      EXPECT_EQ(f.nodes.GetRoot().GetChild(), node) << what;
      // Without end, the count is only compared by sign, as -1 and the case's value both read
      // below 1.
      EXPECT_EQ(node->GetLoopCount() < 1, c.loopsLeft < 1) << what;
      if (c.loopsLeft >= 1) EXPECT_EQ(node->GetLoopCount(), c.loopsLeft) << what;
      EXPECT_NEAR(node->GetTime(), c.time, kTolerance) << what;
    }
  }
}

TEST(AnimationTreeTest, UnknownAnimationShowsNextNode) {
  Fixture f;
  // With no such animation the node finishes at once and hands over to lift, whose root stands at
  // (0, 5, 0).
  AN_AnimateAuto* missing = f.Play("nothing", 1);
  AN_AnimateAuto* lift = f.Play("lift");
  ASSERT_TRUE(missing->SetNext(lift));
  f.nodes.GetRoot().SetChild(missing);
  f.controller.Advance(0.1f);
  ExpectNear({0, 5, 0}, f.BonePosition(0), "next node's pose");
  EXPECT_EQ(f.nodes.GetRoot().GetChild(), lift);
}

TEST(AnimationTreeTest, BlendsAtZeroHalfAndFull) {
  // From the bind pose (root at 0) to "lift" (root at 5), blend time 1.
  struct Case {
    float blendTime;
    std::vector<float> steps;
    float rootY;
    bool handedOver;
  };
  // Each step samples before it moves the blend on, so 0.5 s shows weight 0 and the next step
  // shows 0.5 (root at 2.5); past the blend time lift takes the blend's place, and a blend time of
  // 0 must hand over without a NaN.
  const Case cases[] = {
      {1.0f, {0.5f}, 0.0f, false},
      {1.0f, {0.5f, 0.5f}, 2.5f, false},
      {1.0f, {0.5f, 0.5f, 0.1f}, 5.0f, true},
      {0.0f, {0.0f}, 5.0f, true},
      {0.0f, {0.25f}, 5.0f, true},
  };
  for (const Case& c : cases) {
    Fixture f;
    auto* blend = f.nodes.Create<AN_BlendAuto>();
    AN_AnimateAuto* lift = f.Play("lift");
    ASSERT_TRUE(blend->ToNode(lift));
    blend->SetBlendTime(c.blendTime);
    f.nodes.GetRoot().SetChild(blend);
    for (float step : c.steps) f.controller.Advance(step);
    const std::string what = "blend " + std::to_string(c.blendTime) + " steps " + std::to_string(c.steps.size());
    EXPECT_NEAR(f.BonePosition(0).y, c.rootY, kTolerance) << what;
    EXPECT_FALSE(std::isnan(f.controller.GetSkinningMatrices()[1].m[0][0])) << what;
    EXPECT_EQ(blend->IsDead(), c.handedOver) << what;
    EXPECT_EQ(f.nodes.GetRoot().GetChild(), c.handedOver ? static_cast<AnimationNode*>(lift) : blend) << what;
  }
}

TEST(AnimationTreeTest, BlendSlerpsRotations) {
  Fixture f;
  auto* blend = f.nodes.Create<AN_BlendAuto>();
  ASSERT_TRUE(blend->ToNode(f.Play("lift")));  // spine turned half a turn
  f.nodes.GetRoot().SetChild(blend);
  // The second, zero-length step samples the pose at the 0.5 s the first step reached.
  f.controller.Advance(0.5f);
  f.controller.Advance(0.0f);
  // Halfway: root at 2.5, spine turned a quarter, head 1 along the turned spine.
  ExpectNear({0, 3.5f, 0}, f.BonePosition(1), "spine");
  // The spine's local height is 1 in both poses, so it sits at 2.5 + 1; the head's local height,
  // halfway between 1 and 7, is 4, turned a quarter to (-4, 0).
  ExpectNear({-4, 3.5f, 0}, f.BonePosition(2), "head halfway between 1 and 7 up the spine");
}

TEST(AnimationTreeTest, BoneReplacementWithAndWithoutRecursion) {
  // Base: bind pose. Overlay: "lift". Positions of root, spine, head, arm.
  struct Case {
    bool recurse;
    std::vector<std::string> names;
    Vector3 spine, head, arm;
  };
  const Vector3 bindSpine{0, 1, 0}, bindHead{0, 2, 0}, bindArm{1, 0, 0};
  // Non-recursive replacement of the spine takes lift's half turn, which swings the head's base
  // height of 1 down to the spine's own position; with recursion the head takes lift's 7 as well,
  // giving 1 - 7 = -6; the unknown name "nope" changes nothing.
  const Case cases[] = {
      {false, {}, bindSpine, bindHead, bindArm},
      {false, {"spine"}, bindSpine, {0, 0, 0}, bindArm},
      {true, {"spine"}, bindSpine, {0, -6, 0}, bindArm},
      {false, {"arm", "nope"}, bindSpine, bindHead, {2, 0, 0}},
      {true, {"nope"}, bindSpine, bindHead, bindArm},
  };
  for (const Case& c : cases) {
    Fixture f;
    BoneReplacement* node = c.recurse ? static_cast<BoneReplacement*>(f.nodes.Create<AN_BoneReplaceRecurse>())
                                      : f.nodes.Create<AN_BoneReplace>();
    ASSERT_TRUE(node->SetOverlayNode(f.Play("lift")));
    for (const std::string& name : c.names) node->AddBone(name);
    // A name added and then removed has no effect on the pose.
    node->AddBone("removed");
    node->RemoveBone("removed");
    f.nodes.GetRoot().SetChild(node);
    f.controller.Advance(0.1f);
    const std::string what = std::string(c.recurse ? "recurse " : "") + std::to_string(c.names.size());
    ExpectNear({0, 0, 0}, f.BonePosition(0), what + " root");
    ExpectNear(c.spine, f.BonePosition(1), what + " spine");
    ExpectNear(c.head, f.BonePosition(2), what + " head");
    ExpectNear(c.arm, f.BonePosition(3), what + " arm");
    // Naming an unknown bone adds no bone to the skeleton.
    EXPECT_EQ(f.skeleton->FindBone("nope"), -1) << what;
  }
}

TEST(AnimationTreeTest, TreesThatWouldLoopAreRefused) {
  Fixture f;
  AN_AnimateAuto* a = f.Play("lift");
  auto* blend = f.nodes.Create<AN_BlendAuto>();
  auto* other = f.nodes.Create<AN_BlendAuto>();
  // A node cannot be its own next, nor a blend its own target; other cannot take blend as its
  // source because blend already leads to it, and a cannot lead on to the blend that holds it.
  EXPECT_FALSE(a->SetNext(a));
  EXPECT_TRUE(blend->FromNode(a));
  EXPECT_FALSE(blend->ToNode(a));
  EXPECT_FALSE(blend->ToNode(blend));
  EXPECT_TRUE(blend->ToNode(other));
  EXPECT_FALSE(other->FromNode(blend));
  EXPECT_FALSE(a->SetNext(blend));
  EXPECT_FALSE(f.nodes.GetRoot().SetChild(&f.nodes.GetRoot()));
  // Identity nodes are shared defaults and may fill any place.
  EXPECT_TRUE(other->FromNode(&f.nodes.GetIdentity()));
  EXPECT_TRUE(other->ToNode(&f.nodes.GetIdentity()));
  f.nodes.GetRoot().SetChild(blend);
  f.controller.Advance(0.1f);
  EXPECT_FALSE(blend->IsDead());
}

TEST(AnimationTreeTest, DeletedNodesBecomeDeadHandlesAndEmptyPlaces) {
  auto f = std::make_unique<Fixture>();
  AN_AnimateAuto* a = f->Play("lift", 1);
  auto* blend = f->nodes.Create<AN_BlendAuto>();
  ASSERT_TRUE(blend->FromNode(a));
  const TrackedObject::Handle aHandle = a->GetHandle();
  a->Kill();
  // The second Kill of a dead node is expected to do nothing more.
  a->Kill();  // the death callback fires once
  f->nodes.DeleteDead();
  EXPECT_FALSE(TrackedObject::IsAlive(aHandle));
  // The blend's source is gone: it reads as empty rather than as freed memory.
  f->nodes.GetRoot().SetChild(blend);
  f->controller.Advance(0.1f);
  EXPECT_EQ(blend->GetChildren()[0], nullptr);

  const TrackedObject::Handle blendHandle = blend->GetHandle();
  const TrackedObject::Handle identityHandle = f->nodes.GetIdentity().GetHandle();
  // Destroying the fixture destroys the node set, and with it every node it made, including the
  // identity node.
  f.reset();
  EXPECT_FALSE(TrackedObject::IsAlive(blendHandle));
  EXPECT_FALSE(TrackedObject::IsAlive(identityHandle));
}

TEST(AnimationTreeTest, ANodeHasOnePlaceInATree) {
  std::vector<std::string> log;
  // The log is reset before and after, so the listener holding a pointer to this local vector does
  // not outlive it.
  ResetLogForTesting();
  AddLogListener([](const char* m, void* user) { static_cast<std::vector<std::string>*>(user)->push_back(m); }, &log);
  Fixture f;
  AN_AnimateAuto* walk = f.Play("lift");
  auto* first = f.nodes.Create<AN_BlendAuto>();
  auto* second = f.nodes.Create<AN_BlendAuto>();
  auto* overlay = f.nodes.Create<AN_BoneReplace>();
  AN_AnimateAuto* before = f.Play("bend", 1);
  ASSERT_TRUE(first->FromNode(walk));
  EXPECT_EQ(walk->GetHolder(), first);
  EXPECT_TRUE(first->FromNode(walk)) << "the same place again";
  EXPECT_FALSE(second->FromNode(walk));
  EXPECT_FALSE(second->ToNode(walk));
  EXPECT_FALSE(overlay->SetBaseNode(walk));
  EXPECT_FALSE(before->SetNext(walk));
  // The refused places keep what they held, here the identity node.
  EXPECT_EQ(second->GetChildren()[0], &f.nodes.GetIdentity());
  // One message for each place refused.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0], "Animation error: A node placed under another node cannot also be the blend source.\n");
  EXPECT_EQ(log[3], "Animation error: A node placed under another node cannot also be the next.\n");
  // The component's root is no holder: its current animation may go into the blend that
  // will take its place, and a node the root holds may go anywhere.
  ASSERT_TRUE(f.nodes.GetRoot().SetChild(walk));
  EXPECT_FALSE(second->FromNode(walk)) << "first still holds it";
  // A holder that lets go, or dies, frees its node.
  ASSERT_TRUE(first->FromNode(before));
  EXPECT_TRUE(second->FromNode(walk));
  // Killing second frees walk again, so it can be placed as an overlay.
  second->Kill();
  EXPECT_EQ(walk->GetHolder(), nullptr);
  EXPECT_TRUE(overlay->SetOverlayNode(walk));
  ResetLogForTesting();
}

TEST(AnimationTreeTest, TheNodeAFinishedNodeHandsOverToBelongsToItsNewHolder) {
  Fixture f;
  AN_AnimateAuto* inner = f.Play("bend", 1);
  AN_AnimateAuto* after = f.Play("lift");
  ASSERT_TRUE(inner->SetNext(after));
  auto* outer = f.nodes.Create<AN_BlendAuto>();
  // The long blend time keeps outer blending while inner's 2-second "bend" ends.
  outer->SetBlendTime(100.0f);
  ASSERT_TRUE(outer->FromNode(inner));
  ASSERT_TRUE(f.nodes.GetRoot().SetChild(outer));
  f.controller.Advance(2.5f);  // "bend" lasts 2 s: inner finishes inside the blend
  EXPECT_TRUE(inner->IsDead());
  // When inner finishes, its next node takes its place in outer, and outer becomes that node's
  // holder, so another blend cannot take it.
  EXPECT_EQ(outer->GetChildren()[0], after);
  EXPECT_EQ(after->GetHolder(), outer);
  auto* other = f.nodes.Create<AN_BlendAuto>();
  EXPECT_FALSE(other->FromNode(after));
}

}  // namespace
}  // namespace Nimbic
