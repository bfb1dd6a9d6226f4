#pragma once

namespace Nimbic {

// The descriptions of the graphics subsystem's script interface for the API reference: the
// manager, the camera and math types, and the pipeline callbacks and names of Graphics.lua
// (GraphicsScriptDocs.cpp); display components, animation nodes, particles and video
// (display/DisplayScriptDocs.cpp).
void RegisterGraphicsScriptDocs();
void RegisterDisplayScriptDocs();

}  // namespace Nimbic
