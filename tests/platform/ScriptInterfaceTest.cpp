/*
 * These tests check that scripts reach the input manager through a global `Input` table, and that
 * `Keys`, `MouseButtons` and `PadButtons` are there to pass to it. Each test builds a fresh
 * `PlatformEngine` and feeds SDL events through `RunFrame`. It then runs Lua text with `Evaluate`
 * and compares the global `result`, read back as text. Typed text can be read right after the
 * frame that pumped it. Key and mouse queries are read only after one more `RunFrame`.
 */
#include <gtest/gtest.h>

extern "C" {
#include <lua.h>
}

#include <string>

#include "PlatformEngine.h"
#include "../support/ScriptChunks.h"
#include "scripting/Scripting.h"

namespace Nimbic::Testing {
namespace {

// Runs text and returns the global "result" as text ("nil" when absent, "error: ..." when the
// text fails).
std::string Evaluate(PlatformEngine& engine, const std::string& text) {
  lua_State* L = engine.GetEngine().GetScripting().GetState();
  // Clearing `result` first makes a chunk that never sets it read as "nil", not as the value a
  // previous chunk left.
  RunChunk(L, "result = nil");
  const std::string error = RunChunk(L, text);
  // `RunChunk` returns an empty string on success, so only a failed run gets the "error: " prefix.
  return error.empty() ? EvalChunk(L, "result") : "error: " + error;
}

TEST(InputScriptInterface, TheGlobalInputHasEveryMethodOfInputManager) {
  PlatformEngine engine;
  // `missing` collects each name that is not a function, with a trailing space, so the expected
  // empty string means every listed name resolved to a function.
  EXPECT_EQ(Evaluate(engine,
                     "local names = { 'UpdateInput', 'IsKeyPressed', 'IsKeyTriggered', 'IsKeyReleased',"
                     " 'IsJoyPressed', 'IsJoyTriggered', 'IsJoyReleased', 'IsMousePressed', 'IsMouseTriggered',"
                     " 'IsMouseReleased', 'IsControllerPressed', 'IsControllerTriggered', 'IsControllerReleased',"
                     " 'IsControllerActive', 'GetCurrentKeyPressed', 'GetCurrentMousePressed',"
                     " 'GetCurrentJoyPressed', 'GetMouseDeltaX', 'GetMouseDeltaY', 'GetMouseDeltaZ',"
                     " 'GetJoyXAxis', 'GetJoyYAxis', 'GetJoyZAxis', 'GetJoyWAxis', 'GetLeftStickDeltaX',"
                     " 'GetLeftStickDeltaY', 'GetRightStickDeltaX', 'GetRightStickDeltaY', 'AddVibration',"
                     " 'ClearInput', 'IsKeyPressedBypass', 'IsKeyTriggeredBypass', 'PauseInputUntilKeyTriggered',"
                     " 'GetWrittenText', 'GetSpecialCharacters' }"
                     " local missing = ''"
                     " for _, name in ipairs(names) do"
                     "   if type(Input[name]) ~= 'function' then missing = missing .. name .. ' ' end"
                     " end"
                     " result = missing"),
            "");
}

TEST(InputScriptInterface, ScriptsReadKeysMouseAndTextThroughTheGlobal) {
  PlatformEngine engine;
  // One frame delivers the A key-down, the text "a", a relative motion of (-6, 2) and a
  // middle-button press.
  engine.RunFrame({engine.KeyDown(SDL_SCANCODE_A), engine.Text("a"), engine.MouseMotion(-6, 2),
                   engine.MouseButton(SDL_BUTTON_MIDDLE, true)});
  // The "1" is the length of the special characters: the A key-down adds one code, as the text
  // input tests show.
  EXPECT_EQ(Evaluate(engine, "result = Input:GetWrittenText() .. '|' .. #Input:GetSpecialCharacters()"), "a|1");
  // This empty frame is needed before the key and mouse state from the previous pump reads as
  // triggered or pressed.
  engine.RunFrame();
  EXPECT_EQ(Evaluate(engine, "result = Input:IsKeyTriggered(Keys.A)"), "true");
  EXPECT_EQ(Evaluate(engine, "result = Input:GetCurrentKeyPressed()"), "30");
  EXPECT_EQ(Evaluate(engine, "result = Input:GetMouseDeltaX() .. ',' .. Input:GetMouseDeltaY()"), "-6,2");
  EXPECT_EQ(Evaluate(engine, "result = Input:IsMousePressed(MouseButtons.Middle)"), "true");
  EXPECT_EQ(Evaluate(engine, "result = Input:IsControllerActive(0)"), "false");
  // After the pause call, the plain query reports A as not pressed, while the Bypass variant still
  // sees it held.
  EXPECT_EQ(Evaluate(engine, "Input:PauseInputUntilKeyTriggered(Keys.Enter)"
                             " result = tostring(Input:IsKeyPressed(Keys.A)) .. ','"
                             " .. tostring(Input:IsKeyPressedBypass(Keys.A))"),
            "false,true");
}

TEST(InputScriptInterface, ScriptsReadTheMousePositionInWindowPixels) {
  // In the engine the graphics manager binds the math types while the managers register.
  PlatformEngine engine([](Scripting& s) {
    // The callback binds `Vector2` and its fields before the managers register, so the value
    // `GetMousePosition` returns has readable `x` and `y`.
    s.BindClass<Vector2>("Vector2");
    s.BindMember<Vector2>("x", &Vector2::x);
    s.BindMember<Vector2>("y", &Vector2::y);
  });
  // The arguments give the relative motion (3, 4) and the window position (120, 45), matching the
  // order of the expected "120,45,3,4".
  engine.RunFrame({engine.MouseMotion(3, 4, 120, 45)});
  engine.RunFrame();
  EXPECT_EQ(Evaluate(engine, "local p = Input:GetMousePosition() result = p.x .. ',' .. p.y .. ','"
                             " .. Input:GetMouseDeltaX() .. ',' .. Input:GetMouseDeltaY()"),
            "120,45,3,4");
}

TEST(InputScriptInterface, OutOfRangeArgumentsFromScriptsAnswerDefaults) {
  PlatformEngine engine;
  // Vibration on controllers 4 and -1 must not raise errors. Key 256, joystick -1, mouse button 4
  // and controller 9 read as false, and stick -2 reads as 0.
  EXPECT_EQ(Evaluate(engine,
                     "Input:AddVibration(4, 1, 1, 1, 1) Input:AddVibration(-1, 1, 1, 1, 1)"
                     " result = tostring(Input:IsKeyPressed(256)) .. tostring(Input:IsJoyTriggered(-1))"
                     " .. tostring(Input:IsMouseReleased(4)) .. tostring(Input:IsControllerPressed(9, PadButtons.A))"
                     " .. Input:GetLeftStickDeltaX(-2)"),
            "falsefalsefalsefalse0");
}

TEST(InputScriptInterface, TheDemoEndsTheRunOnEscape) {
  PlatformEngine engine;
  // Space is pumped, then sampled by the next frame, and the run goes on. Escape stops the run
  // only once the frame after its pump has sampled it.
  engine.RunFrame({engine.KeyDown(SDL_SCANCODE_SPACE)});
  engine.RunFrame();
  EXPECT_TRUE(engine.GetEngine().IsRunning());
  engine.RunFrame({engine.KeyDown(SDL_SCANCODE_ESCAPE)});
  engine.RunFrame();
  EXPECT_FALSE(engine.GetEngine().IsRunning());
}

}  // namespace
}  // namespace Nimbic::Testing
