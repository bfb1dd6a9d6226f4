#include "ai/AIManager.h"
