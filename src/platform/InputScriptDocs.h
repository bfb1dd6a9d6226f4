#pragma once

namespace Nimbic {

// The descriptions of the input script interface and Input.lua's code tables, for the API
// reference.
void RegisterInputScriptDocs();

}  // namespace Nimbic
