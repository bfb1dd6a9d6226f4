/*
 * Maps an SDL key-down to a one-byte virtual-key code. System keys give 0, letters follow the
 * symbol the layout produces, and every other key is looked up by scancode in a table built at
 * compile time from the listed entries plus positional letters and digits. Any scancode the table
 * never sets maps to 0.
 */
#include "platform/VirtualKeys.h"

#include <array>

namespace Nimbic {

namespace {

// One scancode and its code; several scancodes can share a code, such as the left and right
// variants of a modifier.
struct VirtualKeyEntry {
  SDL_Scancode scancode;
  std::uint8_t code;
};

// Keys whose virtual-key code does not follow from the layout's letter or digit.
constexpr VirtualKeyEntry kVirtualKeys[] = {
    {SDL_SCANCODE_BACKSPACE, 0x08},    {SDL_SCANCODE_TAB, 0x09},
    {SDL_SCANCODE_RETURN, 0x0D},       {SDL_SCANCODE_KP_ENTER, 0x0D},
    {SDL_SCANCODE_LSHIFT, 0x10},       {SDL_SCANCODE_RSHIFT, 0x10},
    {SDL_SCANCODE_LCTRL, 0x11},        {SDL_SCANCODE_RCTRL, 0x11},
    {SDL_SCANCODE_PAUSE, 0x13},        {SDL_SCANCODE_CAPSLOCK, 0x14},
    {SDL_SCANCODE_ESCAPE, 0x1B},       {SDL_SCANCODE_SPACE, 0x20},
    {SDL_SCANCODE_PAGEUP, 0x21},       {SDL_SCANCODE_PAGEDOWN, 0x22},
    {SDL_SCANCODE_END, 0x23},          {SDL_SCANCODE_HOME, 0x24},
    {SDL_SCANCODE_LEFT, 0x25},         {SDL_SCANCODE_UP, 0x26},
    {SDL_SCANCODE_RIGHT, 0x27},        {SDL_SCANCODE_DOWN, 0x28},
    {SDL_SCANCODE_PRINTSCREEN, 0x2C},  {SDL_SCANCODE_INSERT, 0x2D},
    {SDL_SCANCODE_DELETE, 0x2E},       {SDL_SCANCODE_LGUI, 0x5B},
    {SDL_SCANCODE_RGUI, 0x5C},         {SDL_SCANCODE_APPLICATION, 0x5D},
    {SDL_SCANCODE_SLEEP, 0x5F},        {SDL_SCANCODE_KP_0, 0x60},
    {SDL_SCANCODE_KP_1, 0x61},         {SDL_SCANCODE_KP_2, 0x62},
    {SDL_SCANCODE_KP_3, 0x63},         {SDL_SCANCODE_KP_4, 0x64},
    {SDL_SCANCODE_KP_5, 0x65},         {SDL_SCANCODE_KP_6, 0x66},
    {SDL_SCANCODE_KP_7, 0x67},         {SDL_SCANCODE_KP_8, 0x68},
    {SDL_SCANCODE_KP_9, 0x69},         {SDL_SCANCODE_KP_MULTIPLY, 0x6A},
    {SDL_SCANCODE_KP_PLUS, 0x6B},      {SDL_SCANCODE_KP_MINUS, 0x6D},
    {SDL_SCANCODE_KP_PERIOD, 0x6E},    {SDL_SCANCODE_KP_DIVIDE, 0x6F},
    {SDL_SCANCODE_F1, 0x70},           {SDL_SCANCODE_F2, 0x71},
    {SDL_SCANCODE_F3, 0x72},           {SDL_SCANCODE_F4, 0x73},
    {SDL_SCANCODE_F5, 0x74},           {SDL_SCANCODE_F6, 0x75},
    {SDL_SCANCODE_F7, 0x76},           {SDL_SCANCODE_F8, 0x77},
    {SDL_SCANCODE_F9, 0x78},           {SDL_SCANCODE_F11, 0x7A},
    {SDL_SCANCODE_F12, 0x7B},          {SDL_SCANCODE_F13, 0x7C},
    {SDL_SCANCODE_F14, 0x7D},          {SDL_SCANCODE_F15, 0x7E},
    {SDL_SCANCODE_F16, 0x7F},          {SDL_SCANCODE_F17, 0x80},
    {SDL_SCANCODE_F18, 0x81},          {SDL_SCANCODE_F19, 0x82},
    {SDL_SCANCODE_F20, 0x83},          {SDL_SCANCODE_F21, 0x84},
    {SDL_SCANCODE_F22, 0x85},          {SDL_SCANCODE_F23, 0x86},
    {SDL_SCANCODE_F24, 0x87},          {SDL_SCANCODE_NUMLOCKCLEAR, 0x90},
    {SDL_SCANCODE_SCROLLLOCK, 0x91},   {SDL_SCANCODE_MUTE, 0xAD},
    {SDL_SCANCODE_AUDIOMUTE, 0xAD},    {SDL_SCANCODE_VOLUMEDOWN, 0xAE},
    {SDL_SCANCODE_VOLUMEUP, 0xAF},     {SDL_SCANCODE_AUDIONEXT, 0xB0},
    {SDL_SCANCODE_AUDIOPREV, 0xB1},    {SDL_SCANCODE_AUDIOSTOP, 0xB2},
    {SDL_SCANCODE_AUDIOPLAY, 0xB3},    {SDL_SCANCODE_SEMICOLON, 0xBA},
    {SDL_SCANCODE_EQUALS, 0xBB},       {SDL_SCANCODE_COMMA, 0xBC},
    {SDL_SCANCODE_MINUS, 0xBD},        {SDL_SCANCODE_PERIOD, 0xBE},
    {SDL_SCANCODE_SLASH, 0xBF},        {SDL_SCANCODE_GRAVE, 0xC0},
    {SDL_SCANCODE_LEFTBRACKET, 0xDB},  {SDL_SCANCODE_BACKSLASH, 0xDC},
    {SDL_SCANCODE_NONUSHASH, 0xDC},    {SDL_SCANCODE_RIGHTBRACKET, 0xDD},
    {SDL_SCANCODE_APOSTROPHE, 0xDE},   {SDL_SCANCODE_NONUSBACKSLASH, 0xE2},
};

// The immediately invoked constexpr lambda builds the whole table at compile time; its
// value-initialised array leaves every unlisted scancode at 0.
constexpr auto kVirtualKeyByScancode = [] {
  std::array<std::uint8_t, SDL_NUM_SCANCODES> table{};
  for (const VirtualKeyEntry& entry : kVirtualKeys) table[entry.scancode] = entry.code;
  // Letters and digits by position, for layouts whose symbols are not ASCII.
  for (int i = 0; i < 26; ++i) table[SDL_SCANCODE_A + i] = static_cast<std::uint8_t>('A' + i);
  // These writes come after the listed entries, so they decide the letter and digit slots. Digits
  // 1 to 9 are consecutive scancodes and 0 comes after 9, so i=8 sets the 9 key to '9', and 0
  // needs its own write rather than '1'+9.
  for (int i = 0; i < 9; ++i) table[SDL_SCANCODE_1 + i] = static_cast<std::uint8_t>('1' + i);
  table[SDL_SCANCODE_0] = '0';
  return table;
}();

// Judged on the key and its modifiers together: the Alt keys and F10 on their own, or any key
// while Alt is held without Ctrl.
bool IsSystemKey(const SDL_Keysym& keysym) {
  if (keysym.scancode == SDL_SCANCODE_LALT || keysym.scancode == SDL_SCANCODE_RALT) return true;
  if (keysym.scancode == SDL_SCANCODE_F10) return true;
  // Ctrl+Alt is AltGr on many layouts and types ordinary characters.
  return (keysym.mod & KMOD_ALT) && !(keysym.mod & KMOD_CTRL);
}

}  // namespace

std::uint8_t VirtualKeyFromKeysym(const SDL_Keysym& keysym) {
  // The range test keeps the table index valid, and system keys are refused before either lookup.
  if (keysym.scancode < 0 || keysym.scancode >= SDL_NUM_SCANCODES || IsSystemKey(keysym)) return 0;
  // Letter keys follow the layout, as their virtual-key codes do.
  if (keysym.sym >= SDLK_a && keysym.sym <= SDLK_z) return static_cast<std::uint8_t>('A' + (keysym.sym - SDLK_a));
  // Letters come from sym, so they follow the layout: a layout that types 'q' at the A position
  // yields 'Q'. Keys whose sym is not a to z, including letters of non-ASCII layouts, fall back to
  // this table, where letters sit by position.
  return kVirtualKeyByScancode[keysym.scancode];
}

}  // namespace Nimbic
