// The pipeline script driving the manager through the global Graphics and the math classes.
#include <gmock/gmock.h>

#include "RecordingGraphicsFixture.h"
#include "scripting/Scripting.h"

namespace Nimbic::testing {
namespace {

using ::testing::ElementsAre;

// The setup note runs after both targets are created and shows 800 / 600 as an aspect of 1.3333.
constexpr const char* kScriptedPipeline = R"(
function SetupPipeline()
  Graphics:AddScreenRenderTarget("half", 0.5, 0.5, D3DFMT_A8R8G8B8)
  Graphics:AddFixedDepthTarget("shadow_depth", 256, 256, D3DFMT_D24S8)
  note(string.format("size %d x %d, aspect %.4f", Graphics:GetWidth(), Graphics:GetHeight(), Graphics:GetAspectRatio()))
end

function GraphicsUpdate()
  Graphics:BeginEvent("scene")
  Graphics:SetRenderTarget("half", 0)
  Graphics:SetDepthTarget("shadow_depth")
  Graphics:Clear(D3DCLEAR_TARGET + D3DCLEAR_ZBUFFER, ARGB(1, 1, 0, 0.5), 1.0, 0)
  Graphics:SetRenderTarget("back_buffer", 0)
  Graphics:UnsetDepthTarget()
  Graphics:EndEvent()
end
)";

TEST_F(RecordingGraphicsTest, ThePipelineDrawsThroughTheGlobalGraphics) {
  Start(kScriptedPipeline);
  EXPECT_THAT(Calls({"size", "CreateTexture", "CreateDepthStencilSurface"}),
              ElementsAre("CreateTexture(400, 300, 1, 0x1, 21, 0) = Texture",
                          "CreateDepthStencilSurface(256, 256, 75, 0, 0, 1) = Surface",
                          "size 800 x 600, aspect 1.3333"));
  Device().ClearCalls();
  Frame();
  // ARGB takes channels from zero to one: alpha 1 and red 1 give ff, and 0.5 × 255 = 127.5 is
  // rounded to 0x80 for blue.
  EXPECT_THAT(Calls({"BeginEvent", "SetRenderTarget", "SetDepthStencilSurface", "Clear", "EndEvent", "Present"}),
              ElementsAre("BeginEvent(0xffff0000, scene)", "SetRenderTarget(0, Surface)",
                          "SetDepthStencilSurface(Surface)", "Clear(3, 0xffff0080, 1, 0)",
                          "SetRenderTarget(0, Surface)", "SetDepthStencilSurface(NULL)", "EndEvent()", "Present()"));
  EXPECT_EQ(CountLogged("Lua:"), 0);
}

TEST_F(RecordingGraphicsTest, ScriptsUseTheMathClassesAndVec3Helpers) {
  Start();
  Device().ClearCalls();
  mEngine->GetScripting().RunString(R"(
    note(Vec3ToString(Vec3Add(Vector3(1, 2, 3), Vector3(0, 0.5, -3))))
    note(tostring(Vec3HorizontalDistance(Vector3(0, 5, 0), Vector3(3, -7, 4))))
    local zero = Vector3()
    Vec3Normalize(zero)
    note(Vec3ToString(zero))
    local out = Vector3()
    Vec3Normalize(out, Vector3(0, 0, -4))
    note(Vec3ToString(out))
    local v = Vector3{x = 1, y = 2, z = 3}
    v.y = 7
    Vec3SetZ(v, 9)
    note(Vec3ToString(Vector3(v)) .. " " .. Vec3GetY(v))
    local unsafe = UnsafeVector3()
    note(tostring(Vec3Length(unsafe)))
    unsafe.x, unsafe.y, unsafe.z = 1, 2, 3
    note(Vec3ToString(unsafe) .. " " .. unsafe.y)
    local unsafe4 = UnsafeVector4()
    unsafe4.w = 5
    local unsafe2 = UnsafeVector2()
    unsafe2.x = 6
    note(unsafe4.x .. " " .. unsafe4.w .. " " .. unsafe2.x .. " " .. unsafe2.y)
    local camera = Camera()
    camera:BuildSpherical(10, 0, 0, 0)
    Graphics:SetCamera(camera)
    note(Vec3ToString(Graphics:GetCamera():GetWorldPosition()))
    note(Vec3ToString(Graphics:GetCameraLook()))
    Graphics:GetCamera():SetPosition(Vector3(4, 5, 6))
    note(Vec3ToString(Graphics:GetCameraPosition()))
    local constant = Constant()
    constant:SetFloat(2.5)
    Graphics:SetConstant("TIME", constant)
    note(tostring(Graphics:GetConstant("TIME") ~= nil) .. " " .. tostring(Graphics:GetConstant("NONE") == nil))
  )");
  // Expected notes in order: the horizontal distance ignores y, giving √(3² + 4²) = 5; normalizing
  // a zero vector leaves it zero; (0, 0, -4) normalizes to (0, 0, -1); unsafe vectors start at
  // zero; BuildSpherical with radius 10 places the camera at (0, 0, -10) looking along +z.
  EXPECT_THAT(Calls(), ElementsAre("{ 1, 2.5, 0 }", "5", "{ 0, 0, 0 }", "{ 0, 0, -1 }", "{ 1, 7, 9 } 7", "0",
                                   "{ 1, 2, 3 } 2", "0 5 6 0", "{ 0, 0, -10 }", "{ 0, 0, 1 }", "{ 4, 5, 6 }", "true true"));
  EXPECT_EQ(CountLogged("Lua:"), 0);
}

// A Lua argument error stops the rest of that chunk but not the engine, so a later chunk still
// runs.
TEST_F(RecordingGraphicsTest, ScriptMisuseIsReportedNotFatal) {
  Start();
  mEngine->GetScripting().RunString(R"(
    Graphics:SetRenderTarget("missing", 0)
    Graphics:SetDisplayMode(false, 0, 0)
    Graphics:Clear("everything", 0, 1, 0)
    note("still running")
  )");
  EXPECT_EQ(CountLogged("Graphics error: Attempt to set unknown render target 'missing'.\n"), 1);
  // The unknown target has its own message and SetDisplayMode with zero sides is ignored without
  // one, so the single Lua message comes from Clear.
  EXPECT_EQ(CountLogged("Lua:"), 1);  // flags that are no number are an argument error
  // The note after the bad Clear never ran, which shows the chunk stopped at the error.
  EXPECT_THAT(Calls({"still"}), ::testing::IsEmpty());
  mEngine->GetScripting().RunString("note('still running')");
  EXPECT_THAT(Calls({"still"}), ElementsAre("still running"));
}

}  // namespace
}  // namespace Nimbic::testing
