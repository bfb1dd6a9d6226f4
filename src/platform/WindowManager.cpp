#include "platform/WindowManager.h"
