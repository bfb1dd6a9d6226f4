// End to end: two real engine processes on this machine run the bundled networked example,
// find each other over loopback and trade serialized tables.
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <regex>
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

// The demo scene's networked mode: each engine reports its player a few times a second and
// shows the other's as a ghost. The second engine's player starts at the guest's place, so each
// side must see the other at the other's start.
TEST(NetworkDemoProcess, TwoDemoScenesEachShowTheOtherPlayer) {
  Testing::GameTree tree;
  tree.CopyDemoGame();
  const std::string script =
      "SKIP_INTRO = true\n"
      "DemoNetwork.RETRY_AFTER = 5\n"
      "local demo = DemoNetwork.Start(" + std::to_string(FreeLoopbackPort()) + ")\n"
      "local seenAt\n"
      "local function tenths(v) return math.floor(v * 10 + 0.5) / 10 end\n"
      "AddUpdateFunction('watch', function()\n"
      "  if demo.seen and not seenAt then seenAt = Engine:GetTotalTime() end\n"
      "  if seenAt and Engine:GetTotalTime() > seenAt + 1.5 then\n"
      "    local g = demo.ghost.place:GetPosition()\n"
      "    print(('DEMO %s ghost at %.1f %.1f %.1f sent %d'):format(demo.role, tenths(g.x), tenths(g.y), tenths(g.z), demo.sent))\n"
      "    Engine:Exit()\n"
      "  end\n"
      "end)\n";
  auto host = std::async(std::launch::async, [&] { return Testing::RunEngine(tree, {"-script", script}, 90.0); });
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  auto guest = std::async(std::launch::async, [&] { return Testing::RunEngine(tree, {"-script", script}, 90.0); });
  const Testing::EngineRun hostRun = host.get();
  const Testing::EngineRun guestRun = guest.get();
  const std::string both = hostRun.output + guestRun.output;
  EXPECT_EQ(hostRun.exitCode, 0) << hostRun.output;
  EXPECT_EQ(guestRun.exitCode, 0) << guestRun.output;
  // The ghost stands with its feet on the floor where the other player stands.
  EXPECT_NE(both.find("DemoNetwork (host): sees the other player at (3.0, -12.0)"), std::string::npos) << both;
  EXPECT_NE(both.find("DemoNetwork (guest): sees the other player at (0.0, -12.0)"), std::string::npos) << both;
  EXPECT_NE(both.find("DEMO host ghost at 3.0 0.0 -12.0"), std::string::npos) << both;
  EXPECT_NE(both.find("DEMO guest ghost at 0.0 0.0 -12.0"), std::string::npos) << both;
  // A few reports a second: 1.5 s after the first one arrived, each side has sent several.
  const std::regex sent(R"(DEMO \w+ ghost at [-0-9. ]+ sent (\d+))");
  int sides = 0;
  for (std::sregex_iterator it(both.begin(), both.end(), sent), end; it != end; ++it, ++sides) {
    EXPECT_GE(std::stoi((*it)[1]), 6) << (*it)[0];
  }
  EXPECT_EQ(sides, 2) << both;
  EXPECT_EQ(both.find("Lua:"), std::string::npos) << both;
}

// The table example started inside the demo scene, as -script 'NetworkDemo.Start()' does: the
// scene's status line, which shows the scene's own networked mode, keeps refreshing without it.
TEST(NetworkDemoProcess, TheTableExampleRunsInsideTheDemoScene) {
  Testing::GameTree tree;
  tree.CopyDemoGame();
  const std::string script =
      "SKIP_INTRO = true\n"
      "NetworkDemo.Start(" + std::to_string(FreeLoopbackPort()) + ")\n"
      "AddUpdateFunction('watch', function()\n"
      "  if Engine:GetTotalTime() < 1.5 then return end\n"
      "  DemoHud.nextRefresh = 0\n"
      "  local ok, problem = pcall(DemoHud.Update)\n"
      "  print(ok and 'DEMO status refreshed' or 'DEMO status failed: ' .. tostring(problem))\n"
      "  Engine:Exit()\n"
      "end)\n";
  const Testing::EngineRun run = Testing::RunEngine(tree, {"-script", script}, 90.0);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("NetworkDemo: host on port"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("DEMO status refreshed"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Lua:"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace Nimbic
