-- Names for the codes the global Input answers to.
-- Keys are numbered by scan code, extended keys with 0x80 added (Keys.Escape = 1, Keys.Up = 0xC8).
-- Mouse buttons count from 0; pad buttons are masks of the pad's button word, the triggers use
-- two reserved values and count as pressed past a third of their travel.

Keys = {
  Escape = 0x01, One = 0x02, Two = 0x03, Three = 0x04, Four = 0x05, Five = 0x06, Six = 0x07,
  Seven = 0x08, Eight = 0x09, Nine = 0x0A, Zero = 0x0B, Minus = 0x0C, Equals = 0x0D,
  Backspace = 0x0E, Tab = 0x0F,
  Q = 0x10, W = 0x11, E = 0x12, R = 0x13, T = 0x14, Y = 0x15, U = 0x16, I = 0x17, O = 0x18,
  P = 0x19, LeftBracket = 0x1A, RightBracket = 0x1B, Enter = 0x1C, LeftControl = 0x1D,
  A = 0x1E, S = 0x1F, D = 0x20, F = 0x21, G = 0x22, H = 0x23, J = 0x24, K = 0x25, L = 0x26,
  Semicolon = 0x27, Apostrophe = 0x28, Grave = 0x29, LeftShift = 0x2A, Backslash = 0x2B,
  Z = 0x2C, X = 0x2D, C = 0x2E, V = 0x2F, B = 0x30, N = 0x31, M = 0x32,
  Comma = 0x33, Period = 0x34, Slash = 0x35, RightShift = 0x36, NumpadMultiply = 0x37,
  LeftAlt = 0x38, Space = 0x39, CapsLock = 0x3A,
  F1 = 0x3B, F2 = 0x3C, F3 = 0x3D, F4 = 0x3E, F5 = 0x3F, F6 = 0x40, F7 = 0x41, F8 = 0x42,
  F9 = 0x43, F10 = 0x44, NumLock = 0x45, ScrollLock = 0x46,
  Numpad7 = 0x47, Numpad8 = 0x48, Numpad9 = 0x49, NumpadMinus = 0x4A,
  Numpad4 = 0x4B, Numpad5 = 0x4C, Numpad6 = 0x4D, NumpadPlus = 0x4E,
  Numpad1 = 0x4F, Numpad2 = 0x50, Numpad3 = 0x51, Numpad0 = 0x52, NumpadPeriod = 0x53,
  F11 = 0x57, F12 = 0x58,
  NumpadEnter = 0x9C, RightControl = 0x9D, NumpadDivide = 0xB5, PrintScreen = 0xB7,
  RightAlt = 0xB8, Pause = 0xC5, Home = 0xC7, Up = 0xC8, PageUp = 0xC9, Left = 0xCB,
  Right = 0xCD, End = 0xCF, Down = 0xD0, PageDown = 0xD1, Insert = 0xD2, Delete = 0xD3,
  LeftWindows = 0xDB, RightWindows = 0xDC, Menu = 0xDD,
}

MouseButtons = { Left = 0, Right = 1, Middle = 2, Extra = 3 }

PadButtons = {
  DpadUp = 0x0001, DpadDown = 0x0002, DpadLeft = 0x0004, DpadRight = 0x0008,
  Start = 0x0010, Back = 0x0020, LeftThumb = 0x0040, RightThumb = 0x0080,
  LeftShoulder = 0x0100, RightShoulder = 0x0200,
  A = 0x1000, B = 0x2000, X = 0x4000, Y = 0x8000,
  LeftTrigger = 0x11111111, RightTrigger = 0x22222222,
}

-- Escape ends the run, unless the game has set the global function EscapeIsTaken and it answers
-- true (the demo's intro video takes Escape to skip itself).
AddUpdateFunction("QuitOnEscape", function()
  local taken = rawget(_G, "EscapeIsTaken")
  if Input:IsKeyTriggered(Keys.Escape) and not (taken and taken()) then
    Engine:Exit()
  end
end)
