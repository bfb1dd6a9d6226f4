#pragma once

namespace Nimbic {

// The descriptions of the engine's core script interface (Engine, Object, ScriptEngine), the
// globals the script engine defines and the essentials scripts' names, for the API reference.
void RegisterScriptingScriptDocs();

}  // namespace Nimbic
