#pragma once

namespace Nimbic {

// The descriptions of the networking script interface and Networking.lua's names, for the API
// reference.
void RegisterNetworkingScriptDocs();

}  // namespace Nimbic
