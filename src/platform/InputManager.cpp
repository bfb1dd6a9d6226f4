#include "platform/InputManager.h"
