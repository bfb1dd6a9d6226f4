#pragma once
// The program body: builds the engine and its twelve managers, runs it, tears it down.

namespace Nimbic {

int RunProgram(int argc, const char* const* argv);

}  // namespace Nimbic
