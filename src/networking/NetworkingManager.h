#pragma once
// The networking manager: holds no network state of its own. It gives scripts the network node,
// lets a script route a node's messages into the engine log, and runs the networking script.
// Nodes belong to the scripts that create them; the manager never updates them.
#include "engine/Manager.h"

namespace Nimbic {

class NetworkNode;

class Networking final : public Manager {
 public:
  void RegisterFunctions() override;
  void Initialize() override;

  // From now on the node's shown messages go to the engine log instead of the console.
  void SetTextCallback(NetworkNode& node);
};

}  // namespace Nimbic
