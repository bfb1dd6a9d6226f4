/*
 * Supplies the API reference with descriptions of the input script interface, in three groups: the
 * functions bound on the InputManager class and its global object, the code tables that Input.lua
 * defines, and the callbacks a script may define. Each group is a fixed array of ApiDoc entries in
 * an unnamed namespace, so nothing outside this file can reach them. RegisterInputScriptDocs is
 * the one way in, and it hands each array to RegisterApiDocs under its own ApiDocKind.
 */
#include "platform/InputScriptDocs.h"

#include "scripting/ApiReferenceDocs.h"

namespace Nimbic {
namespace {

// Each entry is a name as scripts write it, with method calls in colon form and their parameter
// names, followed by its description; the InputManager entry carries a third string, a script
// example. After the first sentence, a description lists parameters and return values as "name:
// meaning" lines joined by newlines inside the one string. The texts restate what Input's methods
// do, so a change to pause handling, pad numbering or value ranges there has to be carried into
// the matching text here.
const ApiDoc kBound[] = {
    {"InputManager",
     "Keyboard, mouse, joystick and game pads, sampled once a frame before the scripts run. Key codes are the "
     "values of the Keys table, mouse buttons of MouseButtons, pad buttons of PadButtons. Its one object is the "
     "global `Input`, owned by the engine.",
     "if Input:IsKeyPressed(Keys.W) then position.z = position.z + speed * Engine:GetFrameTime() end\n"
     "if Input:IsKeyTriggered(Keys.Space) then Jump() end"},
    {"Input", "The input manager (class InputManager)."},
    {"InputManager:UpdateInput()", "Samples every device again now (the engine does this once a frame)."},
    {"InputManager:IsKeyPressed(key)", "True while a key is held.\nkey: a Keys code such as Keys.W.\nreturns: false while input is paused."},
    {"InputManager:IsKeyTriggered(key)", "True in the frame a key went down."},
    {"InputManager:IsKeyReleased(key)", "True in the frame a key came up."},
    {"InputManager:IsJoyPressed(button)", "True while a joystick button is held.\nbutton: 0 to 127."},
    {"InputManager:IsJoyTriggered(button)", "True in the frame a joystick button went down."},
    {"InputManager:IsJoyReleased(button)", "True in the frame a joystick button came up."},
    {"InputManager:IsMousePressed(button)", "True while a mouse button is held.\nbutton: a MouseButtons code, 0 to 3."},
    {"InputManager:IsMouseTriggered(button)", "True in the frame a mouse button went down."},
    {"InputManager:IsMouseReleased(button)", "True in the frame a mouse button came up."},
    {"InputManager:IsControllerPressed(pad, button)",
     "True while a pad button is held.\npad: 0 to 3 (only pad 0 is read).\nbutton: a PadButtons code; the triggers "
     "count past a third of their travel."},
    {"InputManager:IsControllerTriggered(pad, button)", "True in the frame a pad button went down."},
    {"InputManager:IsControllerReleased(pad, button)", "True in the frame a pad button came up."},
    {"InputManager:IsControllerActive(pad)", "True when the pad is connected."},
    {"InputManager:GetCurrentKeyPressed()", "The lowest key code held down, or -1 for none (or while paused)."},
    {"InputManager:GetCurrentMousePressed()", "The lowest mouse button held down, or -1."},
    {"InputManager:GetCurrentJoyPressed()", "The lowest joystick button held down, or -1."},
    {"InputManager:GetMousePosition()",
     "The cursor in window pixels from the window's top-left corner (x right, y down), as a Vector2, as of this "
     "frame's input sample; not held back by PauseInputUntilKeyTriggered."},
    {"InputManager:GetMouseDeltaX()", "Mouse movement to the right since the last sample, in mouse counts (about pixels)."},
    {"InputManager:GetMouseDeltaY()", "Mouse movement downward since the last sample, in mouse counts."},
    {"InputManager:GetMouseDeltaZ()", "Wheel movement since the last sample (positive away from the user)."},
    {"InputManager:GetJoyXAxis()", "Joystick x axis, -1 to 1."},
    {"InputManager:GetJoyYAxis()", "Joystick y axis, -1 to 1."},
    {"InputManager:GetJoyZAxis()", "Joystick z axis, -1 to 1."},
    {"InputManager:GetJoyWAxis()", "Joystick rotation axis, -1 to 1."},
    {"InputManager:GetLeftStickDeltaX(pad)", "Pad's left stick across, -1 (left) to 1 (right)."},
    {"InputManager:GetLeftStickDeltaY(pad)", "Pad's left stick up and down, -1 (down) to 1 (up)."},
    {"InputManager:GetRightStickDeltaX(pad)", "Pad's right stick across, -1 to 1."},
    {"InputManager:GetRightStickDeltaY(pad)", "Pad's right stick up and down, -1 to 1."},
    {"InputManager:AddVibration(pad, left, right, duration, fade)",
     "Rumbles a pad: the strongest effect at a time wins.\nleft: low-frequency motor strength, 0 to 1.\nright: "
     "high-frequency motor strength, 0 to 1.\nduration: seconds at full strength.\nfade: seconds to fade out after."},
    {"InputManager:ClearInput()", "Forgets every held key and button (as when the window loses focus)."},
    {"InputManager:IsKeyPressedBypass(key)", "As IsKeyPressed, also while input is paused."},
    {"InputManager:IsKeyTriggeredBypass(key)", "As IsKeyTriggered, also while input is paused."},
    {"InputManager:PauseInputUntilKeyTriggered(key)",
     "Makes every query answer nothing pressed until key goes down (the Bypass queries still answer)."},
    {"InputManager:GetWrittenText()", "The printable characters typed this frame, as text."},
    {"InputManager:GetSpecialCharacters()", "The key-down codes received this frame, one character each (backspace, enter, ...)."},
};

// Names that Input.lua defines in script rather than in C++; only their purpose is described here,
// and the codes themselves are not listed.
const ApiDoc kScript[] = {
    {"Keys", "Key codes for Input:IsKeyPressed and friends, by scan code (extended keys with 0x80 added)."},
    {"MouseButtons", "Mouse button codes for Input:IsMousePressed and friends."},
    {"PadButtons", "Pad button masks for Input:IsControllerPressed and friends; the triggers use two reserved values."},
};

// Functions the engine does not bind but a script may define; the entry name carries the expected
// signature and return type as a script would declare it.
const ApiDoc kCallbacks[] = {
    {"EscapeIsTaken(): boolean",
     "Optional: when defined and answering true, Escape does not end the run (Input.lua's update function "
     "\"QuitOnEscape\" asks it)."},
};

}  // namespace

// Each array goes to RegisterApiDocs together with the ApiDocKind that keeps bound functions,
// script tables and callbacks apart.
void RegisterInputScriptDocs() {
  RegisterApiDocs(ApiDocKind::Binding, kBound);
  RegisterApiDocs(ApiDocKind::Script, kScript);
  RegisterApiDocs(ApiDocKind::Callback, kCallbacks);
}

}  // namespace Nimbic
