-- A small networked example: two engines on one machine find each other over loopback and
-- trade serialized tables. The first engine to start takes the port and waits; the second
-- finds the port taken and connects to it. Each side greets every new peer with a table (sent
-- to that peer alone) and then sends another to all about once a second; what arrives is
-- deserialized and printed.
--
-- From GameStart.lua: dofile("../assets/scripts/NetworkDemo.lua"); NetworkDemo.Start()
-- (or NetworkDemo.Start(port)). The demo then runs among the per-frame update functions.

NetworkDemo = {}
NetworkDemo.__index = NetworkDemo

NetworkDemo.PROGRAM_ID = 0x4E444D4F -- peers of other programs on the same port are ignored
NetworkDemo.TIMEOUT = 5.0
NetworkDemo.DEFAULT_PORT = 27960
NetworkDemo.SEND_EVERY = 60 -- updates between two tables
NetworkDemo.RETRY_AFTER = 30 -- updates before a guest that lost its host connects again

NetworkDemo.NAME = "NetworkDemo"

-- One side of the example; takes the port if it is free, else connects to whoever holds it.
-- class (optional) is a table deriving from NetworkDemo that replaces what is sent and what is
-- done with what arrives (Message, OnReceived, IsTimeToSend) and its own PROGRAM_ID, NAME and
-- DEFAULT_PORT.
function NetworkDemo.New(port, class)
  class = class or NetworkDemo
  local self = setmetatable({}, class)
  self.node = NetworkNode(class.PROGRAM_ID, NetworkDemo.TIMEOUT, class.NAME)
  self.port = port or class.DEFAULT_PORT
  self.updates = 0
  self.sent = 0
  self.receivedCount = 0
  self.lastReceived = nil
  self.peers = 0
  if self.node:Listen(self.port) then
    self.role = "host"
  else
    self.role = "guest"
    self.node:Connect("127.0.0.1", self.port)
  end
  return self
end

function NetworkDemo:Message()
  return {
    from = self.role,
    count = self.sent,
    note = "bytes\0after a zero",
    position = { x = self.sent, y = 2, z = 3 },
  }
end

-- The next message, serialized.
function NetworkDemo:NextMessage()
  self.sent = self.sent + 1
  return Serialize(self:Message())
end

function NetworkDemo:Send()
  local message = self:NextMessage()
  self.node:SendToAll(message, #message, 0)
end

function NetworkDemo:OnReceived(received)
  local position = type(received.position) == "table" and received.position or {}
  print(("%s (%s): table %s from the %s, position (%s, %s, %s)"):format(
    self.NAME, self.role, tostring(received.count), tostring(received.from), tostring(position.x),
    tostring(position.y), tostring(position.z)))
end

function NetworkDemo:IsTimeToSend()
  return self.updates % NetworkDemo.SEND_EVERY == 0
end

-- A peer came or went; the example only counts them.
function NetworkDemo:OnPeersChanged()
end

function NetworkDemo:Update()
  local node = self.node
  node:Update()
  -- Each newcomer is greeted alone, all with one message made once: greeting everyone for every
  -- newcomer would cost the square of the peers when many arrive at once.
  local greeting
  while node:HasNewConnection() do
    local ip, port = node:GetNextConnectionIP(), node:GetNextConnectionPort()
    print(("%s (%s): connected to %s port %d"):format(self.NAME, self.role, IPToString(ip), port))
    node:PopNextConnection()
    self.peers = self.peers + 1
    self:OnPeersChanged()
    greeting = greeting or self:NextMessage()
    node:SendTo(ip, port, greeting, #greeting, 0)
  end
  while node:HasNewDisconnection() do
    print(("%s (%s): lost %s port %d"):format(
      self.NAME, self.role, IPToString(node:GetNextDisconnectionIP()), node:GetNextDisconnectionPort()))
    node:PopNextDisconnection()
    self.peers = math.max(self.peers - 1, 0)
    self:OnPeersChanged()
    -- A guest that started first, or whose host went away, knocks again later.
    if self.role == "guest" and self.peers == 0 then
      self.retryAt = self.updates + NetworkDemo.RETRY_AFTER
    end
  end
  if self.retryAt and self.updates >= self.retryAt then
    self.retryAt = nil
    node:Connect("127.0.0.1", self.port)
  end
  while node:HasData() do
    local received = Deserialize(node:ReadData())
    if type(received) == "table" then
      self.receivedCount = self.receivedCount + 1
      self.lastReceived = received
      self:OnReceived(received)
    end
  end
  self.updates = self.updates + 1
  if self.peers > 0 and self:IsTimeToSend() then
    self:Send()
  end
end

-- Starts the example in this engine and runs it every frame.
function NetworkDemo.Start(port, class)
  class = class or NetworkDemo
  local demo = NetworkDemo.New(port, class)
  Network:SetTextCallback(demo.node)
  demo.node:SetDebugMode(NetworkDebugMode and NetworkDebugMode.Errors or 2)
  _G["$update_functions$"] = _G["$update_functions$"] or {}
  _G["$update_functions$"][class.NAME] = function() demo:Update() end
  print(("%s: %s on port %d"):format(class.NAME, demo.role, demo.port))
  class.running = demo
  return demo
end
