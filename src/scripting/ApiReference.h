#pragma once
// The script API reference, generated from the binding registry joined with the description
// tables the subsystems register (ApiReferenceDocs.h), so it always matches the code:
// Lua language-server stubs (---@meta, ---@class, ---@field, ---@param, ---@return, ---@overload),
// a Markdown page with the same content, and a luacheck configuration declaring every engine
// global. Every bound class with its base, constructors (positional and with named parameters),
// methods, members, the free functions, the global objects, the names the engine's own scripts
// define (essentials, manager scripts, input code tables) and the callbacks the engine calls.
#include <string>
#include <vector>

namespace Nimbic {

class Scripting;

struct ApiReferenceText {
  std::string stubs;     // Lua, loadable as a chunk
  std::string markdown;
  std::string luacheck;  // a .luacheckrc
  // What does not join: a bound name without a description or with an unnamed parameter, a
  // description naming nothing bound, a script-side name the state does not hold. Empty when
  // the reference is whole.
  std::vector<std::string> problems;
  int documentedNames = 0;
};

ApiReferenceText MakeApiReference(const Scripting& scripting);

// Writes <folder>/nimbic.lua, <folder>/reference.md and <folder>/.luacheckrc, creating the
// folder. On failure returns false with the reason in error.
bool WriteApiReference(const Scripting& scripting, const std::string& folder, std::string& error);

}  // namespace Nimbic
