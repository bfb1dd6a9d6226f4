#pragma once

namespace Nimbic {

// The descriptions of the asset manager's script interface, for the API reference.
void RegisterAssetScriptDocs();

}  // namespace Nimbic
