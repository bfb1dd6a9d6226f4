#pragma once
// New connections or disconnections waiting for the script: read and removed newest first,
// with a fixed cap so a flood of peers cannot grow it without end.
#include <cstddef>
#include <vector>

#include "networking/PeerAddress.h"

namespace Nimbic {

class PeerEventList {
 public:
  explicit PeerEventList(std::size_t capacity) : mCapacity(capacity) {}

  // False when the list is full; the event is then lost.
  bool Push(PeerAddress peer) {
    if (mPeers.size() >= mCapacity) return false;
    mPeers.push_back(peer);
    return true;
  }
  bool Empty() const { return mPeers.empty(); }
  std::size_t Size() const { return mPeers.size(); }
  // The newest entry, or the zero address when empty.
  PeerAddress Newest() const { return mPeers.empty() ? PeerAddress{} : mPeers.back(); }
  void PopNewest() {
    if (!mPeers.empty()) mPeers.pop_back();
  }

 private:
  std::vector<PeerAddress> mPeers;
  std::size_t mCapacity;
};

}  // namespace Nimbic
