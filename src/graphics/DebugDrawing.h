#pragma once
// The queues of debug lines, meshes, shapes and text. The manager flushes them after the
// pipeline script every frame, in that order; they are drawn only while the debug UI is on,
// but age every frame regardless. Their device resources follow the device's loss and reset.
#include "gfx/Device.h"

namespace Nimbic {

class DebugDrawing {
 public:
  virtual ~DebugDrawing() = default;
  virtual void CreateDeviceResources(gfx::Device& device) = 0;
  virtual void ReleaseDeviceResources() = 0;
  virtual void FlushLines(bool draw) = 0;
  virtual void FlushWorldMeshes(bool draw) = 0;
  virtual void FlushShapes(bool draw) = 0;
  virtual void FlushText(bool draw) = 0;
};

}  // namespace Nimbic
