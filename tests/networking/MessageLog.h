/*
 * Records each text message a node emits, with its severity, so tests can search them; Attach sets
 * the node's debug mode and replaces its text callback.
 */
#pragma once
// Collects what a node shows through its text callback.
#include <string>
#include <vector>

#include "networking/NetworkNode.h"

namespace Nimbic {

struct MessageLog {
  struct Entry {
    std::string text;
    int severity;
  };

  void Attach(NetworkNode& node, std::uint32_t debugMode) {
    node.SetDebugMode(debugMode);
    node.SetTextCallback([this](const char* text, int severity) { entries.push_back({text, severity}); });
  }
  // Substring match: a fragment of a longer message is enough.
  bool Contains(const std::string& text) const {
    for (const Entry& entry : entries) {
      if (entry.text.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<Entry> entries;
};

}  // namespace Nimbic
