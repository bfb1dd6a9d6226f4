#pragma once
// The engine's own script interface: class MainEngine published as the global "Engine", and the
// classes Object and Component.
namespace Nimbic {

class Engine;
class Scripting;

void BindEngineScriptInterface(Scripting& scripting, Engine& engine);

}  // namespace Nimbic
