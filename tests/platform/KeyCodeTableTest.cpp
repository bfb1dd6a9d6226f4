/*
 * Checks the two key tables against SDL scancodes and keysyms. DirectInputKeyFromScancode is held
 * to a list of known codes, to one distinct nonzero code for each key of a full keyboard, and to
 * zero for keys it has no code for. VirtualKeyFromKeysym is checked on key-downs, including a
 * layout case, system keys and AltGr. Each failure prints SDL's name for the scancode.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/DirectInputKeys.h"
#include "platform/VirtualKeys.h"

namespace Nimbic {
namespace {

TEST(KeyCodeTable, KnownKeysHaveTheirScanCodes) {
  struct Known {
    SDL_Scancode scancode;
    int code;
  };
  // Right Ctrl 0x9D and keypad Enter 0x9C are left Ctrl 0x1D and Enter 28 (0x1C) with 0x80 added,
  // and the other extended keys listed also lie above 0x80.
  const Known known[] = {
      {SDL_SCANCODE_ESCAPE, 1},       {SDL_SCANCODE_1, 0x02},        {SDL_SCANCODE_0, 0x0B},
      {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_TAB, 0x0F},      {SDL_SCANCODE_Q, 0x10},
      {SDL_SCANCODE_P, 0x19},         {SDL_SCANCODE_RETURN, 28},     {SDL_SCANCODE_LCTRL, 0x1D},
      {SDL_SCANCODE_A, 30},           {SDL_SCANCODE_L, 0x26},        {SDL_SCANCODE_GRAVE, 0x29},
      {SDL_SCANCODE_LSHIFT, 0x2A},    {SDL_SCANCODE_Z, 0x2C},        {SDL_SCANCODE_M, 0x32},
      {SDL_SCANCODE_RSHIFT, 0x36},    {SDL_SCANCODE_LALT, 0x38},     {SDL_SCANCODE_SPACE, 0x39},
      {SDL_SCANCODE_F1, 0x3B},        {SDL_SCANCODE_F6, 0x40},       {SDL_SCANCODE_F7, 0x41},
      {SDL_SCANCODE_F10, 0x44},       {SDL_SCANCODE_F11, 0x57},      {SDL_SCANCODE_F12, 0x58},
      {SDL_SCANCODE_NUMLOCKCLEAR, 0x45}, {SDL_SCANCODE_KP_7, 0x47},  {SDL_SCANCODE_KP_0, 0x52},
      {SDL_SCANCODE_KP_PERIOD, 0x53}, {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
      {SDL_SCANCODE_KP_ENTER, 0x9C},  {SDL_SCANCODE_RCTRL, 0x9D},    {SDL_SCANCODE_KP_DIVIDE, 0xB5},
      {SDL_SCANCODE_PRINTSCREEN, 0xB7}, {SDL_SCANCODE_RALT, 0xB8},   {SDL_SCANCODE_PAUSE, 0xC5},
      {SDL_SCANCODE_HOME, 0xC7},      {SDL_SCANCODE_UP, 0xC8},       {SDL_SCANCODE_PAGEUP, 0xC9},
      {SDL_SCANCODE_LEFT, 0xCB},      {SDL_SCANCODE_RIGHT, 0xCD},    {SDL_SCANCODE_END, 0xCF},
      {SDL_SCANCODE_DOWN, 0xD0},      {SDL_SCANCODE_PAGEDOWN, 0xD1}, {SDL_SCANCODE_INSERT, 0xD2},
      {SDL_SCANCODE_DELETE, 0xD3},    {SDL_SCANCODE_LGUI, 0xDB},     {SDL_SCANCODE_APPLICATION, 0xDD},
  };
  for (const Known& key : known) {
    EXPECT_EQ(DirectInputKeyFromScancode(key.scancode), key.code) << SDL_GetScancodeName(key.scancode);
  }
}

TEST(KeyCodeTable, EveryKeyOfAFullKeyboardHasOneCodeOfItsOwn) {
  std::map<int, SDL_Scancode> owner;
  // Fails any scancode that maps to 0, or to a code an earlier scancode already took; emplace
  // keeps the first owner, so the message names both keys.
  auto check = [&](SDL_Scancode scancode) {
    int code = DirectInputKeyFromScancode(scancode);
    EXPECT_NE(code, 0) << SDL_GetScancodeName(scancode) << " has no code";
    auto [entry, fresh] = owner.emplace(code, scancode);
    EXPECT_TRUE(fresh) << SDL_GetScancodeName(scancode) << " shares code " << code << " with "
                       << SDL_GetScancodeName(entry->second);
  };
  // Letters through the keypad, then the eight modifiers: the keys of a 105-key keyboard.
  for (int s = SDL_SCANCODE_A; s <= SDL_SCANCODE_KP_PERIOD; ++s) {
    if (s == SDL_SCANCODE_NONUSHASH) continue;  // the same key position as the backslash
    check(static_cast<SDL_Scancode>(s));
  }
  // These two come after the keypad in SDL's order, past where the loop stops, so each is checked
  // on its own.
  check(SDL_SCANCODE_NONUSBACKSLASH);
  check(SDL_SCANCODE_APPLICATION);
  for (int s = SDL_SCANCODE_LCTRL; s <= SDL_SCANCODE_RGUI; ++s) check(static_cast<SDL_Scancode>(s));
}

TEST(KeyCodeTable, KeysWithoutACodeGiveZero) {
  EXPECT_EQ(DirectInputKeyFromScancode(SDL_SCANCODE_UNKNOWN), 0);
  EXPECT_EQ(DirectInputKeyFromScancode(SDL_SCANCODE_F20), 0);
  // SDL_NUM_SCANCODES is one past the last scancode, so this checks the lookup's upper bound.
  EXPECT_EQ(DirectInputKeyFromScancode(SDL_NUM_SCANCODES), 0);
}

// Zero-initialised first, so any field not set here holds 0.
SDL_Keysym Keysym(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym keysym{};
  keysym.scancode = scancode;
  keysym.sym = sym;
  keysym.mod = mod;
  return keysym;
}

TEST(VirtualKeyTable, KeyDownsGiveTheirVirtualKeyCodes) {
  struct Case {
    SDL_Keysym keysym;
    int code;
  };
  // The code follows the keysym's sym and not its scancode, as the French case shows, and letters
  // give their uppercase character.
  const Case cases[] = {
      {Keysym(SDL_SCANCODE_A, SDLK_a), 'A'},
      // A French layout: the key in the Q position types 'a'.
      {Keysym(SDL_SCANCODE_Q, SDLK_a), 'A'},
      {Keysym(SDL_SCANCODE_7, SDLK_7), '7'},
      {Keysym(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), 0x08},
      {Keysym(SDL_SCANCODE_RETURN, SDLK_RETURN), 0x0D},
      {Keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), 0x0D},
      {Keysym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), 0x1B},
      {Keysym(SDL_SCANCODE_LEFT, SDLK_LEFT), 0x25},
      {Keysym(SDL_SCANCODE_DOWN, SDLK_DOWN), 0x28},
      {Keysym(SDL_SCANCODE_DELETE, SDLK_DELETE), 0x2E},
      {Keysym(SDL_SCANCODE_RSHIFT, SDLK_RSHIFT), 0x10},
      {Keysym(SDL_SCANCODE_F1, SDLK_F1), 0x70},
      {Keysym(SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE), 0xC0},
      // System keys never arrive as ordinary key-downs.
      {Keysym(SDL_SCANCODE_LALT, SDLK_LALT), 0},
      {Keysym(SDL_SCANCODE_F10, SDLK_F10), 0},
      {Keysym(SDL_SCANCODE_F4, SDLK_F4, KMOD_LALT), 0},
      // Ctrl+Alt is AltGr and still types.
      {Keysym(SDL_SCANCODE_Q, SDLK_q, KMOD_LALT | KMOD_LCTRL), 'Q'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VirtualKeyFromKeysym(c.keysym), c.code) << SDL_GetScancodeName(c.keysym.scancode);
  }
}

}  // namespace
}  // namespace Nimbic
