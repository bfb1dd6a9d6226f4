#pragma once
// A first-in first-out list of packets with a fixed cap: the excess is refused, never grown.
#include <cstddef>
#include <deque>

#include "networking/Packet.h"

namespace Nimbic {

class PacketQueue {
 public:
  explicit PacketQueue(std::size_t capacity) : mCapacity(capacity) {}

  bool IsFull() const { return mPackets.size() >= mCapacity; }
  // False, and the packet is left alone, when the queue is full.
  bool Push(Packet&& packet) {
    if (IsFull()) return false;
    mPackets.push_back(std::move(packet));
    return true;
  }
  bool Empty() const { return mPackets.empty(); }
  std::size_t Size() const { return mPackets.size(); }
  Packet& Front() { return mPackets.front(); }
  Packet& At(std::size_t index) { return mPackets[index]; }
  const Packet& Front() const { return mPackets.front(); }
  void Pop() { mPackets.pop_front(); }

 private:
  std::deque<Packet> mPackets;
  std::size_t mCapacity;
};

}  // namespace Nimbic
