#pragma once
// Key codes as scripts and managers know them: the keyboard's scan-code set with extended keys
// at 0x80 and above (Escape 1, Enter 28, F7 0x41, right Ctrl 0x9D). SDL numbers keys by USB
// usage, so every key event is translated through this one table.
#include <SDL2/SDL_scancode.h>

#include <cstdint>

namespace Nimbic {

constexpr int kKeyCodeCount = 256;

// The key code of scancode; 0 for keys that have no code.
std::uint8_t DirectInputKeyFromScancode(SDL_Scancode scancode);

}  // namespace Nimbic
