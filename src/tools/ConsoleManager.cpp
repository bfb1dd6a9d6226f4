#include "tools/ConsoleManager.h"
