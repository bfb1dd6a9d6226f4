#pragma once
// The words of the script API reference. Each subsystem keeps a table of them beside its binding
// code and registers it when it binds its script interface; the reference generator joins the
// entries with the binding registry by name, so a bound name without words (or words about a name
// that is not bound) is found by a test instead of drifting.
//
// An entry's name says how the thing is called, with a name for every parameter:
//   "Camera"                                    a class: what it is, who owns it, how it dies
//   "Camera()"  "Avatar(parent_object, ...)"    a constructor (one entry per overload)
//   "Camera:BuildSpherical(radius, ...)"        a method (overloads told apart by their number
//                                               of parameters)
//   "RayQuery.distance"                         a member variable
//   "Vec3Add(a, b)"                             a free function
//   "Physics"                                   a global object
// Entries of the script side (names the engine's scripts define, and the callbacks the engine
// calls) may also give types, optional parameters and the result:
//   "RayCast(origin: Vector3, direction: Vector3, ignoreId?: number): number, number"
//
// text: one line saying what it does, its units and ranges, conventions, and what it returns or
// logs on failure. Lines after the first that begin with a parameter's name and ": " describe
// that parameter, and one beginning with "returns: " the result.
// example: optional Lua, a few lines showing the call in use.
#include <cstddef>
#include <vector>

namespace Nimbic {

struct ApiDoc {
  const char* name;
  const char* text;
  const char* example = nullptr;
};

enum class ApiDocKind {
  Binding,   // names in the class binding registry
  Script,    // globals the engine's own scripts (essentials, manager scripts) define
  Callback,  // global functions a game defines and the engine calls
};

struct ApiDocTable {
  ApiDocKind kind;
  const ApiDoc* entries;
  std::size_t count;
};

// Idempotent: a table registered again (a second engine in one process) is kept once.
void RegisterApiDocs(ApiDocKind kind, const ApiDoc* entries, std::size_t count);

template <std::size_t N>
void RegisterApiDocs(ApiDocKind kind, const ApiDoc (&entries)[N]) {
  RegisterApiDocs(kind, entries, N);
}

std::vector<ApiDocTable> RegisteredApiDocs();

}  // namespace Nimbic
