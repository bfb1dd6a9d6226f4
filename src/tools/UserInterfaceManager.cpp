#include "tools/UserInterfaceManager.h"
