#pragma once
// The debug UI sees every window event before the input manager does. It installs its handler
// through the window's named function "SetEventHook", typed void(WindowEventHook, void*), so
// the window never depends on the tools. Installing null removes the hook; an installer that
// goes before the window removes it first.
#include <SDL2/SDL_events.h>

namespace Nimbic {

using WindowEventHook = void (*)(const SDL_Event& event, void* user);

}  // namespace Nimbic
