#include "physics/PhysicsManager.h"
