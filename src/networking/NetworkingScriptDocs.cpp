/*
 * Holds two tables of API reference text, each entry a name and a description and sometimes a
 * short example script. kBound describes the class, constructor, methods and manager that
 * RegisterFunctions binds; kScript describes names scripts see that are not bindings.
 * RegisterNetworkingScriptDocs hands each table to the reference under its own kind. The entries
 * are plain text and nothing here checks them against the bindings, so any binding that is
 * renamed, added or removed needs its entry edited by hand to match.
 */
#include "networking/NetworkingScriptDocs.h"

#include "scripting/ApiReferenceDocs.h"

namespace Nimbic {
namespace {


// Entries are keyed by the form a script writes: a colon for methods, a double colon for the
// qualified free function and the bare class name for the class. The first entry's example listens
// on a port, calls Update once per frame through an update function and then drains the data queue
// with HasData and ReadData, which is the order the node needs: the queues fill only during
// Update.
const ApiDoc kBound[] = {
    {"NetworkNode",
     "A UDP endpoint: listens on a port, connects to peers, sends byte strings (usually from Serialize) and "
     "queues what arrives, to be polled after each Update. Made and owned by scripts; deleting it closes its "
     "socket. Messages stay silent unless SetDebugMode raises them (and Network:SetTextCallback sends them to the "
     "log).",
     "local node = NetworkNode(0x4E494D42, 5, \"server\")\nnode:Listen(27015)\n"
     "AddUpdateFunction(\"Net\", function()\n  node:Update()\n  while node:HasData() do print(Deserialize(node:ReadData())) end\nend)"},
    {"NetworkNode(program_id, connection_timeout, debug_name)",
     "A node.\nprogram_id: a number both peers share; datagrams with another are dropped.\nconnection_timeout: "
     "seconds of silence after which a peer is dropped.\ndebug_name: put before each of its messages."},
    {"NetworkNode:SetProgramID(program_id)", "Changes the program id datagrams must carry."},
    {"NetworkNode:SetTimeoutTime(seconds)", "Seconds of silence after which a peer is dropped."},
    {"NetworkNode:Update()",
     "Sends what was queued, receives what arrived (filling the connection, disconnection and data queues) and "
     "keeps connections alive; call it once a frame."},
    {"NetworkNode:Connect(host, port)",
     "Starts connecting to a peer (a connection shows in HasNewConnection once it answers).\nhost: dotted address "
     "or host name; an invalid one is reported and ignored.\nport: 1 to 65535."},
    {"NetworkNode:Listen(port)", "Accepts connections and data on a local port.\nreturns: false when the port cannot be bound."},
    {"NetworkNode:Disconnect()", "Stops listening (connections stay until they time out)."},
    {"NetworkNode:IsConnected()", "True while at least one peer is connected."},
    {"NetworkNode:IsListening()", "True between a successful Listen and Disconnect."},
    {"NetworkNode:IsClosed()", "True while it neither listens nor has a connected peer."},
    {"NetworkNode:HasNewConnection()", "True while the new-connection queue holds a peer."},
    {"NetworkNode:GetNextConnectionIP()", "Address of the next new connection; 0 when there is none."},
    {"NetworkNode:GetNextConnectionPort()", "Port of the next new connection; 0 when there is none."},
    {"NetworkNode:PopNextConnection()", "Removes the next new connection from its queue."},
    {"NetworkNode:HasNewDisconnection()", "True while the disconnection queue holds a peer."},
    {"NetworkNode:GetNextDisconnectionIP()", "Address of the next disconnection; 0 when there is none."},
    {"NetworkNode:GetNextDisconnectionPort()", "Port of the next disconnection; 0 when there is none."},
    {"NetworkNode:PopNextDisconnection()", "Removes the next disconnection from its queue."},
    {"NetworkNode:HasData()", "True while received data waits to be read."},
    {"NetworkNode:GetNextDataIP()", "Sender address of the oldest received data; 0 when there is none."},
    {"NetworkNode:GetNextDataPort()", "Sender port of the oldest received data; 0 when there is none."},
    {"NetworkNode:ReadData()", "Takes the oldest received data (a byte string); with none, reports an error and gives \"\"."},
    {"NetworkNode:SendTo(address, port, data, size, flags)",
     "Queues data for one connected peer (sent at the next Update).\ndata: a byte string, under 1024 bytes.\nsize: "
     "how many bytes of data to send (#data).\nflags: NetworkSendFlags bits, 0 for none."},
    {"NetworkNode:SendToAll(data, size, flags)", "Queues data for every connected peer."},
    {"NetworkNode:SendToAllExcept(address, port, data, size, flags)", "Queues data for every connected peer but one."},
    {"NetworkNode:SendBroadcast(port, data, size)", "Sends data to every machine on the local network at a port, without a connection."},
    {"NetworkNode:SendToRaw(address, port, data, size)", "Sends data to an address without a connection."},
    {"NetworkNode:SetDebugMode(level)", "Message verbosity: NetworkDebugMode.Quiet (1, the default), Errors (2) or Traces (4)."},
    {"NetworkNode:WriteSimulationToFile(file)", "Records every connection, disconnection and datagram it receives into a file, to replay later."},
    {"NetworkNode:WritePacketToFile(file)", "Writes the oldest received data packet into a file of its own (it stays queued)."},
    {"NetworkNode:SimulateFromFile(file)", "Replays a recorded file as if the traffic arrived again."},
    {"NetworkNode:SetSimulationsPerFrame(count)", "Recorded updates one Update replays; 0 pauses the playback."},
    {"NetworkNode::IPToString(address)",
     "Dotted-decimal text of an address as the node reports it (GetNextConnectionIP and friends). Also reachable as "
     "NetworkNode.IPToString and IPToString.",
     "print(NetworkNode.IPToString(node:GetNextConnectionIP()))"},
    {"Networking", "The networking manager; its one object is the global `Network`, owned by the engine."},
    {"Network", "The networking manager (class Networking)."},
    {"Networking:SetTextCallback(node)", "Sends a node's messages to the engine log instead of the console."},
};

// These entries cover the flag and debug-level tables and the IPToString aliases. The levels
// listed here agree with ShowsTraces in NetworkNode, which shows traces only from level 4 up.
const ApiDoc kScript[] = {
    {"NetworkSendFlags", "Routing bits for NetworkNode:SendTo and friends."},
    {"NetworkDebugMode", "Levels for NetworkNode:SetDebugMode: 1 shows nothing, 2 errors, 4 errors and traces."},
    {"IPToString(address: number): string", "Dotted-decimal text of an address (the same function as NetworkNode.IPToString)."},
    {"NetworkNode.IPToString(address: number): string", "Dotted-decimal text of an address, such as \"127.0.0.1\"."},
};

}  // namespace

// RegisterFunctions calls this before binding anything, so the reference is filled even when a
// later binding step is skipped.
void RegisterNetworkingScriptDocs() {
  // The two kinds keep the bound entries apart from the script entries in the reference.
  RegisterApiDocs(ApiDocKind::Binding, kBound);
  RegisterApiDocs(ApiDocKind::Script, kScript);
}

}  // namespace Nimbic
