#include "networking/NetworkingManager.h"
