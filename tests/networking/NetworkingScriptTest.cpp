// The networking manager's script interface in a real engine's script state: nodes made and
// driven from Lua over loopback, serialized tables with zero bytes as payloads, messages routed
// into the engine log, and the bundled networked example.
#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
}

#include <memory>
#include <string>
#include <vector>

#include "LoopbackPort.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "networking/NetworkingManager.h"
#include "../support/ScriptChunks.h"
#include "scripting/Scripting.h"

namespace Nimbic {
namespace {

// Stands in for argv, so the engine is built with a count of 1 and a program name.
const char* const kArguments[] = {"nimbic"};

class NetworkingScriptTest : public testing::Test {
 protected:
  // Resets the log first and then adds the manager to the engine. RegisterFunctions runs before
  // Initialize. The listener appends each log text to mLog. PORT becomes a Lua global, so every
  // chunk and ConnectedPair use the same free loopback port.
  NetworkingScriptTest() : mEngine(1, kArguments) {
    ResetLogForTesting();
    auto manager = std::make_unique<Networking>();
    Networking* networking = manager.get();
    mEngine.AddManager("Networking", std::move(manager));
    networking->RegisterFunctions();
    networking->Initialize();
    AddLogListener([](const char* text, void* user) { static_cast<std::vector<std::string>*>(user)->push_back(text); },
                   &mLog);
    Run("PORT = " + std::to_string(FreeLoopbackPort()));
  }
  // Resets the log again at teardown, so each test starts from the same log state.
  ~NetworkingScriptTest() override { ResetLogForTesting(); }

  // "" on success, else the error text.
  std::string Run(const std::string& code) { return Testing::RunChunk(mEngine.GetScripting().GetState(), code); }
  // Returns the expression's value as text, which is why the checks below compare against strings
  // such as "true", "3" and "43".
  std::string Eval(const std::string& expression) { return Testing::EvalChunk(mEngine.GetScripting().GetState(), expression); }
  // Matches a substring anywhere in any captured line. A prefix such as "quiet%s:" therefore finds
  // messages whatever follows it.
  bool LogContains(const std::string& text) const {
    for (const std::string& line : mLog) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  Engine mEngine;
  // Every text the log listener received, in arrival order.
  std::vector<std::string> mLog;
};

// Updates both nodes until the condition holds (loopback delivers at once; the bound only
// keeps a broken build from spinning).
const char* const kPump = R"(
function Pump(a, b, done)
  for i = 1, 20000 do
    a:Update(); b:Update()
    if done() then return true end
  end
  return false
end

-- A host listening on PORT and a guest connected to it over loopback.
function ConnectedPair()
  local host = NetworkNode(7, 4.0, "host")
  assert(host:Listen(PORT))
  local guest = NetworkNode(7, 4.0, "guest")
  guest:Connect("127.0.0.1", PORT)
  assert(Pump(host, guest, function() return host:IsConnected() and guest:IsConnected() end))
  return host, guest
end
)";

TEST_F(NetworkingScriptTest, TwoNodesExchangeSerializedTablesWithZeroBytes) {
  // Must run before the scenario, because it defines the Pump and ConnectedPair globals the
  // scenario calls.
  ASSERT_EQ(Run(kPump), "");
  ASSERT_EQ(Run(R"(
    host, guest = ConnectedPair()
    assert(host:HasNewConnection() and guest:HasNewConnection())
    assert(IPToString(guest:GetNextConnectionIP()) == "127.0.0.1" and guest:GetNextConnectionPort() == PORT)

    local request = Serialize({ text = "a\0b", n = 42, nested = { flag = true } })
    guest:SendToAll(request, #request, 0)
    assert(Pump(host, guest, function() return host:HasData() end))
    local fromIP, fromPort = host:GetNextDataIP(), host:GetNextDataPort()
    local bytes = host:ReadData()
    assert(bytes == request, "payload changed on the way")
    received = Deserialize(bytes)

    local reply = Serialize({ answer = received.n + 1 })
    host:SendTo(fromIP, fromPort, reply, #reply, 0)
    assert(Pump(host, guest, function() return guest:HasData() end))
    replied = Deserialize(guest:ReadData())
  )"), "");
  // The length is 3 because the zero byte survives Serialize, the send and Deserialize instead of
  // cutting the text short. The payload is sent with its full length (#request), not -1.
  EXPECT_EQ(Eval("#received.text"), "3");
  EXPECT_EQ(Eval("received.text == 'a\\0b'"), "true");
  EXPECT_EQ(Eval("received.nested.flag"), "true");
  // The host replies with n + 1, so 42 sent as `n` comes back as 43.
  EXPECT_EQ(Eval("replied.answer"), "43");
}

// A size of -1 sends a text up to, not including, its first zero byte.
TEST_F(NetworkingScriptTest, SizeMinusOneSendsTheTextUpToItsTerminatingZero) {
  ASSERT_EQ(Run(kPump), "");
  ASSERT_EQ(Run(R"(
    host, guest = ConnectedPair()
    guest:SendToAll("hello", -1, 0)
    assert(Pump(host, guest, function() return host:HasData() end))
    local fromIP, fromPort = host:GetNextDataIP(), host:GetNextDataPort()
    greeting = host:ReadData()
    host:SendTo(fromIP, fromPort, "hel\0lo", -1, 0)
    assert(Pump(host, guest, function() return guest:HasData() end))
    reply = guest:ReadData()
  )"), "");
  EXPECT_EQ(Eval("greeting"), "hello");
  // "hel\0lo" with size -1 stops at the zero after "l", giving "hel". "hello" has no zero inside,
  // so all 5 bytes go.
  EXPECT_EQ(Eval("reply"), "hel");
}

TEST_F(NetworkingScriptTest, IPToStringAndTheNetworkGlobal) {
  // 16777343 is 0x0100007F: the address bytes 127, 0, 0, 1 stored in network order and read as a
  // number on a little-endian host.
  EXPECT_EQ(Eval("_G['NetworkNode::IPToString'](16777343)"), "127.0.0.1");  // 127.0.0.1 as stored
  EXPECT_EQ(Eval("IPToString(0)"), "0.0.0.0");
  EXPECT_EQ(Eval("NetworkNode.IPToString(16777343)"), "127.0.0.1") << "reachable through its class too";
  // The manager is exposed to scripts as the global `Network`, a userdata.
  EXPECT_EQ(Eval("type(Network)"), "userdata");
  EXPECT_EQ(Eval("NetworkSendFlags.ToAll"), "8");
}

// Shown messages go to the engine log once a script asks; a send size beyond the script's string
// is refused there, never read past the string.
TEST_F(NetworkingScriptTest, SetTextCallbackRoutesShownMessagesIntoTheLog) {
  // Mode 2 shows errors, and reading an empty node is one. With no text callback set, the message
  // does not reach the engine log.
  ASSERT_EQ(Run(R"(
    quiet = NetworkNode(7, 4.0, "quiet%s")
    quiet:SetDebugMode(2)
    quiet:ReadData()
  )"), "");
  EXPECT_FALSE(LogContains("quiet%s:")) << "the console printer is the default route";
  // The first ReadData runs before SetDebugMode(2), so only the second one may log an error. The
  // 500-byte send from a 3-byte string must be refused.
  ASSERT_EQ(Run(R"(
    routed = NetworkNode(7, 4.0, "routed%s")
    Network:SetTextCallback(routed)
    routed:ReadData()
    routed:SetDebugMode(2)
    empty = routed:ReadData()
    routed:SendToAll("abc", 500, 0)
  )"), "");
  // A read from an empty node returns the empty string, not nil.
  EXPECT_EQ(Eval("empty == ''"), "true");
  // Exact whole-line equality, counted, so a message shown for the earlier read in the default
  // mode would make the count 2.
  EXPECT_EQ(std::count_if(mLog.begin(), mLog.end(), [](const std::string& line) {
              return line == "routed%s: Attempt to read data from the network node when it has none\n";
            }),
            1) << "mode 1 shows nothing, mode 2 shows the error";
  EXPECT_TRUE(LogContains("routed%s: Networking: Packet send size larger than the data given (attempt to send 500 bytes from 3)"));
}

TEST_F(NetworkingScriptTest, BundledExampleConnectsTwoSidesThatTradeTables) {
  // Both demos get the same port: the first becomes the host and the second the guest. SEND_EVERY
  // = 3 makes tables go often enough that 200 updates suffice.
  ASSERT_EQ(Run(R"(
    dofile("../assets/scripts/NetworkDemo.lua")
    NetworkDemo.SEND_EVERY = 3
    first = NetworkDemo.New(PORT)
    second = NetworkDemo.New(PORT)
    for i = 1, 200 do
      first:Update(); second:Update()
      if first.receivedCount >= 3 and second.receivedCount >= 3 then break end
    end
  )"), "");
  EXPECT_EQ(Eval("first.role .. ' ' .. second.role"), "host guest");
  EXPECT_EQ(Eval("first.receivedCount >= 3 and second.receivedCount >= 3"), "true");
  // Each side's last table names the other side's role as its sender.
  EXPECT_EQ(Eval("first.lastReceived.from .. ' ' .. second.lastReceived.from"), "guest host");
  EXPECT_EQ(Eval("first.lastReceived.note == 'bytes\\0after a zero'"), "true");
  // The table the second side received carries in position.x the same value the first side holds
  // in `sent`.
  EXPECT_EQ(Eval("second.lastReceived.position.x"), Eval("first.sent"));
}

// Many peers arriving together are each greeted once, by a datagram to them alone; greeting
// everyone for every newcomer sent the early peers one table per later arrival.
TEST_F(NetworkingScriptTest, BundledExampleGreetsEachNewPeerOnce) {
  // SEND_EVERY is set so high that the host sends no periodic tables, so any table a guest gets is
  // a greeting. After all 40 are greeted, 20 more rounds run so that a duplicate greeting would
  // have time to arrive.
  ASSERT_EQ(Run(R"(
    dofile("../assets/scripts/NetworkDemo.lua")
    NetworkDemo.SEND_EVERY = 1000000
    host = NetworkDemo.New(PORT)
    guests, greetings = {}, {}
    for i = 1, 40 do
      guests[i] = NetworkNode(NetworkDemo.PROGRAM_ID, 5.0, "guest " .. i)
      guests[i]:Connect("127.0.0.1", PORT)
      greetings[i] = 0
    end
    local function AllGreeted()
      for i = 1, #guests do if greetings[i] == 0 then return false end end
      return true
    end
    local after = 0
    for round = 1, 2000 do
      host:Update()
      for i, guest in ipairs(guests) do
        guest:Update()
        while guest:HasData() do
          local greeting = Deserialize(guest:ReadData())
          assert(greeting.from == "host")
          greetings[i] = greetings[i] + 1
        end
      end
      if AllGreeted() then after = after + 1 end
      if after == 20 then break end
    end
  )"), "");
  EXPECT_EQ(Eval("host.peers"), "40");
  // Concatenating the 40 counts gives forty "1" characters only if every guest was greeted exactly
  // once.
  EXPECT_EQ(Eval("(function() local s = '' for i = 1, #guests do s = s .. greetings[i] end return s end)()"),
            std::string(40, '1'));
  EXPECT_EQ(Eval("host.sent <= 40"), "true");
}

}  // namespace
}  // namespace Nimbic
