#pragma once
// How long a queued debug entry lives. The lifetime code of every debug-draw call gives
// (code AND 64) x 100000 + (code AND 63) seconds: bit 64 makes the entry practically
// permanent, and code 0 means this frame only.
#include <algorithm>
#include <vector>

namespace Nimbic {

struct DebugLifetime {
  float total = 0.0f;
  float left = 0.0f;
  bool thisFrameOnly = true;

  static DebugLifetime FromCode(int code) {
    const float seconds = static_cast<float>((code & 64) * 100000 + (code & 63));
    return {seconds, seconds, code == 0};
  }
  // 1 when new, falling towards 0; an entry without a duration is drawn at full strength.
  float Fade() const { return total > 0.0f ? std::clamp(left / total, 0.0f, 1.0f) : 1.0f; }
  // Ages by the frame time; true once the entry is to be removed.
  bool Age(float frameTime) {
    left -= frameTime;
    return thisFrameOnly || left <= 0.0f;
  }
};

// Ages every entry (each has a member `lifetime`) and removes the expired ones, keeping order.
template <class Entry>
void AgeEntries(std::vector<Entry>& entries, float frameTime) {
  std::erase_if(entries, [frameTime](Entry& entry) { return entry.lifetime.Age(frameTime); });
}

}  // namespace Nimbic
