#pragma once
// Script print, as the standard library does it, with every line also written to the engine's
// log file: with --log the file holds the whole run, engine messages and script output in order.

namespace Nimbic {

class Scripting;

void CopyScriptPrintToLogFile(Scripting& scripting);

}  // namespace Nimbic
