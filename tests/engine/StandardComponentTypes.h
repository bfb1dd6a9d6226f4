#pragma once
// The component type names in the order the program registers its managers.
#include "engine/ComponentTypeRegistry.h"

namespace Nimbic {

inline constexpr const char* kStandardManagerNames[] = {
    "AssetManager", "Input", "Window", "Graphics", "Physics", "DebugUI",
    "Console", "AI", "Networking", "Audio", "PerformanceViewer", "UserInterface"};

inline void RegisterStandardComponentTypes() {
  for (const char* name : kStandardManagerNames) ComponentTypeRegistry::Instance().Add(name);
}

}  // namespace Nimbic
