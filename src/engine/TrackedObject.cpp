#include "engine/TrackedObject.h"

namespace Nimbic {
namespace {

std::uint64_t gLastSerial = 0;
std::vector<std::uint32_t> gFreeSlots;

}  // namespace

// Empty until the first handle: no start-up order can find it unmade.
std::vector<std::uint64_t> TrackedObject::sSerials;

TrackedObject::Handle TrackedObject::MakeHandle() const {
  if (sSerials.empty()) sSerials.push_back(0);
  if (gFreeSlots.empty()) {
    mHandle.slot = static_cast<std::uint32_t>(sSerials.size());
    sSerials.push_back(0);
  } else {
    mHandle.slot = gFreeSlots.back();
    gFreeSlots.pop_back();
  }
  mHandle.serial = ++gLastSerial;
  sSerials[mHandle.slot] = mHandle.serial;
  return mHandle;
}

TrackedObject::~TrackedObject() {
  if (mHandle.slot == 0) return;
  sSerials[mHandle.slot] = 0;
  gFreeSlots.push_back(mHandle.slot);
}

}  // namespace Nimbic
