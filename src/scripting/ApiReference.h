#pragma once
// The script API reference, generated from the binding registry so it always matches the code:
// Lua language-server stubs (---@meta, ---@class, ---@field, ---@param, ---@return, ---@overload)
// and a Markdown page with the same content. Every bound class with its base, constructors
// (positional and with named parameters), methods, members, the free functions, the global
// objects and the input code tables (Keys, MouseButtons, PadButtons) a game's scripts defined.
#include <string>

namespace Nimbic {

class Scripting;

struct ApiReferenceText {
  std::string stubs;     // Lua, loadable as a chunk
  std::string markdown;
};

ApiReferenceText MakeApiReference(const Scripting& scripting);

// Writes <folder>/nimbic.lua and <folder>/reference.md, creating the folder. On failure returns
// false with the reason in error.
bool WriteApiReference(const Scripting& scripting, const std::string& folder, std::string& error);

}  // namespace Nimbic
