#pragma once
// Key-down codes in the numbering scripts receive through GetSpecialCharacters: Windows
// virtual-key codes (Backspace 8, Enter 13, Left 0x25, letters as upper-case ASCII).
#include <SDL2/SDL_keyboard.h>

#include <cstdint>

namespace Nimbic {

// The virtual-key code of a key-down; 0 when the key has none or goes to the system instead
// (Alt, F10 and Alt combinations are system keys, which never reach the key-down list).
std::uint8_t VirtualKeyFromKeysym(const SDL_Keysym& keysym);

}  // namespace Nimbic
