#pragma once

namespace Nimbic {

// The descriptions of the physics script interface and of Physics.lua's helpers, for the API
// reference.
void RegisterPhysicsScriptDocs();

}  // namespace Nimbic
