#include "tools/PerformanceViewerManager.h"
