// End to end: two real engine processes on this machine run the bundled networked example,
// find each other over loopback and trade serialized tables.
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "EngineProcess.h"
#include "LoopbackPort.h"

namespace Nimbic {
namespace {

std::string ReadBundledScript(const std::string& name) {
  std::ifstream in(std::string(NIMBIC_SOURCE_DIR) + "/game/assets/scripts/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Starts the example and, a while after the third table arrived (so the peer gets its own
// three), reports what it saw and leaves.
std::string GameStart(std::uint16_t port) {
  return "dofile('../assets/scripts/NetworkDemo.lua')\n"
         "NetworkDemo.SEND_EVERY = 2\n"
         "NetworkDemo.RETRY_AFTER = 5\n"
         "local demo = NetworkDemo.Start(" + std::to_string(port) + ")\n"
         "local settle = 0\n"
         "function GlobalLogicUpdate()\n"
         "  if demo.receivedCount >= 3 then settle = settle + 1 end\n"
         "  if settle == 60 then\n"
         "    local last = demo.lastReceived\n"
         "    io.write(('DEMO %s received from %s, note of %d bytes\\n'):format(demo.role, last.from, #last.note))\n"
         "    io.flush() os.exit(0)\n"
         "  end\n"
         "end\n";
}

TEST(NetworkDemoProcess, TwoEnginesConnectOverLoopbackAndTradeTables) {
  Testing::GameTree tree;
  tree.Write("scripts/Networking.lua", ReadBundledScript("Networking.lua"));
  tree.Write("scripts/NetworkDemo.lua", ReadBundledScript("NetworkDemo.lua"));
  tree.Write("scripts/GameStart.lua", GameStart(FreeLoopbackPort()));
  auto host = std::async(std::launch::async, [&] { return Testing::RunEngine(tree, {}, 90.0); });
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  auto guest = std::async(std::launch::async, [&] { return Testing::RunEngine(tree, {}, 90.0); });
  const Testing::EngineRun hostRun = host.get();
  const Testing::EngineRun guestRun = guest.get();
  // Whichever engine reached Listen first is the host; the other one connected.
  const std::string fromGuest = "DEMO host received from guest, note of 18 bytes";
  const std::string fromHost = "DEMO guest received from host, note of 18 bytes";
  const std::string both = hostRun.output + guestRun.output;
  EXPECT_EQ(hostRun.exitCode, 0) << hostRun.output;
  EXPECT_EQ(guestRun.exitCode, 0) << guestRun.output;
  EXPECT_NE(both.find(fromGuest), std::string::npos) << both;
  EXPECT_NE(both.find(fromHost), std::string::npos) << both;
}

}  // namespace
}  // namespace Nimbic
