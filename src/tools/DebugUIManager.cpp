#include "tools/DebugUIManager.h"
