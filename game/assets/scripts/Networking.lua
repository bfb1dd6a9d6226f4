-- Run by the networking manager at start-up, after every manager has bound its classes.
-- Names that make the network node easier to use from scripts.

-- Routing bits for NetworkNode:SendTo and friends.
NetworkSendFlags = {
  ToAll = 0x08,
  ToAllExcept = 0x10,
  Raw = 0x40,
}

-- NetworkNode:SetDebugMode levels: 1 shows nothing, 2 errors, 4 errors and traces.
NetworkDebugMode = {
  Quiet = 1,
  Errors = 2,
  Traces = 4,
}

-- Dotted-decimal text of an address as the node reports it (GetNextConnectionIP and friends).
IPToString = _G["NetworkNode::IPToString"]
