/*
 * Binds the NetworkNode class and its methods into the scripting layer, together with the manager
 * itself as the global Network, and runs the networking script when the manager initializes.
 * Scripts build nodes only through the three-argument constructor, so every scripted node makes
 * its own socket and clock. The one method a script can call on the manager, SetTextCallback,
 * swaps a node's message sink for ForwardToLog, which sorts each message into the engine log by
 * its severity.
 */
#include "networking/NetworkingManager.h"

#include <cstdint>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "networking/ConsoleTextPrinter.h"
#include "networking/NetworkNode.h"
#include "networking/NetworkingScriptDocs.h"
#include "scripting/Scripting.h"

namespace Nimbic {
namespace {

// Traces use the log's second "always" kind, warnings and errors its first; both are written
// every time. The text is passed as it stands, never as a format.
void ForwardToLog(const char* text, int severity) {
  // Severities other than the trace, warning and error constants match no case and are dropped
  // without a trace.
  switch (severity) {
    case kTraceSeverity: LogText(LogAlwaysTrace, text); break;
    case kWarningSeverity:
    case kErrorSeverity: LogText(LogAlways, text); break;
    default: break;
  }
}

}  // namespace

void Networking::RegisterFunctions() {
  UseClassTable<Networking>();
  Engine* engine = GetOwner();
  // With no owning engine there is no scripting object to bind into, so nothing else is
  // registered; the class table above is still set up.
  if (!engine) return;
  Scripting& s = engine->GetScripting();
  // The reference entries are registered together with the bindings they describe, so both appear
  // at the same time.
  RegisterNetworkingScriptDocs();
  using Node = NetworkNode;
  s.BindClass<Node>("NetworkNode");
  // The template arguments must match the three-argument constructor exactly; the overload taking
  // a socket and a clock stays out of reach of scripts.
  s.BindConstructor<Node, std::uint32_t, float, const char*>(
      "u32 program_id, f32 connection_timeout, const char* debug_name");
  s.BindMethod<Node>("SetProgramID", &Node::SetProgramID);
  s.BindMethod<Node>("SetTimeoutTime", &Node::SetTimeoutTime);
  s.BindMethod<Node>("Update", &Node::Update);
  s.BindMethod<Node>("WriteSimulationToFile", &Node::WriteSimulationToFile);
  s.BindMethod<Node>("WritePacketToFile", &Node::WritePacketToFile);
  s.BindMethod<Node>("SimulateFromFile", &Node::SimulateFromFile);
  s.BindMethod<Node>("SetSimulationsPerFrame", &Node::SetSimulationsPerFrame);
  s.BindMethod<Node>("Connect", &Node::Connect);
  s.BindMethod<Node>("Listen", &Node::Listen);
  s.BindMethod<Node>("Disconnect", &Node::Disconnect);
  s.BindMethod<Node>("IsConnected", &Node::IsConnected);
  s.BindMethod<Node>("IsListening", &Node::IsListening);
  s.BindMethod<Node>("IsClosed", &Node::IsClosed);
  s.BindMethod<Node>("HasNewConnection", &Node::HasNewConnection);
  s.BindMethod<Node>("GetNextConnectionIP", &Node::GetNextConnectionIP);
  s.BindMethod<Node>("GetNextConnectionPort", &Node::GetNextConnectionPort);
  s.BindMethod<Node>("PopNextConnection", &Node::PopNextConnection);
  s.BindMethod<Node>("HasNewDisconnection", &Node::HasNewDisconnection);
  s.BindMethod<Node>("GetNextDisconnectionIP", &Node::GetNextDisconnectionIP);
  s.BindMethod<Node>("GetNextDisconnectionPort", &Node::GetNextDisconnectionPort);
  s.BindMethod<Node>("PopNextDisconnection", &Node::PopNextDisconnection);
  s.BindMethod<Node>("HasData", &Node::HasData);
  s.BindMethod<Node>("GetNextDataIP", &Node::GetNextDataIP);
  s.BindMethod<Node>("GetNextDataPort", &Node::GetNextDataPort);
  s.BindMethod<Node>("SendTo", &Node::SendTo);
  s.BindMethod<Node>("SendToAll", &Node::SendToAll);
  s.BindMethod<Node>("SendToAllExcept", &Node::SendToAllExcept);
  s.BindMethod<Node>("SendBroadcast", &Node::SendBroadcast);
  s.BindMethod<Node>("SendToRaw", &Node::SendToRaw);
  // IPToString is static, so it is bound as a free function; the rawset below needs both this
  // global and the NetworkNode table from BindClass to exist already, which is why it runs after
  // them.
  s.BindFunction("NetworkNode::IPToString", &Node::IPToString);
  // The free function keeps its qualified name and is also reachable the way a script expects
  // a static function of the class to be.
  s.RunString("rawset(NetworkNode, 'IPToString', _G['NetworkNode::IPToString'])");
  s.BindMethod<Node>("ReadData", &Node::ReadData);
  s.BindMethod<Node>("SetDebugMode", &Node::SetDebugMode);
  // Networking is bound as a class so that scripts can call SetTextCallback on the global set up
  // below.
  s.BindClass<Networking>("Networking");
  s.BindMethod<Networking>("SetTextCallback", &Networking::SetTextCallback);
  // The global refers to this manager object, so scripts never create or own a Networking of their
  // own.
  s.AddGlobalReference<Networking>("Network", this);
}

void Networking::Initialize() {
  Engine* engine = GetOwner();
  if (!engine) return;
  engine->GetScripting().RunFile("../assets/scripts/Networking.lua");
}

// ForwardToLog holds no pointer to the manager, so the node's callback does not depend on how long
// this object lives.
void Networking::SetTextCallback(NetworkNode& node) { node.SetTextCallback(ForwardToLog); }

}  // namespace Nimbic
