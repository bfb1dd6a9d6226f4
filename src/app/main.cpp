/*
 * Hands the arguments to RunProgram, whose status becomes the exit status.
 */
#include "app/Program.h"

int main(int argc, char** argv) { return Nimbic::RunProgram(argc, argv); }
