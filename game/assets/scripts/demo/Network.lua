-- The demo's networked mode: two engines on one machine, each started with
--   ./nimbic play -script 'DemoNetwork.Start()'
-- find each other over loopback (the first takes the port, the second connects to it), send
-- their player's position and heading a few times a second and show the other player as a
-- ghost that glides to where it was last seen.

DemoNetwork = setmetatable({}, { __index = NetworkDemo })
DemoNetwork.__index = DemoNetwork
DemoNetwork.NAME = "DemoNetwork"
DemoNetwork.PROGRAM_ID = 0x4E44504C -- a program of its own: the table example's peers are ignored
DemoNetwork.DEFAULT_PORT = 27961
DemoNetwork.SEND_INTERVAL = 0.2 -- seconds between two reports of the player
DemoNetwork.GHOST_FOLLOW = 8    -- how fast the ghost closes on the reported place (per second)

function DemoNetwork.Start(port)
  local demo = NetworkDemo.Start(port, DemoNetwork)
  demo.nextSend = 0
  -- Drawn in the particles' plain white instead of the walker's clothes.
  demo.ghost = DemoFigure("ghost", { "walker_skin.png", "particle" })
  demo.ghost:SetVisible(false)
  -- The second engine's player starts beside the first, not inside it.
  if demo.role == "guest" then
    local start = DemoLevel.GUEST_START
    DemoPlayerCharacter.body:SetPosition(Vector3(start.x, DemoCharacter.HEIGHT * 0.5 + 0.05, start.z))
  end
  AddUpdateFunction("DemoGhost", function() demo:UpdateGhost() end)
  return demo
end

function DemoNetwork:Message()
  local player = DemoPlayerCharacter
  local p = player:GetPosition()
  return { from = self.role, x = p.x, y = p.y, z = p.z, heading = player.heading, moving = player.moving }
end

function DemoNetwork:IsTimeToSend()
  local now = Engine:GetTotalTime()
  if now < self.nextSend then return false end
  self.nextSend = now + DemoNetwork.SEND_INTERVAL
  return true
end

function DemoNetwork:OnReceived(received)
  if type(received.x) ~= "number" or type(received.z) ~= "number" then return end
  local first = self.seen == nil
  self.seen = {
    x = received.x, y = tonumber(received.y) or 0, z = received.z,
    heading = tonumber(received.heading) or 0, moving = received.moving == true,
  }
  if first then
    self.shown = { x = received.x, y = self.seen.y, z = received.z, heading = self.seen.heading }
    self.ghost:SetVisible(true)
    print(("DemoNetwork (%s): sees the other player at (%.1f, %.1f)"):format(self.role, received.x, received.z))
  end
end

function DemoNetwork:OnPeersChanged()
  if self.peers == 0 and self.seen then
    self.seen = nil
    self.ghost:SetVisible(false)
    print(("DemoNetwork (%s): the other player left"):format(self.role))
  end
end

function DemoNetwork:UpdateGhost()
  local seen, shown = self.seen, self.shown
  if not seen then return end
  local k = math.min(1, DemoNetwork.GHOST_FOLLOW * DemoTimeStep())
  shown.x = shown.x + (seen.x - shown.x) * k
  shown.y = shown.y + (seen.y - shown.y) * k
  shown.z = shown.z + (seen.z - shown.z) * k
  shown.heading = shown.heading + DemoHeadingDelta(shown.heading, seen.heading) * k
  self.ghost:Place(shown.x, shown.y - DemoCharacter.HEIGHT * 0.5, shown.z, shown.heading, seen.moving)
end

function DemoNetwork:Status()
  if self.seen then return "online: other player here" end
  return self.role == "host" and ("waiting on port %d"):format(self.port) or "connecting"
end
