#pragma once
// A UDP port on 127.0.0.1 that was free a moment ago; the kernel picks it, so tests running in
// parallel do not collide.
#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Nimbic {

inline std::uint16_t FreeLoopbackPort() {
  const int probe = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(probe, reinterpret_cast<sockaddr*>(&local), sizeof local);
  socklen_t length = sizeof local;
  getsockname(probe, reinterpret_cast<sockaddr*>(&local), &length);
  close(probe);
  return ntohs(local.sin_port);
}

}  // namespace Nimbic
