#pragma once
// An X server (Xvfb) of its own for a test that needs a real display: to read window properties,
// or to type keys into the engine's window.
#include <sys/types.h>

#include <string>

namespace Nimbic::Testing {

// An Xvfb on a free display, stopped with the object.
class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  // Empty when Xvfb did not start.
  const std::string& Name() const { return mName; }

 private:
  pid_t mPid = -1;
  std::string mName;
};

}  // namespace Nimbic::Testing
