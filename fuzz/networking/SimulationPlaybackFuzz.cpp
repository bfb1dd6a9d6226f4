// Replays arbitrary bytes as a simulation file, with recording on, over several updates. No
// record, however cut or sized, may crash the node or reach past its buffer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "FakeClock.h"
#include "FakeNetwork.h"
#include "networking/NetworkNode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Nimbic;
  static const std::string path = "/tmp/nimbic_playback_fuzz_" + std::to_string(getpid()) + ".sim";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  if (size > 1) std::fwrite(data + 1, 1, size - 1, file);
  std::fclose(file);

  FakeNetwork network;
  FakeClock clock;
  NetworkNode node(0x4E494D42, 4.0f, "playback", network.CreateSocket(), clock);
  node.SetDebugMode(4);
  node.SetTextCallback([](const char*, int) {});
  node.WriteSimulationToFile("/dev/null");
  node.SimulateFromFile(path.c_str());
  node.SetSimulationsPerFrame(size ? static_cast<int>(data[0] % 4) - 1 : 1);
  for (int i = 0; i < 4; ++i) {
    node.Update();
    node.WritePacketToFile("/dev/null");
    while (node.HasData()) node.ReadData();
    clock.Advance(0.5f);
  }
  return 0;
}
