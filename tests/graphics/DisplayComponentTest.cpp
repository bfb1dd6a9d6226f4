// Display components in the Graphics manager on the recording device: the display list's order
// and passes, attachments to bones from both sides, the nodes a component owns, and the
// constants a sprite sets.
#include <gmock/gmock.h>

#include "GraphicsAssetLoads.h"
#include "ModelFixtures.h"
#include "RecordingGraphicsFixture.h"
#include "graphics/display/DisplayInfoAnimated.h"
#include "graphics/display/ScreenInfo.h"
#include "scripting/Scripting.h"

namespace Nimbic::testing {
namespace {

using ::testing::ElementsAre;

// Notes its draws so the order of a scene can be read back.
class Probe final : public DisplayComponent {
 public:
  Probe(std::vector<std::string>& draws, std::string name, int32_t layer)
      : DisplayComponent(nullptr, layer), mDraws(draws), mName(std::move(name)) {}
  void Draw(float, bool) override { mDraws.push_back(mName); }
  void DrawAttached(const Matrix& parent, float, bool) override {
    mDraws.push_back(mName + "@" + std::to_string(parent.m[3][0]));
  }

 private:
  std::vector<std::string>& mDraws;
  std::string mName;
};

TEST_F(RecordingGraphicsTest, DisplayListDrawsByLayerKeepingEqualLayersInOrder) {
  Start();
  std::vector<std::string> draws;
  Probe late(draws, "late", 0x10000);
  Probe a(draws, "a", 0);
  Probe five(draws, "five", 5);
  auto b = std::make_unique<Probe>(draws, "b", 0);
  Probe last(draws, "last", 0xFFFF);
  Probe c(draws, "c", 0);
  Probe below(draws, "below", -3);
  for (int frame = 0; frame < 3; ++frame) {
    draws.clear();
    mGraphics->DrawScene(0.016f, false);
    EXPECT_THAT(draws, ElementsAre("below", "a", "b", "c", "five", "last", "late")) << frame;
  }
  b.reset();
  a.SetLayer(6);
  draws.clear();
  mGraphics->DrawScene(0.016f, false);
  EXPECT_THAT(draws, ElementsAre("below", "c", "five", "a", "last", "late"));
}

// Deletes another component when drawn, as a script reached from a draw may.
class Deleter final : public DisplayComponent {
 public:
  Deleter(std::vector<std::string>& draws, std::unique_ptr<Probe>& victim)
      : DisplayComponent(nullptr, 1), mDraws(draws), mVictim(victim) {}
  void Draw(float, bool) override {
    mDraws.push_back("deleter");
    mVictim.reset();
  }

 private:
  std::vector<std::string>& mDraws;
  std::unique_ptr<Probe>& mVictim;
};

TEST_F(RecordingGraphicsTest, AComponentDeletedWhileTheSceneDrawsIsNeitherDrawnNorTouched) {
  Start();
  std::vector<std::string> draws;
  auto victim = std::make_unique<Probe>(draws, "victim", 2);
  auto late = std::make_unique<Probe>(draws, "late", 0x10000);
  Deleter deleter(draws, victim);
  Probe after(draws, "after", 3);
  mGraphics->DrawScene(0.016f, false);
  EXPECT_THAT(draws, ElementsAre("deleter", "after", "late"));
  draws.clear();
  mGraphics->DrawScene(0.016f, false);
  EXPECT_THAT(draws, ElementsAre("deleter", "after", "late"));
}

TEST_F(RecordingGraphicsTest, ComponentsTakenOutLeaveTheRestInTheirOrder) {
  Start();
  std::vector<std::string> draws;
  std::vector<std::unique_ptr<Probe>> probes;
  for (int i = 0; i < 12; ++i) probes.push_back(std::make_unique<Probe>(draws, "p" + std::to_string(i), i % 2));
  const auto scene = [&] {
    draws.clear();
    mGraphics->DrawScene(0.016f, false);
    return draws;
  };
  // The first, the last and one between, before any scene has sorted the list.
  for (int i : {0, 11, 5}) probes[i].reset();
  EXPECT_THAT(scene(), ElementsAre("p2", "p4", "p6", "p8", "p10", "p1", "p3", "p7", "p9"));
  // Enough more that the list closes its gaps on the way; one added afterwards comes last of
  // its layer.
  for (int i : {2, 3, 4, 8, 9}) probes[i].reset();
  Probe added(draws, "added", 0);
  Probe front(draws, "front", -1);
  EXPECT_THAT(scene(), ElementsAre("front", "p6", "p10", "added", "p1", "p7"));
  for (auto& probe : probes) probe.reset();
  EXPECT_THAT(scene(), ElementsAre("front", "added"));
  EXPECT_EQ(mGraphics->GetDisplayList().GetCount(), 2u);
}

// Deletes every component of a list when drawn.
class MassDeleter final : public DisplayComponent {
 public:
  MassDeleter(std::vector<std::string>& draws, std::vector<std::unique_ptr<Probe>>& victims)
      : DisplayComponent(nullptr, 1), mDraws(draws), mVictims(victims) {}
  void Draw(float, bool) override {
    mDraws.push_back("deleter");
    mVictims.clear();
  }

 private:
  std::vector<std::string>& mDraws;
  std::vector<std::unique_ptr<Probe>>& mVictims;
};

TEST_F(RecordingGraphicsTest, ManyComponentsDeletedWhileTheSceneDrawsAreSkipped) {
  Start();
  std::vector<std::string> draws;
  std::vector<std::unique_ptr<Probe>> victims;
  victims.push_back(std::make_unique<Probe>(draws, "before", 0));
  MassDeleter deleter(draws, victims);
  for (int i = 0; i < 8; ++i) victims.push_back(std::make_unique<Probe>(draws, "victim", 2));
  victims.push_back(std::make_unique<Probe>(draws, "late victim", 0x10000));
  Probe survivor(draws, "survivor", 3);
  mGraphics->DrawScene(0.016f, false);
  EXPECT_THAT(draws, ElementsAre("before", "deleter", "survivor"));
  draws.clear();
  mGraphics->DrawScene(0.016f, false);
  EXPECT_THAT(draws, ElementsAre("deleter", "survivor"));
}

// A newcomer's pipeline that sets no display shader or never draws the scene hears once which
// call is missing; a pipeline that leaves the scene out for a few frames hears nothing.
TEST_F(RecordingGraphicsTest, AMissingDisplayShaderOrDrawSceneIsToldOnce) {
  Start("function GraphicsUpdate() if DRAW then Graphics:DrawScene(0.016, false) end end\n");
  constexpr char kNoShader[] = "no display shader is set; nothing it shows is drawn until SetupPipeline calls "
                               "Graphics:SetDisplayShader(name)";
  constexpr char kNoScene[] = "GraphicsUpdate does not call Graphics:DrawScene(time step, keep-last)";
  const auto frames = [this](int count) {
    for (int i = 0; i < count; ++i) Frame();
  };
  frames(40);  // no components, no scene: nothing to say
  std::vector<std::string> draws;
  auto first = std::make_unique<Probe>(draws, "first", 0);
  auto second = std::make_unique<Probe>(draws, "second", 0);
  EXPECT_EQ(CountLogged(kNoShader), 1);
  mGraphics->SetDisplayShader("display");
  Probe shown(draws, "shown", 0);
  EXPECT_EQ(CountLogged(kNoShader), 1);

  mEngine->GetScripting().RunString("DRAW = true");
  frames(60);
  EXPECT_EQ(draws.size(), 180u);
  mEngine->GetScripting().RunString("DRAW = false");
  frames(29);
  EXPECT_EQ(CountLogged(kNoScene), 0) << "a few frames without the scene may be on purpose";
  mEngine->GetScripting().RunString("DRAW = true");
  frames(1);
  mEngine->GetScripting().RunString("DRAW = false");
  frames(29);
  EXPECT_EQ(CountLogged(kNoScene), 0);
  frames(100);
  EXPECT_EQ(CountLogged(kNoScene), 1);
  EXPECT_EQ(draws.size(), 183u);
}

TEST_F(RecordingGraphicsTest, AttachmentsEndFromEitherSide) {
  Start();
  LoadGraphicsAsset(*mGraphics, "Model", "skinned", Convert::WriteModelFile(SkinnedModel()));
  std::vector<std::string> draws;
  Probe outside(draws, "outside", 0);
  auto carrier = std::make_unique<DisplayInfoAnimated>(nullptr, "skinned");
  auto carried = std::make_unique<Probe>(draws, "carried", 0);
  auto other = std::make_unique<Probe>(draws, "other", 0);

  carrier->AttachObject(carried.get(), "child");
  carrier->AttachObject(other.get(), "nobody");  // unknown bone: bone 0, and no new name
  carrier->AttachObject(carried.get(), "child");  // no longer in the list: not attached twice
  EXPECT_EQ(carrier->GetAttachmentCount(), 2u);
  mGraphics->DrawScene(0.016f, false);
  EXPECT_THAT(draws, ElementsAre("outside", "carried@0.000000", "other@0.000000"));
  EXPECT_EQ(mGraphics->FindMesh("skinned")->mSkeleton->FindBone("nobody"), -1);

  // A carried component that dies is dropped.
  carried.reset();
  draws.clear();
  mGraphics->DrawScene(0.016f, false);
  EXPECT_THAT(draws, ElementsAre("outside", "other@0.000000"));
  EXPECT_EQ(carrier->GetAttachmentCount(), 1u);

  // Removing an attachment puts the component back at the end of the list.
  carrier->RemoveAttachment(other.get());
  carrier->AttachObject(other.get(), "root");
  // When the carrier dies, what it carried is drawn by the scene again.
  carrier.reset();
  draws.clear();
  mGraphics->DrawScene(0.016f, false);
  EXPECT_THAT(draws, ElementsAre("outside", "other"));
}

// Carriers carrying carriers: drawn depth first in attachment order, each at its carrier's bone,
// and a chain far longer than the call stack could follow by recursion is drawn to its end.
TEST_F(RecordingGraphicsTest, ChainsOfCarriersAreDrawnToTheirEndInOrder) {
  Start();
  LoadGraphicsAsset(*mGraphics, "Model", "skinned", Convert::WriteModelFile(SkinnedModel()));
  std::vector<std::string> draws;
  auto root = std::make_unique<DisplayInfoAnimated>(nullptr, "skinned");
  auto left = std::make_unique<DisplayInfoAnimated>(nullptr, "skinned");
  auto right = std::make_unique<DisplayInfoAnimated>(nullptr, "skinned");
  auto leftTip = std::make_unique<Probe>(draws, "left tip", 0);
  auto rightTip = std::make_unique<Probe>(draws, "right tip", 0);
  auto direct = std::make_unique<Probe>(draws, "direct", 0);
  left->AttachObject(leftTip.get(), "root");
  right->AttachObject(rightTip.get(), "root");
  root->AttachObject(left.get(), "root");
  root->AttachObject(direct.get(), "root");
  root->AttachObject(right.get(), "root");
  mGraphics->DrawScene(0.016f, false);
  using ::testing::StartsWith;
  EXPECT_THAT(draws, ElementsAre(StartsWith("left tip@"), StartsWith("direct@"), StartsWith("right tip@")));
  for (auto* carrier : {&root, &left, &right}) carrier->reset();
  for (auto* probe : {&leftTip, &rightTip, &direct}) probe->reset();

  constexpr int kChain = 30000;
  std::vector<std::unique_ptr<DisplayInfoAnimated>> chain;
  for (int i = 0; i < kChain; ++i) chain.push_back(std::make_unique<DisplayInfoAnimated>(nullptr, "skinned"));
  for (int i = kChain - 1; i > 0; --i) chain[i - 1]->AttachObject(chain[i].get(), "root");
  Probe end(draws, "end", 0);
  chain.back()->AttachObject(&end, "root");
  draws.clear();
  mGraphics->DrawScene(0.016f, false);
  EXPECT_THAT(draws, ElementsAre(StartsWith("end@")));
}

TEST_F(RecordingGraphicsTest, NodesOfAnAnimatedComponentDieWithIt) {
  Start();
  auto carrier = std::make_unique<DisplayInfoAnimated>(nullptr, "skinned");
  AN_AnimateAuto* walk = carrier->CreateAnimateAuto();
  AN_BlendAuto* blend = carrier->CreateBlendAuto();
  const TrackedObject::Handle walkHandle = walk->GetHandle();
  const TrackedObject::Handle blendHandle = blend->GetHandle();
  const AnimationNode* identity = carrier->GetAnimation();
  ASSERT_NE(identity, nullptr);
  EXPECT_TRUE(identity->IsDead());  // identity nodes never die, and always say so

  carrier->SetAnimationDeletePrevious(walk);  // the identity child cannot be killed
  EXPECT_EQ(carrier->GetAnimation(), walk);
  carrier->SetAnimationDeletePrevious(blend);  // kills walk; deleted on the next draw
  EXPECT_TRUE(walk->IsDead());
  EXPECT_TRUE(TrackedObject::IsAlive(walkHandle));
  carrier->Draw(0.016f, true);  // keep-last draws delete nothing
  EXPECT_TRUE(TrackedObject::IsAlive(walkHandle));
  carrier->Draw(0.016f, false);
  EXPECT_FALSE(TrackedObject::IsAlive(walkHandle));
  EXPECT_TRUE(TrackedObject::IsAlive(blendHandle));
  carrier.reset();
  EXPECT_FALSE(TrackedObject::IsAlive(blendHandle));
}

TEST_F(RecordingGraphicsTest, SpriteConstantsFollowPositionSizeAndAspect) {
  Start();
  ScreenInfo sprite(nullptr, "logo");
  EXPECT_EQ(sprite.GetLayer(), 1);
  struct Case {
    float x, y, width, height;
    bool preserve;
    Vector4 data;
  };
  const Case cases[] = {
      {0.5f, 0.5f, 1.0f, 1.0f, false, {0, 0, 1, 1}},
      {0.0f, 0.0f, 0.5f, 0.25f, false, {-1, 1, 0.25f, 0.5f}},
      {1.0f, 0.75f, 0.4f, 0.2f, true, {1, -0.5f, 0.2f, 0.3f}},  // 800 x 600: width / (4/3)
  };
  for (const Case& c : cases) {
    sprite.SetPositionAndDimensions(c.x, c.y, c.width, c.height);
    sprite.PreserveAspectRatio(c.preserve);
    sprite.Draw(0.0f, false);
    const Constant* data = mGraphics->GetConstant("SPRITE_DATA");
    ASSERT_NE(data, nullptr);
    Vector4 v;
    std::memcpy(&v, data->GetData(), sizeof(v));
    EXPECT_NEAR(v.x, c.data.x, 1e-6f);
    EXPECT_NEAR(v.y, c.data.y, 1e-6f);
    EXPECT_NEAR(v.z, c.data.z, 1e-6f);
    EXPECT_NEAR(v.w, c.data.w, 1e-6f);
  }
  const Constant* texels = mGraphics->GetConstant("SCREEN_TEXELS");
  ASSERT_NE(texels, nullptr);
  Vector2 t;
  std::memcpy(&t, texels->GetData(), sizeof(t));
  EXPECT_FLOAT_EQ(t.x, 1.0f / 800.0f);
  EXPECT_FLOAT_EQ(t.y, 1.0f / 600.0f);
  EXPECT_EQ(CountLogged("Attempt to set technique 'DrawSprite' on invalid shader"), 1);
}

TEST_F(RecordingGraphicsTest, AScriptsNodeOfADeletedComponentIsADeadHandle) {
  Start();
  LoadGraphicsAsset(*mGraphics, "Model", "skinned", Convert::WriteModelFile(SkinnedModel()));
  Device().ClearCalls();
  mEngine->GetScripting().RunString(R"(
    local object = Object()
    local body = DisplayInfoAnimated(object, "skinned")
    held = body:CreateAnimateAuto()
    held:SetAnimationName("wave")
    body:SetAnimation(held)
    note("alive " .. held:GetAnimationName() .. " " .. tostring(held:IsDead()))
    delete(body)
    local ok, message = pcall(function() held:SetLoopCount(3) end)
    note(tostring(ok) .. ": " .. message)
    ok, message = pcall(function() return held:IsDead() end)
    note(tostring(ok) .. ": " .. message)
  )");
  EXPECT_EQ(CountLogged("Lua:"), 0);
  const std::vector<std::string> notes = Calls({"alive", "true", "false"});
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[0], "alive wave false");
  EXPECT_THAT(notes[1], ::testing::HasSubstr("AN_AnimateAuto has been deleted"));
  EXPECT_THAT(notes[2], ::testing::HasSubstr("AN_AnimateAuto has been deleted"));
}

}  // namespace
}  // namespace Nimbic::testing
