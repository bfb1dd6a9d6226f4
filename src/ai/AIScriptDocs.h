#pragma once

namespace Nimbic {

// The descriptions of the AI script interface and AI.lua's names, for the API reference.
void RegisterAIScriptDocs();

}  // namespace Nimbic
