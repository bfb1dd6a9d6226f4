#include "assets/AssetManager.h"
