/*
 * These tests check the two per-frame text buffers of the input manager. Text events add printable
 * ASCII to the written text, and key-down events add codes to the special characters. Both buffers
 * are emptied by the next frame.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "PlatformEngine.h"

namespace Nimbic::Testing {
namespace {

TEST(TextInput, TypedTextAndKeyDownCodesLastOneFrame) {
  PlatformEngine engine;
  // Typing "a" then Backspace.
  engine.RunFrame({engine.KeyDown(SDL_SCANCODE_A), engine.Text("a"), engine.KeyUp(SDL_SCANCODE_A),
                   engine.KeyDown(SDL_SCANCODE_BACKSPACE)});
  EXPECT_EQ(engine.GetInput().GetWrittenText(), "a");
  // The A key-down adds 'A' and Backspace adds 0x08. The A key-up adds nothing.
  EXPECT_EQ(engine.GetInput().GetSpecialCharacters(), std::string("A\x08"));
  engine.RunFrame();
  EXPECT_EQ(engine.GetInput().GetWrittenText(), "");
  EXPECT_EQ(engine.GetInput().GetSpecialCharacters(), "");
}

TEST(TextInput, OnlyPrintableAsciiIsKept) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  // The UTF-8 bytes of "é" are dropped, and so are tab and 0x7F. Space and '~', the two ends of
  // the printable range, are kept.
  const Case cases[] = {
      {"Hello, world!", "Hello, world!"},
      {"caf\xC3\xA9", "caf"},  // UTF-8 bytes are negative as char
      {"b\tc\x7F" "d", "bcd"},
      {" ~", " ~"},
  };
  PlatformEngine engine;
  for (const Case& c : cases) {
    // Each case runs in its own frame, so the written text holds only that frame's text.
    engine.RunFrame({engine.Text(c.typed)});
    EXPECT_EQ(engine.GetInput().GetWrittenText(), c.kept) << c.typed;
  }
}

TEST(TextInput, AnUnterminatedTextBufferIsReadOnlyToItsEnd) {
  PlatformEngine engine;
  SDL_Event event = engine.Text("");
  // The whole buffer is filled with 'x' and no terminator, so the expected text is exactly the
  // buffer's size in 'x' characters.
  std::memset(event.text.text, 'x', sizeof event.text.text);
  engine.RunFrame({event});
  EXPECT_EQ(engine.GetInput().GetWrittenText(), std::string(sizeof event.text.text, 'x'));
}

TEST(TextInput, KeyRepeatsAddCodesAndSystemKeysAddNone) {
  PlatformEngine engine;
  SDL_Event repeat = engine.KeyDown(SDL_SCANCODE_LEFT);
  repeat.key.repeat = 1;
  // The left key gives its code twice, once for the press and once for the repeat. Left Alt,
  // Alt+F4 and F10 add nothing, and Return adds 0x0D.
  engine.RunFrame({engine.KeyDown(SDL_SCANCODE_LEFT), repeat, engine.KeyDown(SDL_SCANCODE_LALT),
                   engine.KeyDown(SDL_SCANCODE_F4, KMOD_LALT), engine.KeyDown(SDL_SCANCODE_F10),
                   engine.KeyDown(SDL_SCANCODE_RETURN)});
  EXPECT_EQ(engine.GetInput().GetSpecialCharacters(), std::string("\x25\x25\x0D"));
}

}  // namespace
}  // namespace Nimbic::Testing
