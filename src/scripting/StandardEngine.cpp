// The engine with the standard script engine, defined beside that script engine so that a user
// of the engine header needs no scripting header to make one.
#include "engine/Engine.h"
#include "scripting/Scripting.h"

namespace Nimbic {

Engine::Engine(int argc, const char* const* argv) : Engine(argc, argv, &Scripting::CreateFor) {}

}  // namespace Nimbic
