#include "graphics/GraphicsManager.h"
