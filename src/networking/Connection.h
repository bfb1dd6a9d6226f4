#pragma once
// One peer in a node's connection table and where its handshake stands.
#include <cstdint>

namespace Nimbic {

enum class ConnectionState { Created = 0, SynSent = 1, SynAckSent = 2, Connected = 3 };

struct Connection {
  ConnectionState state = ConnectionState::Created;
  std::uint32_t sendCounter = 0;
  std::uint32_t reserved = 0;
  float lastHeard = 0.0f;
  float lastHeartbeat = 0.0f;
};

}  // namespace Nimbic
