#pragma once
// Base of every engine object that scripts may hold by reference (components, animation nodes,
// sounds, ...): the script reference carries the object's handle, and a handle outlives its object.
// Rule: a class the engine hands to scripts by pointer or reference, and which can die while the
// script state lives, derives from TrackedObject; no class invents its own liveness check.
#include <cstdint>
#include <vector>

namespace Nimbic {

class TrackedObject {
 public:
  // Names one object for its whole life: a later object never gets the same serial, so a handle
  // to a destroyed object stays dead even when its slot is reused.
  struct Handle {
    std::uint32_t slot = 0;  // 0: no handle (the object was never handed out)
    std::uint64_t serial = 0;
  };

  // The object's handle, made on first need. Main thread only, like every script use.
  Handle GetHandle() const { return mHandle.slot != 0 ? mHandle : MakeHandle(); }
  static bool IsAlive(const Handle& handle) { return handle.slot < sSerials.size() && sSerials[handle.slot] == handle.serial; }

 protected:
  TrackedObject() = default;
  // A copy is another object: it gets its own handle when it is handed out.
  TrackedObject(const TrackedObject&) noexcept {}
  TrackedObject& operator=(const TrackedObject&) noexcept { return *this; }
  ~TrackedObject();

 private:
  Handle MakeHandle() const;

  // Serial of the object living in each slot; 0 for a free slot. Slot 0 is never used.
  static std::vector<std::uint64_t> sSerials;
  mutable Handle mHandle;
};

}  // namespace Nimbic
