// Recording what a node's script sees and replaying it later, a number of recorded updates per
// update; and record files that are cut short or carry impossible sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "NodeHarness.h"

namespace Nimbic {
namespace {

// What one update showed the script.
struct UpdateView {
  // Peers that connected during the update, in the order the node's queue yielded them.
  std::vector<PeerAddress> connections;
  std::vector<PeerAddress> disconnections;
  // Payloads as strings, so embedded NUL bytes survive and compare exactly.
  std::vector<std::string> data;
  // Compares all three vectors element by element and in order, so a replay must keep queue order
  // as well as content.
  friend bool operator==(const UpdateView&, const UpdateView&) = default;
};

// Empties every queue the script can read (connections, then disconnections, then data), so a
// second call returns an empty view until the node updates again.
UpdateView Drain(NetworkNode& node) {
  UpdateView view;
  for (; node.HasNewConnection(); node.PopNextConnection()) {
    view.connections.push_back({node.GetNextConnectionIP(), node.GetNextConnectionPort()});
  }
  for (; node.HasNewDisconnection(); node.PopNextDisconnection()) {
    view.disconnections.push_back({node.GetNextDisconnectionIP(), node.GetNextDisconnectionPort()});
  }
  while (node.HasData()) view.data.push_back(node.ReadData());
  return view;
}

// Concatenates each category separately, so merging two updates' views gives what one update
// replaying both should show. The relative order of connections and data across categories is not
// kept, and nothing compares it.
UpdateView Merge(UpdateView first, const UpdateView& second) {
  first.connections.insert(first.connections.end(), second.connections.begin(), second.connections.end());
  first.disconnections.insert(first.disconnections.end(), second.disconnections.begin(), second.disconnections.end());
  first.data.insert(first.data.end(), second.data.begin(), second.data.end());
  return first;
}

// The process id keeps test runs in parallel processes from writing to the same file.
std::string TempPath(const char* name) {
  return testing::TempDir() + "nimbic_" + std::to_string(getpid()) + "_" + name;
}

// A missing file opens as a failed stream and yields an empty vector; the packet test relies on
// this to check that no file was written.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream truncates any earlier content, so the cut-file test can rewrite the same
// path with a shorter prefix.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// Builds one packet record by hand: a 'P' tag, the 4 address bytes in their stored order, the port
// low byte first, a 4-byte size low byte first, then the datagram. The size field is written as
// given, apart from the datagram's length, so tests can forge impossible sizes. For example, port
// 0x1234 becomes the bytes 0x34, 0x12, and size 19 becomes 0x13, 0, 0, 0.
std::vector<std::uint8_t> PacketRecord(PeerAddress from, std::uint32_t size, const std::vector<std::uint8_t>& datagram) {
  std::vector<std::uint8_t> record(11 + datagram.size());
  record[0] = 'P';
  std::memcpy(&record[1], &from.address, 4);
  record[5] = static_cast<std::uint8_t>(from.port);
  record[6] = static_cast<std::uint8_t>(from.port >> 8);
  for (int i = 0; i < 4; ++i) record[7 + i] = static_cast<std::uint8_t>(size >> (8 * i));
  // An empty datagram would leave &record[11] one past the end, so the copy is skipped.
  if (!datagram.empty()) std::memcpy(&record[11], datagram.data(), datagram.size());
  return record;
}

class SimulationTest : public testing::Test {
 protected:
  ~SimulationTest() override {
    for (const std::string& path : mPaths) std::remove(path.c_str());
  }
  // Every path handed out is also remembered, so the destructor deletes it even when a test fails
  // early.
  std::string Path(const char* name) { return mPaths.emplace_back(TempPath(name)); }

  // A live session seen by B while it records: A connects, data flows over several updates,
  // then A's port closes and B drops it through the reset path.
  std::vector<UpdateView> RecordSession(const std::string& path) {
    std::vector<UpdateView> views;
    auto harness = std::make_unique<NodeHarness>();
    // Recording starts before A connects, so the connection event is in the file.
    harness->b.WriteSimulationToFile(path.c_str());
    harness->a.Connect("127.0.0.1", kListenPort);
    // A updates before B so B sees A's traffic in the same round. The clock advances 0.125 s after
    // each drain, so timeouts move as in a live run.
    auto round = [&] {
      harness->a.Update();
      harness->b.Update();
      views.push_back(Drain(harness->b));
      harness->clock.Advance(0.125f);
    };
    // Five rounds are given for the handshake, so one of these views holds the connection.
    for (int i = 0; i < 5; ++i) round();
    for (int i = 0; i < 6; ++i) {
      // "tick i" is followed by i NUL bytes, and the size is passed explicitly, so replay must
      // keep binary payloads whole.
      const std::string text = "tick " + std::to_string(i) + std::string(i, '\0');
      // i % 3 + 1 copies, which gives 1, 2, 3, 1, 2, 3 sends across the six rounds, so some
      // updates carry several data items.
      for (int copies = 0; copies <= i % 3; ++copies) harness->a.SendToAll(text, static_cast<std::uint32_t>(text.size()), 0);
      round();
    }
    harness->b.SendToAll("bye", 3, 0);
    // The view holding the connection gives A's address as B saw it, so its port is the one to
    // close.
    const auto connected = std::find_if(views.begin(), views.end(), [](const auto& v) { return !v.connections.empty(); });
    harness->network.ClosePort(connected->connections.front().port);  // A exits: "bye" is refused
    // Three more rounds let B detect the refused send and report the disconnection, for 14 views
    // in all.
    for (int i = 0; i < 3; ++i) round();
    return views;
  }

  FakeNetwork network;
  FakeClock clock;

 private:
  std::vector<std::string> mPaths;
};

TEST_F(SimulationTest, ReplayDeliversWhatEachRecordedUpdateDelivered) {
  const std::string path = Path("session.sim");
  const std::vector<UpdateView> recorded = RecordSession(path);
  // Exactly one connection view and one disconnection view, so the per-update comparisons below
  // test timing and not just content.
  ASSERT_EQ(std::count_if(recorded.begin(), recorded.end(), [](const auto& v) { return !v.connections.empty(); }), 1);
  ASSERT_EQ(std::count_if(recorded.begin(), recorded.end(), [](const auto& v) { return !v.disconnections.empty(); }), 1);

  for (int perFrame : {1, 2}) {
    SCOPED_TRACE(perFrame);
    NetworkNode player(kProgramId, kTimeout, "player", network.CreateSocket(), clock);
    player.SimulateFromFile(path.c_str());
    player.SetSimulationsPerFrame(perFrame);
    // With two per frame, update n must show recorded views 2n and 2n+1 merged. An odd leftover
    // view would be compared alone.
    for (std::size_t i = 0; i < recorded.size(); i += perFrame) {
      UpdateView expected = recorded[i];
      if (perFrame == 2 && i + 1 < recorded.size()) expected = Merge(expected, recorded[i + 1]);
      player.Update();
      EXPECT_EQ(Drain(player), expected) << "update " << i;
    }
    // One update past the end must yield nothing.
    player.Update();
    EXPECT_EQ(Drain(player), UpdateView{});
    EXPECT_EQ(player.GetSizes().connections, 0u);  // replayed events create no connection records
  }
}

TEST_F(SimulationTest, ZeroSimulationsPerFramePausesPlayback) {
  const std::string path = Path("paused.sim");
  const std::vector<UpdateView> recorded = RecordSession(path);
  NetworkNode player(kProgramId, kTimeout, "player", network.CreateSocket(), clock);
  player.SimulateFromFile(path.c_str());
  // Zero updates replay nothing, however many frames pass.
  player.SetSimulationsPerFrame(0);
  for (int i = 0; i < 20; ++i) player.Update();
  EXPECT_EQ(Drain(player), UpdateView{});
  // Raising the count to the number of recorded updates replays the whole file in a single update.
  player.SetSimulationsPerFrame(static_cast<int>(recorded.size()));
  player.Update();
  UpdateView all;
  for (const UpdateView& view : recorded) all = Merge(all, view);
  EXPECT_EQ(Drain(player), all);
}

TEST_F(SimulationTest, NegativeSimulationsPerFrameReplaysOneUpdatePerFrame) {
  const std::string path = Path("negative.sim");
  const std::vector<UpdateView> recorded = RecordSession(path);
  ASSERT_GE(recorded.size(), 2u);
  // -1 and -1000 both behave as one recorded update per frame.
  for (const int count : {-1, -1000}) {
    NetworkNode player(kProgramId, kTimeout, "player", network.CreateSocket(), clock);
    player.SimulateFromFile(path.c_str());
    player.SetSimulationsPerFrame(count);
    for (const UpdateView& expected : recorded) {
      player.Update();
      EXPECT_EQ(Drain(player), expected) << count;
    }
  }
}

TEST_F(SimulationTest, PacketFileHoldsTheOldestPacketAndReplaysAsOne) {
  const std::string path = Path("packet.sim");
  NetworkNode node(kProgramId, kTimeout, "node", network.CreateSocket(), clock);
  // No packet has arrived yet, so writing must create no file.
  node.WritePacketToFile(path.c_str());
  EXPECT_TRUE(ReadFile(path).empty()) << "nothing to write, so no file";
  node.Listen(kListenPort);
  const PeerAddress from{htonl(0x0A000001), 0x1234};
  // MakeDatagram adds 16 bytes to the payload, so this 3-byte payload makes a 19-byte datagram;
  // that matches the size field expected below.
  const std::vector<std::uint8_t> datagram = MakeDatagram(9, std::string("a\0b", 3));
  network.Inject(from, {FakeNetwork::LoopbackAddress(), kListenPort}, datagram);
  // A second packet is queued too, so the file is expected to hold only the first one.
  network.Inject(from, {FakeNetwork::LoopbackAddress(), kListenPort}, MakeDatagram(DATA, "second"));
  node.Update();
  node.WritePacketToFile(path.c_str());
  EXPECT_EQ(ReadFile(path), PacketRecord(from, 19, datagram));
  EXPECT_EQ(node.ReadData(), std::string("a\0b", 3));  // the packet stayed in the queue

  NetworkNode player(kProgramId, kTimeout, "player", network.CreateSocket(), clock);
  player.SimulateFromFile(path.c_str());
  // The single record replays in one update, and the next update shows nothing more.
  player.Update();
  EXPECT_EQ(Drain(player).data, std::vector<std::string>{std::string("a\0b", 3)});
  player.Update();
  EXPECT_FALSE(player.HasData());
}

TEST_F(SimulationTest, ReplayedPacketsGoThroughTheProgramIdCheck) {
  const std::string path = Path("foreign.sim");
  const PeerAddress from{htonl(0x0A000001), 1};
  // "alien" is 5 bytes, so 21; its program id differs by one, so the replay must drop it while
  // still reading the next record.
  std::vector<std::uint8_t> file = PacketRecord(from, 21, MakeDatagram(DATA, "alien", kProgramId + 1));
  const auto own = PacketRecord(from, 19, MakeDatagram(DATA, "own"));
  file.insert(file.end(), own.begin(), own.end());
  WriteFile(path, file);
  NetworkNode player(kProgramId, kTimeout, "player", network.CreateSocket(), clock);
  player.SimulateFromFile(path.c_str());
  player.Update();
  EXPECT_EQ(Drain(player).data, std::vector<std::string>{"own"});
}

// Sizes that cannot be a datagram are skipped over, whatever their bytes hold, and reading
// goes on with the next record.
TEST_F(SimulationTest, PacketRecordsWithImpossibleSizesAreSkipped) {
  const std::string path = Path("sizes.sim");
  const PeerAddress from{htonl(0x0A000001), 1};
  std::vector<std::uint8_t> file;
  // Sizes just under the 16-byte datagram header, just over 1024, and far larger are each followed
  // by that many 'P' bytes. The 'P' bytes match the record tag, so a reader that lost its place
  // would find false records.
  for (std::uint32_t size : {0u, 8u, 15u, 1025u, 5000u}) {
    const auto skipped = PacketRecord(from, size, std::vector<std::uint8_t>(size, 'P'));
    file.insert(file.end(), skipped.begin(), skipped.end());
  }
  // A 1008-byte payload plus the 16-byte header gives 1024, the largest size this test expects to
  // be accepted.
  const auto largest = PacketRecord(from, 1024, MakeDatagram(DATA, std::string(1008, 'L')));
  file.insert(file.end(), largest.begin(), largest.end());
  WriteFile(path, file);
  NetworkNode player(kProgramId, kTimeout, "player", network.CreateSocket(), clock);
  player.SimulateFromFile(path.c_str());
  player.Update();
  EXPECT_EQ(Drain(player).data, std::vector<std::string>{std::string(1008, 'L')});
}

// A file cut anywhere replays the whole records before the cut and nothing of the partial one.
TEST_F(SimulationTest, FileCutAtAnyOffsetReplaysItsWholeRecordsOnly) {
  const std::string full = Path("full.sim");
  const std::vector<UpdateView> recorded = RecordSession(full);
  UpdateView all;
  for (const UpdateView& view : recorded) all = Merge(all, view);
  const std::vector<std::uint8_t> bytes = ReadFile(full);
  const std::string cut = Path("cut.sim");
  std::size_t previousData = 0;
  // Tries every prefix length from empty to the full file, so each possible cut inside every
  // record is covered.
  for (std::size_t length = 0; length <= bytes.size(); ++length) {
    WriteFile(cut, {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)});
    NetworkNode player(kProgramId, kTimeout, "player", network.CreateSocket(), clock);
    player.SimulateFromFile(cut.c_str());
    player.SetSimulationsPerFrame(static_cast<int>(recorded.size()) + 1);  // the whole file in one update
    player.Update();
    const UpdateView replayed = Drain(player);
    // The replayed data must be a prefix of the full session's data.
    ASSERT_LE(replayed.data.size(), all.data.size());
    EXPECT_TRUE(std::equal(replayed.data.begin(), replayed.data.end(), all.data.begin())) << length;
    // Data must never shrink as the cut moves later, because whole records are kept and the
    // partial one is dropped.
    EXPECT_GE(replayed.data.size(), previousData);
    previousData = replayed.data.size();
  }
  // After the last pass, the uncut file has replayed every data item.
  EXPECT_EQ(previousData, all.data.size());
}

}  // namespace
}  // namespace Nimbic
